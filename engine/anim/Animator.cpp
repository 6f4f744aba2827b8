/*
 * Plays a controller's states on the bones below a node. Advance moves playback on, completes a
 * finished fade, starts at most one transition, then poses the bones from one state or a blend of
 * two. Parameter setters, Play and CrossFade only change stored state, and the bones follow at the
 * next Advance with a positive step. values_ runs parallel to the controller's parameters and
 * trackBones_ to its states and their tracks, so both must be rebuilt when the controller changes.
 */
#include "engine/anim/Animator.h"

#include <cassert>
#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"

namespace engine {
namespace {

// Empty states still have a normalised time; they count one second per play.
constexpr float kEmptyStateLengthSeconds = 1.0f;

Node* FindBone(Node& root, std::string_view path) {
  return path.empty() ? &root : root.FindChild(path);
}

// No channel is flagged, so these values serve as a base for sampling and blending without
// themselves asking ApplyPose to write anything.
BonePose LocalPose(const Node& node) {
  const Transform& transform = node.transform();
  return BonePose{transform.localPosition(), transform.localRotation(), transform.localScale(),
                  kChannelNone};
}

}  // namespace

uint32_t Animator::StringToHash(std::string_view name) {
  // FNV-1a: stable across runs and platforms.
  uint32_t hash = 2166136261u;
  for (char c : name) {
    // The cast matters where char is signed: a byte above 127 would otherwise be sign-extended and
    // change the upper bits, giving another hash on other platforms. The unsigned multiplication
    // wraps modulo 2^32 by design.
    hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  }
  return hash;
}

void Animator::SetController(AnimatorControllerRef controller) {
  controller_ = std::move(controller);
  // trackBones_ is still laid out for the previous controller's states, so the next Advance must
  // bind again. It then takes the bones' transforms as they stand as the new rest pose.
  bound_ = false;
  ResetToDefaults();
}

// Resets parameters and playback but leaves the bones and their binding alone. Without a
// controller the state stays kNoState, which Advance and Info check before indexing any state.
void Animator::ResetToDefaults() {
  values_.clear();
  inTransition_ = false;
  fadeFromSnapshot_ = false;
  current_ = Playback{};
  next_ = Playback{};
  if (!controller_) {
    return;
  }
  // Values are pushed in the controller's own order, so the parameter indices stored in its
  // conditions and states index values_ directly.
  for (const AnimatorParameter& parameter : controller_->parameters()) {
    values_.push_back({parameter.defaultFloat, parameter.defaultInt, parameter.defaultBool});
  }
  current_.state = controller_->defaultState();
}

// ---- Parameters -------------------------------------------------------------

Animator::ParameterValue* Animator::Value(std::string_view name, AnimatorParameterType type) {
  // Casting const away is sound because this overload runs on a non-const animator; it lets both
  // overloads share one lookup.
  return const_cast<ParameterValue*>(std::as_const(*this).Value(name, type));
}

// Gives null for no controller, an unknown name or a mismatched type, which the setters ignore and
// the getters turn into zero or false. The pointer holds only until ResetToDefaults rebuilds
// values_.
const Animator::ParameterValue* Animator::Value(std::string_view name,
                                                AnimatorParameterType type) const {
  if (!controller_) {
    return nullptr;
  }
  const int index = controller_->FindParameter(name);
  assert(index >= 0 && "the animator's controller has no parameter of that name");
  if (index < 0) {
    return nullptr;
  }
  assert(controller_->parameters()[index].type == type &&
         "the parameter has another type: use the setter and getter of its own type");
  if (controller_->parameters()[index].type != type) {
    return nullptr;
  }
  return &values_[index];
}

void Animator::SetFloat(std::string_view name, float value) {
  if (ParameterValue* slot = Value(name, AnimatorParameterType::Float)) {
    slot->floatValue = value;
  }
}

float Animator::GetFloat(std::string_view name) const {
  const ParameterValue* slot = Value(name, AnimatorParameterType::Float);
  return slot != nullptr ? slot->floatValue : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (ParameterValue* slot = Value(name, AnimatorParameterType::Int)) {
    slot->intValue = value;
  }
}

int Animator::GetInteger(std::string_view name) const {
  const ParameterValue* slot = Value(name, AnimatorParameterType::Int);
  return slot != nullptr ? slot->intValue : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (ParameterValue* slot = Value(name, AnimatorParameterType::Bool)) {
    slot->boolValue = value;
  }
}

bool Animator::GetBool(std::string_view name) const {
  const ParameterValue* slot = Value(name, AnimatorParameterType::Bool);
  return slot != nullptr && slot->boolValue;
}

void Animator::SetTrigger(std::string_view name) {
  if (ParameterValue* slot = Value(name, AnimatorParameterType::Trigger)) {
    slot->boolValue = true;
  }
}

void Animator::ResetTrigger(std::string_view name) {
  if (ParameterValue* slot = Value(name, AnimatorParameterType::Trigger)) {
    slot->boolValue = false;
  }
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const ParameterValue* slot = Value(name, AnimatorParameterType::Trigger);
  return slot != nullptr && slot->boolValue;
}

// ---- State ------------------------------------------------------------------

float Animator::StateLength(int state) const {
  const AnimationClipRef& clip = controller_->states()[state].clip;
  // AdvancePlayback divides by this length, so it must not be zero; clips assert a positive length
  // when they are built.
  return clip ? clip->length() : kEmptyStateLengthSeconds;
}

float Animator::StateRate(int state) const {
  const AnimatorState& description = controller_->states()[state];
  float rate = description.speed;
  if (description.speedParameterIndex >= 0) {
    rate *= values_[description.speedParameterIndex].floatValue;
  }
  return rate;
}

// A looping state at time 2.25 reports 0.25, while one that plays once reports 1.3 as it is, so
// callers can test for the end with >= 1.
AnimatorStateInfo Animator::Info(const Playback& playback) const {
  if (!controller_ || playback.state < 0) {
    return {};
  }
  const AnimatorState& state = controller_->states()[playback.state];
  return AnimatorStateInfo{state.name,
                           StringToHash(state.name),
                           state.loop ? Repeat(playback.time, 1.0f) : playback.time,
                           StateLength(playback.state),
                           StateRate(playback.state) * speed,
                           state.loop};
}

AnimatorStateInfo Animator::GetCurrentStateInfo([[maybe_unused]] int layer) const {
  assert(layer == 0 && "animators have one layer, layer 0");
  return Info(current_);
}

AnimatorStateInfo Animator::GetNextStateInfo([[maybe_unused]] int layer) const {
  assert(layer == 0 && "animators have one layer, layer 0");
  // next_ keeps its old contents after a fade ends, so inTransition_ decides whether it means
  // anything.
  return inTransition_ ? Info(next_) : AnimatorStateInfo{};
}

bool Animator::IsInTransition([[maybe_unused]] int layer) const {
  assert(layer == 0 && "animators have one layer, layer 0");
  return inTransition_;
}

// Parameters are left alone, so triggers already set stay set. The next Advance moves the new
// state on and tests transitions before posing, so the state can be left again in that same
// update.
void Animator::Play(std::string_view stateName, float normalizedTime) {
  if (!controller_) {
    return;
  }
  const int state = controller_->FindState(stateName);
  assert(state != AnimatorController::kNoState && "Play names a state the controller lacks");
  if (state == AnimatorController::kNoState) {
    return;
  }
  current_ = Playback{state, normalizedTime, normalizedTime};
  inTransition_ = false;
  fadeFromSnapshot_ = false;
}

void Animator::CrossFade(std::string_view stateName, float durationSeconds, float normalizedTime) {
  if (!controller_) {
    return;
  }
  const int state = controller_->FindState(stateName);
  assert(state != AnimatorController::kNoState && "CrossFade names a state the controller lacks");
  if (state == AnimatorController::kNoState) {
    return;
  }
  // Shares the path of the controller's own transitions: a duration of zero or less switches at
  // once, and a call during a fade interrupts it.
  StartFade(state, durationSeconds, normalizedTime);
}

// ---- Update -----------------------------------------------------------------

void Animator::Advance(float deltaSeconds) {
  // Returning before the transition tests keeps triggers pending while time stands still. The test
  // looks at deltaSeconds and not at `speed`: with speed 0 transitions are still tested and bones
  // still posed, but playback and fades do not progress.
  if (!controller_ || current_.state < 0 || deltaSeconds <= 0.0f) {
    return;
  }
  if (!bound_) {
    // Binding must come before ApplyPose first writes, because it records the bones' present
    // transforms as the rest pose.
    Bind();
  }
  const float step = deltaSeconds * speed;

  // Move the playing states on; a finished fade hands over to its destination.
  AdvancePlayback(current_, step);
  if (inTransition_) {
    // Both sides keep playing during a fade. The fade clock uses the same scaled step, so at speed
    // 2 a 0.3 s fade takes 0.15 s of the time passed in.
    AdvancePlayback(next_, step);
    fadeElapsed_ += step;
    if (fadeElapsed_ >= fadeDuration_) {
      // The destination keeps the time it reached while fading in, so its motion does not jump.
      // Handing over before the transition tests lets its own transitions fire in this same
      // update.
      current_ = next_;
      inTransition_ = false;
      fadeFromSnapshot_ = false;
    }
  }

  // Posing comes last so that a switch without a fade shows its new state in this update. A fade
  // started here has weight 0 and first shows its source.
  StartTransitionIfDue();
  ApplyPose();
}

// With a step of 0.1 s, rate 1.5 and a clip of 0.5 s, time grows by 0.3. It is not wrapped here,
// because ExitTimeReached needs the whole loops to see a crossing.
void Animator::AdvancePlayback(Playback& playback, float step) const {
  playback.previousTime = playback.time;
  playback.time += step * StateRate(playback.state) / StateLength(playback.state);
}

void Animator::StartTransitionIfDue() {
  const std::vector<AnimatorState>& states = controller_->states();
  // What plays at the end of any fade under way: any-state transitions test against it.
  const Playback& playing = inTransition_ ? next_ : current_;

  // The first transition that passes wins. The controller keeps the any-state ones at the front,
  // so they take precedence.
  for (const AnimatorTransition& transition : controller_->transitions()) {
    if (transition.from == AnimatorController::kAnyState) {
      // Without the self test, an any-state transition on a bool that stays true would restart its
      // own destination at every update.
      if (states[playing.state].ignoreAnyState ||
          (transition.to == playing.state && !transition.canTransitionToSelf) ||
          !ExitTimeReached(transition, playing)) {
        continue;
      }
    } else if (inTransition_ || transition.from != current_.state ||
               !ExitTimeReached(transition, current_)) {
      // A state's own transitions wait until no fade is under way, so within this loop only
      // any-state ones can interrupt a fade.
      continue;
    }
    // A trigger set before the exit time is reached is not consumed by the wait; it stays set and
    // counts once the time comes.
    if (!ConditionsHold(transition)) {
      continue;
    }
    // The transition consumes the triggers it tested.
    for (const AnimatorCondition& condition : transition.conditions) {
      const int index = condition.parameterIndex;
      if (index >= 0 && controller_->parameters()[index].type == AnimatorParameterType::Trigger) {
        values_[index].boolValue = false;
      }
    }
    StartFade(transition.to, transition.duration, transition.offset);
    // Stopping here is required as well as intended: `playing` refers to current_ or next_, which
    // StartFade has just changed.
    return;
  }
}

bool Animator::ExitTimeReached(const AnimatorTransition& transition,
                               const Playback& playback) const {
  if (!transition.hasExitTime) {
    return true;
  }
  const float exit = transition.exitTime;
  // With exit 0.75, moving from 1.70 to 1.80 takes the floor from 0 to 1 and passes; moving on
  // from 1.80 to 1.90 stays at 1 and does not. If the other conditions fail on the crossing frame,
  // the transition waits for the next loop.
  if (controller_->states()[playback.state].loop && exit < 1.0f) {
    // Once per loop: the frame whose advance carried the time past exit + a whole number.
    return std::floor(playback.time - exit) > std::floor(playback.previousTime - exit);
  }
  // Unlike the crossing test above, this stays true once reached. A looping state with exit time 2
  // waits for two full plays and may then leave at any later update.
  return playback.time >= exit;
}

// An empty list holds, so a transition with only an exit time fires on time alone.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
  for (const AnimatorCondition& condition : transition.conditions) {
    const int index = condition.parameterIndex;
    // The controller could not resolve this parameter, so the condition counts as failed and
    // values_ is not indexed with -1.
    if (index < 0) {
      return false;
    }
    const ParameterValue& value = values_[index];
    // Integers are compared as floats, which is exact up to 16777216 in magnitude. For bools and
    // triggers this number goes unused, as If and IfNot read boolValue.
    const float number = controller_->parameters()[index].type == AnimatorParameterType::Float
                             ? value.floatValue
                             : static_cast<float>(value.intValue);
    bool holds = false;
    switch (condition.mode) {
      case ConditionMode::If:
        holds = value.boolValue;
        break;
      case ConditionMode::IfNot:
        holds = !value.boolValue;
        break;
      case ConditionMode::Greater:
        holds = number > condition.threshold;
        break;
      case ConditionMode::Less:
        holds = number < condition.threshold;
        break;
      case ConditionMode::Equals:
        holds = number == condition.threshold;
        break;
      case ConditionMode::NotEqual:
        holds = number != condition.threshold;
        break;
    }
    if (!holds) {
      return false;
    }
  }
  return true;
}

void Animator::StartFade(int state, float durationSeconds, float normalizedOffset) {
  const Playback destination{state, normalizedOffset, normalizedOffset};
  // Switching at once here also keeps fadeDuration_ above zero whenever a fade is under way, which
  // the division in ApplyPose needs.
  if (durationSeconds <= 0.0f) {
    current_ = destination;
    inTransition_ = false;
    fadeFromSnapshot_ = false;
    return;
  }
  if (inTransition_) {
    // Interrupted: fade on from the pose on the bones; the interrupted destination counts as
    // the current state.
    snapshot_ = pose_;
    fadeFromSnapshot_ = true;
    // Must happen before next_ is overwritten below. From now on the interrupted destination is
    // what GetCurrentStateInfo reports, although the blend starts from the snapshot.
    current_ = next_;
  }
  next_ = destination;
  inTransition_ = true;
  fadeElapsed_ = 0.0f;
  fadeDuration_ = durationSeconds;
}

// ---- Bones ------------------------------------------------------------------

void Animator::Rebind() {
  bound_ = false;
  Bind();
}

// Turns track paths into indices into one bone list shared by all states, so clips that move the
// same path meet in the same pose entry and can be blended bone by bone. Playback is not touched.
void Animator::Bind() {
  bound_ = true;
  bones_.clear();
  trackBones_.clear();
  if (!controller_) {
    return;
  }
  // Grows in step with bones_, so a position found here is also the bone index. The views point
  // into the clips' own strings, which the controller keeps alive during this call.
  std::vector<std::string_view> paths;
  for (const AnimatorState& state : controller_->states()) {
    // A state without a clip still gets an empty entry, since trackBones_ is indexed by state.
    std::vector<int>& bonesOfTracks = trackBones_.emplace_back();
    if (!state.clip) {
      continue;
    }
    for (const BoneTrack& track : state.clip->tracks()) {
      int index = -1;
      for (size_t i = 0; i < paths.size(); ++i) {
        if (paths[i] == track.path) {
          index = static_cast<int>(i);
          break;
        }
      }
      if (index < 0) {
        Node* bone = FindBone(node(), track.path);
        if (bone == nullptr) {
          Log::Warning("animator on \"{}\": clip \"{}\" moves \"{}\", which is not below it",
                       node().name(), state.clip->name(), track.path);
        } else {
          index = static_cast<int>(bones_.size());
          paths.push_back(track.path);
          bones_.push_back(Bone{bone, LocalPose(*bone)});
        }
      }
      // A missing bone is recorded as -1, not left out, so that entries stay aligned with the
      // clip's tracks; SamplePlayback skips it.
      bonesOfTracks.push_back(index);
    }
  }
  pose_.clear();
  for (const Bone& bone : bones_) {
    pose_.push_back(bone.rest);
  }
  // Gives the snapshot the size of the new bone list. A fade interrupted before the first bind, or
  // still running from a snapshot at a Rebind, then continues from the rest pose.
  snapshot_ = pose_;
}

// Every bone starts from rest with no channel flagged, then the clip's tracks overwrite and flag
// what they drive. An empty state therefore yields the plain rest pose.
void Animator::SamplePlayback(const Playback& playback, std::vector<BonePose>& pose) const {
  pose.resize(bones_.size());
  for (size_t i = 0; i < bones_.size(); ++i) {
    pose[i] = bones_[i].rest;
  }
  const AnimatorState& state = controller_->states()[playback.state];
  if (!state.clip) {
    return;
  }
  // At time 1.25 in a 2 s clip, a looping state samples 0.5 s, while one that plays once is held
  // at its end, 2 s.
  const float fraction = state.loop ? Repeat(playback.time, 1.0f) : Clamp01(playback.time);
  const float clipTime = fraction * state.clip->length();
  const std::vector<BoneTrack>& tracks = state.clip->tracks();
  const std::vector<int>& bonesOfTracks = trackBones_[playback.state];
  for (size_t i = 0; i < tracks.size(); ++i) {
    if (bonesOfTracks[i] >= 0) {
      tracks[i].Sample(clipTime, pose[bonesOfTracks[i]]);
    }
  }
}

void Animator::ApplyPose() {
  if (inTransition_) {
    if (fadeFromSnapshot_) {
      scratchFrom_ = snapshot_;
    } else {
      SamplePlayback(current_, scratchFrom_);
    }
    SamplePlayback(next_, scratchTo_);
    // A fade 0.05 s into 0.2 s has weight 0.25, a quarter of the way to the destination. The lower
    // clamp matters when a negative `speed` takes fadeElapsed_ below zero.
    const float weight = Clamp01(fadeElapsed_ / fadeDuration_);
    for (size_t i = 0; i < bones_.size(); ++i) {
      pose_[i] = Blend(scratchFrom_[i], scratchTo_[i], weight);
    }
  } else {
    SamplePlayback(current_, pose_);
  }

  for (size_t i = 0; i < bones_.size(); ++i) {
    Node* bone = bones_[i].node.Get();
    // A bone whose handle no longer yields a node is passed over; its entry stays so that the
    // indices in trackBones_ remain right.
    if (bone == nullptr) {
      continue;
    }
    const BonePose& pose = pose_[i];
    Transform& transform = bone->transform();
    // Channels without the flag are not written at all, not even with rest values, so changes
    // other code makes to them survive.
    if (pose.channels & kChannelPosition) {
      transform.SetLocalPosition(pose.position);
    }
    if (pose.channels & kChannelRotation) {
      transform.SetLocalRotation(pose.rotation);
    }
    if (pose.channels & kChannelScale) {
      transform.SetLocalScale(pose.scale);
    }
  }
}

// ---- Lifecycle --------------------------------------------------------------

void Animator::OnEnable() {
  // The first enabling skips the reset, so parameters set or a state chosen beforehand are kept.
  // Later resets keep the bound bones and the rest pose taken at binding.
  if (enabledBefore_ && !keepStateOnDisable) {
    ResetToDefaults();
  }
  enabledBefore_ = true;
  AnimatorSystem::Of(world()).Add(*this);
}

void Animator::OnDisable() {
  // The system may not be there any more, in which case there is no list to leave.
  if (AnimatorSystem* system = world().services().Find<AnimatorSystem>()) {
    system->Remove(*this);
  }
}

}  // namespace engine
