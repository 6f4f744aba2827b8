/*
 * Plays the soldier's animations on a bare humanoid skeleton and measures where the bones end up.
 * The fixture builds the bones under one node and gives its animator the soldier's controller. The
 * tests then steer it as the game would, through the AnimState integer, the crouch flag and the
 * triggers, step frames at 60 to the second, and read back the state's name and bone positions.
 * Changes of state fade in over several frames, so each test steps past the fade before it trusts
 * a pose.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "content/models/HumanoidClips.h"
#include "content/models/HumanoidRig.h"
#include "content/models/SoldierController.h"
#include "engine/anim/Animator.h"
#include "engine/math/MathUtil.h"

namespace {

using content::HumanoidBone;
using engine::Vector3;

// How closely two series move together, whatever their sizes and offsets: 1 in step, -1 exactly
// opposed. For {0, 1, 2} and {4, 2, 0} the means are 1 and 2, ab is -4, aa is 2 and bb is 8,
// giving -4 / 4 = -1. Both must have the same length, since a's length indexes b. A series that
// never changes gives 0 / 0, a NaN that fails any comparison made on it.
float Correlation(const std::vector<float>& a, const std::vector<float>& b) {
  const auto mean = [](const std::vector<float>& v) {
    float sum = 0.0f;
    for (float x : v) {
      sum += x;
    }
    return sum / static_cast<float>(v.size());
  };
  const float meanA = mean(a);
  const float meanB = mean(b);
  float ab = 0.0f, aa = 0.0f, bb = 0.0f;
  for (size_t i = 0; i < a.size(); ++i) {
    ab += (a[i] - meanA) * (b[i] - meanB);
    aa += (a[i] - meanA) * (a[i] - meanA);
    bb += (b[i] - meanB) * (b[i] - meanB);
  }
  return ab / std::sqrt(aa * bb);
}

class SoldierAnimationTest : public testing_support::WorldTest {
 protected:
  SoldierAnimationTest() {
    testing_support::Built(world, [this] { content::BuildHumanoidSkeleton(world, root); });
    animator.SetController(content::SoldierController());
  }

  Vector3 BonePosition(HumanoidBone bone) {
    return content::FindBone(root, bone).transform().position();
  }
  // The middle of the closed hand, where it grips.
  Vector3 GripPosition(HumanoidBone hand) {
    return content::FindBone(root, hand)
        .transform()
        .TransformPoint({0.0f, -content::kHandGripDistance, 0.0f});
  }
  // Takes a point in the rifle bone's own space, such as the rig's grip and muzzle constants, and
  // returns where it is in the world.
  Vector3 RiflePoint(Vector3 local) {
    return content::FindBone(root, HumanoidBone::Rifle).transform().TransformPoint(local);
  }
  std::string StateName() const { return std::string(animator.GetCurrentStateInfo().name); }

  // The order of these two matters: members are initialised as declared, and the animator is added
  // to root. Both exist by the time the constructor's body runs.
  engine::Node& root = world.CreateNode("Soldier");
  engine::Animator& animator = testing_support::AddAwake<engine::Animator>(root);
};

TEST_F(SoldierAnimationTest, WalkingSwingsTheLegsInOppositePhaseAndTheArmAgainstItsLeg) {
  animator.SetInteger(content::kAnimStateParameter,
                      static_cast<int>(content::SoldierAnimState::Walk));
  StepFrames(20);  // through the fade from idling
  ASSERT_EQ(StateName(), "Walk");
  std::vector<float> leftFoot, rightFoot, leftHand;
  // Start beyond any real height, so that the first frame replaces both.
  float lowestBob = 1e9f, highestBob = -1e9f;
  for (int frame = 0; frame < 60; ++frame) {  // one cycle
    StepFrames(1);
    const Vector3 hips = BonePosition(HumanoidBone::Hips);
    const Vector3 left = BonePosition(HumanoidBone::LeftFoot);
    const Vector3 right = BonePosition(HumanoidBone::RightFoot);
    // Measured from the hips, so only the swing remains and any travel of the whole body drops
    // out.
    leftFoot.push_back(left.z - hips.z);
    rightFoot.push_back(right.z - hips.z);
    leftHand.push_back(BonePosition(HumanoidBone::LeftHand).z - hips.z);
    // Taking the lower ankle catches both faults at once: a body that floats raises it, and a foot
    // that sinks lowers it.
    EXPECT_NEAR(std::min(left.y, right.y), content::kAnkleHeight, 0.012f)
        << "one foot stays on the ground, frame " << frame;
    lowestBob = std::min(lowestBob, hips.y);
    highestBob = std::max(highestBob, hips.y);
  }
  EXPECT_LT(Correlation(leftFoot, rightFoot), -0.9f);
  EXPECT_LT(Correlation(leftHand, leftFoot), -0.8f) << "the left arm swings against the left leg";
  // Correlation ignores size, so feet that barely moved could still pass the checks above; this
  // one demands a reach of 0.12 ahead of the hips.
  EXPECT_GT(*std::max_element(rightFoot.begin(), rightFoot.end()), 0.12f) << "a real stride";
  EXPECT_GT(highestBob - lowestBob, 0.01f) << "the body rises and falls with the steps";
  EXPECT_LT(highestBob - lowestBob, 0.08f);
}

TEST_F(SoldierAnimationTest, HandsStayOnTheRifleThroughTheClipsThatHoldIt) {
  struct Case {
    engine::AnimationClipRef clip;
    // False for the clips in which only the right hand is held to the rifle.
    bool bothHands;
  };
  const Case cases[] = {{content::MakeIdleClip(), true},    {content::MakeAttackClip(), true},
                        {content::MakeHitClip(), true},     {content::MakeCrouchClip(), true},
                        {content::MakeReloadClip(), false}, {content::MakeWalkClip(), false},
                        {content::MakeRunClip(), false}};
  for (const Case& c : cases) {
    // The clip alone, so no cross-fade (which blends two solutions) comes into it.
    auto controller = std::make_shared<engine::AnimatorController>("OneClip");
    controller->AddState({.name = c.clip->name(), .clip = c.clip});
    animator.SetController(controller);
    const char* state = c.clip->name().c_str();
    // Off the keys too: the hands are solved at the keys and interpolated between them.
    for (int frame = 0; frame < 40; ++frame) {
      StepFrames(1);
      EXPECT_LT(
          engine::Distance(GripPosition(HumanoidBone::RightHand), RiflePoint(content::kRifleGrip)),
          0.02f)
          << state << ", frame " << frame;
      if (c.bothHands) {
        EXPECT_LT(engine::Distance(GripPosition(HumanoidBone::LeftHand),
                                   RiflePoint(content::kRifleForeGrip)),
                  0.02f)
            << state << ", frame " << frame;
      }
    }
  }
}

TEST_F(SoldierAnimationTest, EachShotRestartsTheAttackAndAimsTheRifleAhead) {
  animator.SetInteger(content::kAnimStateParameter,
                      static_cast<int>(content::SoldierAnimState::Attack));
  animator.SetTrigger(content::kAttackTrigger);
  StepFrames(60);
  ASSERT_EQ(StateName(), "Attack");
  // Normalised time counts clip lengths, so 1 or more means that the clip has run through within
  // these 60 frames.
  EXPECT_GE(animator.GetCurrentStateInfo().normalizedTime, 1.0f) << "held aimed";
  const Vector3 muzzle = RiflePoint(content::kRifleMuzzle);
  const Vector3 grip = RiflePoint(engine::kVectorZero);
  // With at least 0.55 forward and at most 0.05 up or down, the barrel tilts by about 5 degrees at
  // most.
  EXPECT_GT(muzzle.z - grip.z, 0.55f) << "the barrel points forward";
  EXPECT_NEAR(muzzle.y, grip.y, 0.05f) << "and level";
  EXPECT_GT(muzzle.y, 1.3f) << "at the shoulder";

  // AnimState still says Attack, so the trigger alone has to restart the state that is already
  // playing. Eight frames are 0.13 s, and a time under 0.2 after one of at least 1 shows that it
  // did.
  animator.SetTrigger(content::kAttackTrigger);
  StepFrames(8);  // past the 0.1 s fade
  EXPECT_EQ(StateName(), "Attack");
  EXPECT_LT(animator.GetCurrentStateInfo().normalizedTime, 0.2f) << "started over";

  animator.SetInteger(content::kAnimStateParameter,
                      static_cast<int>(content::SoldierAnimState::Idle));
  StepFrames(20);
  EXPECT_EQ(StateName(), "Idle");
}

TEST_F(SoldierAnimationTest, CrouchesOnlyWhileStandingStillAndRisesToMoveOrShoot) {
  StepFrames(20);
  // The settled idle pose is the yardstick for the crouch, so it is read before the flag is set.
  const float standingHips = BonePosition(HumanoidBone::Hips).y;
  animator.SetBool(content::kCrouchParameter, true);
  StepFrames(30);
  ASSERT_EQ(StateName(), "Crouch");
  EXPECT_LT(BonePosition(HumanoidBone::Hips).y, standingHips - 0.3f) << "down on its heels";
  EXPECT_NEAR(
      std::min(BonePosition(HumanoidBone::LeftFoot).y, BonePosition(HumanoidBone::RightFoot).y),
      content::kAnkleHeight, 0.02f)
      << "feet on the ground";

  // The crouch flag stays set through this part, so the attack has to win over it, and going back
  // to Idle has to bring the crouch back unasked.
  animator.SetInteger(content::kAnimStateParameter,
                      static_cast<int>(content::SoldierAnimState::Attack));
  StepFrames(20);
  EXPECT_EQ(StateName(), "Attack");
  animator.SetInteger(content::kAnimStateParameter,
                      static_cast<int>(content::SoldierAnimState::Idle));
  StepFrames(30);
  EXPECT_EQ(StateName(), "Crouch") << "back down while the flag stays";
  animator.SetBool(content::kCrouchParameter, false);
  StepFrames(30);
  EXPECT_EQ(StateName(), "Idle");
}

TEST_F(SoldierAnimationTest, AReloadPlaysOnceAndReturnsToWhatAnimStateNames) {
  animator.SetInteger(content::kAnimStateParameter,
                      static_cast<int>(content::SoldierAnimState::Walk));
  StepFrames(20);
  animator.SetTrigger(content::kReloadTrigger);
  StepFrames(10);
  ASSERT_EQ(StateName(), "Reload");
  // The check falls 10 frames after 70% of the reload: for one of 2 s that is frame 94 of 120. It
  // needs the remaining 30% to last longer than those 10 frames, so a reload shorter than about
  // 0.56 s would break it.
  StepFrames(static_cast<int>(content::kReloadSeconds * 60.0f * 0.7f));
  EXPECT_EQ(StateName(), "Reload") << "must not be over yet";
  // The rest of the clip and 20 frames more, for the fade back. AnimState was not touched
  // meanwhile, so Walk is what it returns to.
  StepFrames(static_cast<int>(content::kReloadSeconds * 60.0f * 0.3f) + 20);
  EXPECT_EQ(StateName(), "Walk");
}

TEST_F(SoldierAnimationTest, ADeadSoldierEndsLyingDownAndStaysDown) {
  animator.SetInteger(content::kAnimStateParameter,
                      static_cast<int>(content::SoldierAnimState::Run));
  StepFrames(30);
  animator.SetTrigger(content::kDeathTrigger);
  StepFrames(60);
  EXPECT_EQ(StateName(), "Death");
  // Together with the check after 40 more frames, this pins the fall to between 60 and 100 frames,
  // 1 to 1.67 s.
  EXPECT_LT(animator.GetCurrentStateInfo().normalizedTime, 1.0f) << "still falling after 1 s";

  StepFrames(40);
  EXPECT_GE(animator.GetCurrentStateInfo().normalizedTime, 1.0f);
  // A flinch, a shot or a new AnimState do not get the body up again.
  animator.SetTrigger(content::kHitTrigger);
  animator.SetTrigger(content::kAttackTrigger);
  animator.SetInteger(content::kAnimStateParameter,
                      static_cast<int>(content::SoldierAnimState::Walk));
  // A full second, ample for a transition out of Death to show if one of these inputs could start
  // it.
  StepFrames(60);
  EXPECT_EQ(StateName(), "Death");
  EXPECT_LT(BonePosition(HumanoidBone::Head).y, 0.35f);
  EXPECT_LT(BonePosition(HumanoidBone::Chest).y, 0.35f);
  // The limits above would also pass a body that sank through the floor, so every bone must stay
  // above it but for 0.05 of slack.
  for (int i = 0; i < content::kHumanoidBoneCount; ++i) {
    EXPECT_GT(BonePosition(static_cast<HumanoidBone>(i)).y, -0.05f)
        << content::BoneName(static_cast<HumanoidBone>(i)) << " is below the ground";
  }
}

}  // namespace
