#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/BonePose.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

// What an animator is playing, as game code reads it.
struct AnimatorStateInfo {
  std::string_view name;  // valid while the animator keeps its controller
  uint32_t nameHash = 0;  // Animator::StringToHash(name)
  // Within the current loop, [0, 1), for a looping state; from 0 up and on past 1 for a state
  // that plays once and then holds its last pose (">= 1" means the clip has finished).
  float normalizedTime = 0.0f;
  float length = 0.0f;  // seconds one play takes at speed 1
  float speed = 0.0f;  // the rate it plays at: the state's speed and parameter times the animator's
  bool loop = false;

  bool IsName(std::string_view stateName) const { return name == stateName; }
};

// Runs an AnimatorController on a node: keeps the parameter values, plays a state's clip on the
// bones below the node, moves between states by the controller's transitions with cross-fades,
// and reports the state and its normalised time. The animator system advances every enabled
// animator once per frame after LateUpdate, on scaled time (so it stands still at time scale 0).
//
// Bones are found by the clips' paths when the animator first runs; their local transforms at
// that moment are the rest pose that a fade returns to for bones one side does not move. Only
// the channels a clip has keys for are written, so other code may move the rest.
class Animator : public Component {
 public:
  float speed = 1.0f;  // playback rate factor for every state and fade
  // Menus that animate while the game is paused run on unscaled time.
  bool unscaledTime = false;
  // When false (as usual) re-enabling the animator or its node starts over: the default state
  // from its beginning and every parameter at its default, so a marker that was shrunk shows
  // at full size again.
  bool keepStateOnDisable = false;

  // Starts the controller's default state with every parameter at its default.
  void SetController(AnimatorControllerRef controller);
  const AnimatorControllerRef& controller() const { return controller_; }

  // Naming a parameter the controller lacks, or one of another type, is a programmer's mistake
  // (asserted). Without a controller the calls do nothing and reads give zero.
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  // A trigger stays set until a transition that tests it fires (which resets it) or until
  // ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;

  // Layer 0 is the only layer.
  AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
  // The state a cross-fade is going to; empty when not in a transition.
  AnimatorStateInfo GetNextStateInfo(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;

  // Jumps to a state at once, dropping any transition; the bones follow on the next update.
  void Play(std::string_view stateName, float normalizedTime = 0.0f);
  // Fades from what plays now to a state over durationSeconds.
  void CrossFade(std::string_view stateName, float durationSeconds, float normalizedTime = 0.0f);

  // Finds the bones again (after the hierarchy changed) and takes their current local
  // transforms as the rest pose.
  void Rebind();

  // One update: advance playback and fades by deltaSeconds (scaled by `speed`), start at most
  // one transition, pose the bones. A zero step changes nothing. The animator system calls it.
  void Advance(float deltaSeconds);

  static uint32_t StringToHash(std::string_view name);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // One state playing; times are normalised (1 per play of the clip) and keep growing.
  struct Playback {
    int state = AnimatorController::kNoState;
    float time = 0.0f;
    float previousTime = 0.0f;  // before this frame's advance, for exit times
  };

  struct ParameterValue {
    float floatValue = 0.0f;
    int intValue = 0;
    bool boolValue = false;  // bools and triggers
  };

  struct Bone {
    Handle<Node> node;
    BonePose rest;
  };

  void ResetToDefaults();
  ParameterValue* Value(std::string_view name, AnimatorParameterType type);
  const ParameterValue* Value(std::string_view name, AnimatorParameterType type) const;
  AnimatorStateInfo Info(const Playback& playback) const;
  float StateLength(int state) const;  // seconds
  float StateRate(int state) const;    // normalised time per second of animator time

  void Bind();
  void AdvancePlayback(Playback& playback, float step) const;
  void StartTransitionIfDue();
  bool ExitTimeReached(const AnimatorTransition& transition, const Playback& playback) const;
  bool ConditionsHold(const AnimatorTransition& transition) const;
  void StartFade(int state, float durationSeconds, float normalizedOffset);
  void SamplePlayback(const Playback& playback, std::vector<BonePose>& pose) const;
  void ApplyPose();

  AnimatorControllerRef controller_;
  std::vector<ParameterValue> values_;

  Playback current_;
  Playback next_;
  bool inTransition_ = false;
  float fadeElapsed_ = 0.0f;   // seconds of animator time
  float fadeDuration_ = 0.0f;  // seconds
  // An interrupted fade carries on from the pose it had reached, not from its source state.
  bool fadeFromSnapshot_ = false;

  bool bound_ = false;
  std::vector<Bone> bones_;
  std::vector<std::vector<int>> trackBones_;  // per state: bone index of each clip track, or -1
  std::vector<BonePose> pose_;                // what was last written
  std::vector<BonePose> snapshot_;
  std::vector<BonePose> scratchFrom_;
  std::vector<BonePose> scratchTo_;

  bool enabledBefore_ = false;
};

}  // namespace engine
