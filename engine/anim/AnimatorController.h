#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// A named value that game code sets and transitions test. A trigger is a bool that the
// transition it fires switches off again.
struct AnimatorParameter {
  std::string name{};
  AnimatorParameterType type;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// One test a transition needs; the factory functions read better than filling it in.
struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.0f;   // compared with float and integer parameters
  int parameterIndex = -1;  // filled in by AnimatorController::AddTransition

  static AnimatorCondition Trigger(std::string name) {
    return {std::move(name), ConditionMode::If};
  }
  static AnimatorCondition IsTrue(std::string name) { return {std::move(name), ConditionMode::If}; }
  static AnimatorCondition IsFalse(std::string name) {
    return {std::move(name), ConditionMode::IfNot};
  }
  static AnimatorCondition Equals(std::string name, int value) {
    return {std::move(name), ConditionMode::Equals, static_cast<float>(value)};
  }
  static AnimatorCondition NotEqual(std::string name, int value) {
    return {std::move(name), ConditionMode::NotEqual, static_cast<float>(value)};
  }
  static AnimatorCondition Greater(std::string name, float value) {
    return {std::move(name), ConditionMode::Greater, value};
  }
  static AnimatorCondition Less(std::string name, float value) {
    return {std::move(name), ConditionMode::Less, value};
  }
};

struct AnimatorState {
  std::string name{};
  AnimationClipRef clip{};  // none: an empty state, one second long, that moves no bone
  float speed = 1.0f;       // playback rate factor
  // A float parameter that multiplies `speed` (a reload stretched to the weapon's reload
  // time); empty for none.
  std::string speedParameter{};
  bool loop = true;  // false: plays once and holds its last pose
  // Any-state transitions do not leave this state (a dead body stays down).
  bool ignoreAnyState = false;

  int speedParameterIndex = -1;  // filled in by AnimatorController::AddState
};

struct AnimatorTransition {
  std::vector<AnimatorCondition> conditions{};  // all must hold
  // With an exit time the transition waits until the source state's normalised time reaches
  // exitTime: in a looping state with exitTime < 1, each time a loop passes it.
  bool hasExitTime = false;
  float exitTime = 1.0f;
  float duration = 0.1f;  // seconds of cross-fade; 0 switches at once
  float offset = 0.0f;    // normalised time the destination starts at
  // Any-state transitions only: may restart the state that is already playing.
  bool canTransitionToSelf = false;

  // Filled in by AnimatorController::AddTransition.
  int from = 0;  // a state index, or AnimatorController::kAnyState
  int to = 0;
};

// The description of a state machine: parameters, states with their clips, and transitions.
// Built once in code and shared, read-only, by every animator that runs it; each animator keeps
// its own parameter values and playback.
class AnimatorController {
 public:
  static constexpr int kAnyState = -1;
  static constexpr int kNoState = -2;

  explicit AnimatorController(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

  void AddFloat(std::string name, float defaultValue = 0.0f);
  void AddInteger(std::string name, int defaultValue = 0);
  void AddBool(std::string name, bool defaultValue = false);
  void AddTrigger(std::string name);

  // The first state added is the default one (where an animator starts) until SetDefaultState.
  int AddState(AnimatorState state);
  void SetDefaultState(std::string_view name);
  // Parameters and states named in the transition must already exist. Transitions out of a
  // state are tested in the order they were added, after the any-state ones.
  void AddTransition(std::string_view from, std::string_view to, AnimatorTransition transition);
  // Tested every frame from every state, before the state's own: needs at least one condition.
  void AddAnyStateTransition(std::string_view to, AnimatorTransition transition);

  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  int defaultState() const { return defaultState_; }

  // Index, or kNoState.
  int FindState(std::string_view name) const;
  // Index, or -1.
  int FindParameter(std::string_view name) const;

 private:
  void AddParameter(AnimatorParameter parameter);
  int RequireState(std::string_view name) const;
  void ResolveConditions(AnimatorTransition& transition) const;

  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  int defaultState_ = kNoState;
};

using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;

}  // namespace engine
