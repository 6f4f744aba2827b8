/*
 * Builds the description of a state machine that animators run. Names are resolved to indices as
 * each part is added, so testing a transition needs no name lookup. This fixes the build order:
 * parameters first, then states that use them for speed, then transitions. Parameters and states
 * are only appended, so stored indices stay valid, while any-state transitions are inserted ahead
 * of the others.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cassert>

namespace engine {

void AnimatorController::AddFloat(std::string name, float defaultValue) {
  AddParameter({std::move(name), AnimatorParameterType::Float, defaultValue});
}

void AnimatorController::AddInteger(std::string name, int defaultValue) {
  // The fields are filled by position, so the 0.0f takes up the float default and lets the value
  // land in the integer one.
  AddParameter({std::move(name), AnimatorParameterType::Int, 0.0f, defaultValue});
}

void AnimatorController::AddBool(std::string name, bool defaultValue) {
  AddParameter({std::move(name), AnimatorParameterType::Bool, 0.0f, 0, defaultValue});
}

void AnimatorController::AddTrigger(std::string name) {
  AddParameter({std::move(name), AnimatorParameterType::Trigger});
}

void AnimatorController::AddParameter(AnimatorParameter parameter) {
  // Lookups return the first match, so a second parameter of the same name could never be reached.
  assert(FindParameter(parameter.name) < 0 && "animator parameter names must be unique");
  parameters_.push_back(std::move(parameter));
}

int AnimatorController::AddState(AnimatorState state) {
  assert(FindState(state.name) == kNoState && "animator state names must be unique");
  if (!state.speedParameter.empty()) {
    // Resolved once here; an index of -1 means no speed parameter, and the animator then uses the
    // state's speed alone.
    state.speedParameterIndex = FindParameter(state.speedParameter);
    assert(state.speedParameterIndex >= 0 &&
           parameters_[state.speedParameterIndex].type == AnimatorParameterType::Float &&
           "a state's speed parameter must be a float parameter added before the state");
  }
  states_.push_back(std::move(state));
  const int index = static_cast<int>(states_.size()) - 1;
  if (defaultState_ == kNoState) {
    defaultState_ = index;
  }
  return index;
}

void AnimatorController::SetDefaultState(std::string_view name) {
  defaultState_ = RequireState(name);
}

void AnimatorController::AddTransition(std::string_view from, std::string_view to,
                                       AnimatorTransition transition) {
  // Whatever `from` and `to` the caller left in the transition is overwritten by the named states.
  transition.from = RequireState(from);
  transition.to = RequireState(to);
  ResolveConditions(transition);
  transitions_.push_back(std::move(transition));
}

void AnimatorController::AddAnyStateTransition(std::string_view to, AnimatorTransition transition) {
  assert(!transition.conditions.empty() &&
         "an any-state transition without conditions would fire every frame: give it one");
  transition.from = kAnyState;
  transition.to = RequireState(to);
  ResolveConditions(transition);
  // Any-state transitions are tested first; keeping them at the front keeps that order cheap.
  auto firstOwn = std::find_if(transitions_.begin(), transitions_.end(),
                               [](const AnimatorTransition& t) { return t.from != kAnyState; });
  // Inserting before the first state-owned transition keeps any-state ones in the order they were
  // added: any A, own B plus any C becomes A, C, B. If there are no state-owned ones, this
  // appends.
  transitions_.insert(firstOwn, std::move(transition));
}

int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) {
      return static_cast<int>(i);
    }
  }
  // kNoState is -2, distinct from kAnyState at -1, so a failed lookup cannot be mistaken for "from
  // any state".
  return kNoState;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].name == name) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int AnimatorController::RequireState(std::string_view name) const {
  const int index = FindState(name);
  assert(index != kNoState && "add a state before the transitions that name it");
  return index;
}

void AnimatorController::ResolveConditions(AnimatorTransition& transition) const {
  for (AnimatorCondition& condition : transition.conditions) {
    const int index = FindParameter(condition.parameter);
    assert(index >= 0 && "add a parameter before the transitions that test it");
    // Stored even when it is -1: Animator::ConditionsHold treats that as a failed condition, so
    // the transition does not fire.
    condition.parameterIndex = index;
    if (index < 0) {
      continue;
    }
    [[maybe_unused]] const AnimatorParameterType type = parameters_[index].type;
    [[maybe_unused]] const bool onOff =
        condition.mode == ConditionMode::If || condition.mode == ConditionMode::IfNot;
    // The pairing matters because the animator reads a different field per mode. If and IfNot look
    // at the bool value, while the comparisons look at the float or integer one, which bools and
    // triggers leave at zero. Floats get no equality test, since computed values seldom match a
    // threshold exactly.
    assert((type == AnimatorParameterType::Trigger ? condition.mode == ConditionMode::If
            : type == AnimatorParameterType::Bool  ? onOff
            : type == AnimatorParameterType::Float
                ? condition.mode == ConditionMode::Greater || condition.mode == ConditionMode::Less
                : !onOff) &&
           "condition does not fit its parameter: triggers take Trigger, bools IsTrue/IsFalse, "
           "floats Greater/Less, integers Equals/NotEqual/Greater/Less");
  }
}

}  // namespace engine
