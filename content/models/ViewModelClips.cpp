#include "content/models/ViewModelClips.h"

#include <cmath>
#include <numbers>

#include "content/models/ViewModelRig.h"
#include "engine/math/Rotation.h"

namespace content {
namespace {

using engine::AnimationClip;
using engine::AnimationClipRef;
using engine::Vector3;

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kIdleSeconds = 3.0f;

// Where the weapon is held out of sight while weapons are swapped: down and muzzle-down.
constexpr Vector3 kLoweredOffset{0.0f, -0.35f, -0.05f};
constexpr Vector3 kLoweredAngles{40.0f, 0.0f, 0.0f};

// Keys the pivot moved from the grip by offset (metres) and turned by angles (Euler degrees;
// negative pitch lifts the muzzle).
void KeyPivot(AnimationClip& clip, float time, Vector3 offset, Vector3 angles) {
  clip.AddPositionKey(kViewModelPivotPath, time, offset);
  clip.AddRotationKey(kViewModelPivotPath, time, engine::Euler(angles));
}

void KeyLeftHand(AnimationClip& clip, float time, Vector3 offset) {
  clip.AddPositionKey(kViewModelLeftArmPath, time, offset);
}

}  // namespace

AnimationClipRef MakeViewModelIdleClip() {
  auto clip = std::make_shared<AnimationClip>("Idle", kIdleSeconds);
  constexpr int kKeys = 12;
  for (int i = 0; i <= kKeys; ++i) {
    const float phase = kTwoPi * static_cast<float>(i % kKeys) / kKeys;
    const float time = kIdleSeconds * static_cast<float>(i) / kKeys;
    KeyPivot(*clip, time, {0.003f * std::sin(phase), 0.003f * std::sin(2.0f * phase), 0.0f},
             {0.5f * std::sin(2.0f * phase), 0.6f * std::sin(phase), 0.0f});
    KeyLeftHand(*clip, time, {});
  }
  return clip;
}

AnimationClipRef MakeViewModelFireClip() {
  auto clip = std::make_shared<AnimationClip>("Fire", kViewModelFireSeconds);
  // Crisp: the full kick in two frames, most of the way back within the next four, then a
  // short settle, so even the fastest automatic shows every round.
  KeyPivot(*clip, 0.0f, {}, {});
  KeyPivot(*clip, 0.03f, {0.0f, 0.01f, -0.05f}, {-5.0f, 0.8f, 0.6f});
  KeyPivot(*clip, 0.09f, {0.0f, 0.003f, -0.012f}, {-1.2f, 0.2f, 0.1f});
  KeyPivot(*clip, kViewModelFireSeconds, {}, {});
  KeyLeftHand(*clip, 0.0f, {});
  return clip;
}

AnimationClipRef MakeViewModelReloadClip() {
  auto clip = std::make_shared<AnimationClip>("Reload", kViewModelReloadSeconds);
  // Lowered and rolled so the magazine well faces the left hand.
  const Vector3 tiltedOffset{-0.02f, -0.08f, 0.0f};
  const Vector3 tiltedAngles{10.0f, -8.0f, 30.0f};
  KeyPivot(*clip, 0.0f, {}, {});
  KeyPivot(*clip, 0.35f, tiltedOffset, tiltedAngles);
  KeyPivot(*clip, 0.95f, tiltedOffset + Vector3{0.0f, 0.015f, 0.0f}, tiltedAngles);  // mag out
  KeyPivot(*clip, 1.35f, tiltedOffset + Vector3{0.0f, 0.02f, 0.0f}, tiltedAngles);   // mag in
  KeyPivot(*clip, 1.6f, tiltedOffset, tiltedAngles);
  KeyPivot(*clip, kViewModelReloadSeconds, {}, {});

  // The left hand leaves the fore-grip for the magazine, drops out of sight with the old one,
  // brings up the new one, and goes back.
  const Vector3 atMagazine{0.0f, -0.10f, -0.12f};
  KeyLeftHand(*clip, 0.0f, {});
  KeyLeftHand(*clip, 0.4f, {});
  KeyLeftHand(*clip, 0.6f, atMagazine);
  KeyLeftHand(*clip, 0.95f, atMagazine + Vector3{-0.05f, -0.25f, -0.05f});
  KeyLeftHand(*clip, 1.25f, atMagazine);
  KeyLeftHand(*clip, 1.4f, atMagazine + Vector3{0.0f, 0.02f, 0.0f});  // pushed home
  KeyLeftHand(*clip, 1.6f, {});
  KeyLeftHand(*clip, kViewModelReloadSeconds, {});
  return clip;
}

AnimationClipRef MakeViewModelMeleeClip() {
  auto clip = std::make_shared<AnimationClip>("Melee", kViewModelMeleeSeconds);
  const float strike = kViewModelMeleeSeconds * kit::kMeleeStrikeAt;
  KeyPivot(*clip, 0.0f, {}, {});
  // Drawn back and to the right, to put the weight behind it.
  KeyPivot(*clip, strike * 0.5f, {0.04f, -0.02f, -0.06f}, {4.0f, -12.0f, 6.0f});
  // The blow: the muzzle swings out to the right so the butt leads, forward and across.
  KeyPivot(*clip, strike, {-0.08f, 0.05f, 0.12f}, {-8.0f, 62.0f, 18.0f});
  KeyPivot(*clip, strike * 1.8f, {-0.07f, 0.04f, 0.09f}, {-6.0f, 55.0f, 14.0f});
  KeyPivot(*clip, kViewModelMeleeSeconds, {}, {});
  KeyLeftHand(*clip, 0.0f, {});
  return clip;
}

AnimationClipRef MakeViewModelWhipClip() {
  auto clip = std::make_shared<AnimationClip>("Whip", kViewModelMeleeSeconds);
  const float strike = kViewModelMeleeSeconds * kit::kMeleeStrikeAt;
  KeyPivot(*clip, 0.0f, {}, {});
  // Raised high, muzzle up, then brought down and across so the grip's heel strikes.
  KeyPivot(*clip, strike * 0.5f, {0.02f, 0.06f, -0.03f}, {-35.0f, 10.0f, 15.0f});
  KeyPivot(*clip, strike, {-0.09f, 0.0f, 0.1f}, {55.0f, -20.0f, -30.0f});
  KeyPivot(*clip, strike * 1.8f, {-0.07f, -0.02f, 0.07f}, {45.0f, -15.0f, -22.0f});
  KeyPivot(*clip, kViewModelMeleeSeconds, {}, {});
  KeyLeftHand(*clip, 0.0f, {});
  // The left hand lets go and stays out of the way, low.
  KeyLeftHand(*clip, strike, {-0.04f, -0.12f, -0.05f});
  KeyLeftHand(*clip, kViewModelMeleeSeconds, {});
  return clip;
}

AnimationClipRef MakeViewModelLowerClip() {
  auto clip = std::make_shared<AnimationClip>("Lower", kViewModelSwitchSeconds);
  KeyPivot(*clip, 0.0f, {}, {});
  KeyPivot(*clip, kViewModelSwitchSeconds, kLoweredOffset, kLoweredAngles);
  KeyLeftHand(*clip, 0.0f, {});
  return clip;
}

AnimationClipRef MakeViewModelRaiseClip() {
  auto clip = std::make_shared<AnimationClip>("Raise", kViewModelSwitchSeconds);
  KeyPivot(*clip, 0.0f, kLoweredOffset, kLoweredAngles);
  // A little overshoot reads as the weapon being brought up with some weight.
  KeyPivot(*clip, kViewModelSwitchSeconds * 0.8f, {0.0f, 0.006f, 0.0f}, {-1.5f, 0.0f, 0.0f});
  KeyPivot(*clip, kViewModelSwitchSeconds, {}, {});
  KeyLeftHand(*clip, 0.0f, {});
  return clip;
}

}  // namespace content
