/*
 * Builds small clips key by key and samples their tracks into a pose. Covers interpolation between
 * keys, holding the end keys outside their range, which channels a track reports, and how keys are
 * ordered and replaced as they are added.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/math/Rotation.h"

namespace {

using engine::AnimationClip;
using engine::BonePose;
using engine::kVectorUp;

// The angle from no rotation, which carries no sign; it serves here because the turns stay between
// 0 and 90 degrees.
float YawOf(const BonePose& pose) {
  return engine::Angle(engine::kQuaternionIdentity, pose.rotation);
}

TEST(AnimationClipTest, InterpolatesBetweenKeysAndHoldsOutsideThem) {
  // The clip runs from 0 to 2 s but its keys from 0.5 to 1.5, leaving a stretch at each end where
  // the nearest key must hold.
  AnimationClip clip("Swing", 2.0f);
  clip.AddRotationKey("Arm", 0.5f, engine::AngleAxis(0.0f, kVectorUp));
  clip.AddRotationKey("Arm", 1.5f, engine::AngleAxis(90.0f, kVectorUp));
  clip.AddPositionKey("Arm", 0.5f, {0.0f, 0.0f, 0.0f});
  clip.AddPositionKey("Arm", 1.5f, {0.0f, 2.0f, 0.0f});
  const engine::BoneTrack* track = clip.FindTrack("Arm");
  ASSERT_NE(track, nullptr);

  struct Case {
    float time;  // seconds
    float yaw;   // degrees
    float height;
  };
  // A quarter of the way between 0 and 90 degrees is 22.5 by slerp (a normalised linear mix
  // would give 21.6).
  const Case cases[] = {{0.0f, 0.0f, 0.0f},  {0.5f, 0.0f, 0.0f},  {0.75f, 22.5f, 0.5f},
                        {1.0f, 45.0f, 1.0f}, {1.5f, 90.0f, 2.0f}, {2.0f, 90.0f, 2.0f}};
  for (const Case& c : cases) {
    // A fresh pose each time, so the channels found in it were set by this one Sample.
    BonePose pose;
    track->Sample(c.time, pose);
    EXPECT_NEAR(YawOf(pose), c.yaw, 0.05f) << "at " << c.time << " s";
    EXPECT_NEAR(pose.position.y, c.height, 1e-5f) << "at " << c.time << " s";
    EXPECT_EQ(pose.channels, engine::kChannelPosition | engine::kChannelRotation)
        << "a track without scale keys leaves the scale alone";
  }
}

TEST(AnimationClipTest, KeysAddedOutOfOrderAreSortedAndATimeTakenTwiceIsReplaced) {
  AnimationClip clip("Bob", 1.0f);
  clip.AddPositionKey("Hips", 1.0f, {0.0f, 4.0f, 0.0f});
  clip.AddPositionKey("Hips", 0.0f, {0.0f, 0.0f, 0.0f});
  clip.AddPositionKey("Hips", 1.0f, {0.0f, 2.0f, 0.0f});
  ASSERT_EQ(clip.tracks().size(), 1u);
  ASSERT_EQ(clip.tracks()[0].positions.size(), 2u);
  BonePose pose;
  // Halfway between heights 0 and 2 is 1. Had the first key at 1.0 s survived with its height of
  // 4, the answer would be 2.
  clip.tracks()[0].Sample(0.5f, pose);
  EXPECT_FLOAT_EQ(pose.position.y, 1.0f);
}

}  // namespace
