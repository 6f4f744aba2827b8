/*
 * Runs animators in a world frame by frame and reads back the state, the trigger flags and the
 * angle of one bone. A controller holds parameters, states and transitions; each step the animator
 * takes a transition whose conditions hold, advances its time and writes the pose to the nodes its
 * clips name. The clips hold or turn "Arm" by known angles, so the angle shows which state is
 * playing and how far a fade has got. Frames are 1/60 s, and the frame that takes a transition
 * adds nothing to the new state's time or the fade.
 */
#include <memory>
#include <string>

#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/math/Rotation.h"

namespace {

using engine::AnimationClip;
using engine::AnimationClipRef;
using engine::Animator;
using engine::AnimatorCondition;
using engine::AnimatorController;
using engine::AnimatorState;
using engine::AnimatorTransition;
using engine::Node;

// A clip that turns "Arm" about the vertical from one angle (degrees) to another.
AnimationClipRef TurnClip(const std::string& name, float fromDegrees, float toDegrees,
                          float lengthSeconds = 1.0f) {
  auto clip = std::make_shared<AnimationClip>(name, lengthSeconds);
  // The key's name must match a child node of the animator's node, which is why the tests create
  // one called "Arm".
  clip->AddRotationKey("Arm", 0.0f, engine::AngleAxis(fromDegrees, engine::kVectorUp));
  clip->AddRotationKey("Arm", lengthSeconds, engine::AngleAxis(toDegrees, engine::kVectorUp));
  return clip;
}

// Two equal keys give the same angle at any time, so a change in the arm must come from a change
// of state or a fade.
AnimationClipRef HoldClip(const std::string& name, float degrees) {
  return TurnClip(name, degrees, degrees);
}

// Idle, Walk, Run and Attack hold the arm at 0, 30, 60 and 90 degrees and are chosen by
// "AnimState"; "Hit" plays a half-second flinch from any state, "Death" turns the arm to 150
// degrees over a second and stays there.
std::shared_ptr<AnimatorController> MakeFighterController() {
  auto controller = std::make_shared<AnimatorController>("Fighter");
  controller->AddInteger("AnimState");
  controller->AddTrigger("Hit");
  controller->AddTrigger("Death");
  const char* const locomotion[] = {"Idle", "Walk", "Run", "Attack"};
  // The index serves twice: it is the AnimState value that selects the state, and 30 times it is
  // the arm's angle, so Run is 2 and 60 degrees.
  for (int i = 0; i < 4; ++i) {
    controller->AddState({.name = locomotion[i], .clip = HoldClip(locomotion[i], 30.0f * i)});
  }
  // Every ordered pair of different states gets a transition, twelve in all, so any of the four
  // can be reached from any other in one fade.
  for (int from = 0; from < 4; ++from) {
    for (int to = 0; to < 4; ++to) {
      if (from != to) {
        controller->AddTransition(
            locomotion[from], locomotion[to],
            {.conditions = {AnimatorCondition::Equals("AnimState", to)}, .duration = 0.1f});
      }
    }
  }
  controller->AddState({.name = "Hit", .clip = TurnClip("Hit", 0.0f, 20.0f, 0.5f), .loop = false});
  controller->AddAnyStateTransition(
      "Hit", {.conditions = {AnimatorCondition::Trigger("Hit")}, .duration = 0.0f});
  // It has no condition: reaching the end of the clip is what sends the flinch back to Idle. From
  // there AnimState picks the state again.
  controller->AddTransition("Hit", "Idle",
                            {.hasExitTime = true, .exitTime = 1.0f, .duration = 0.0f});
  // The ignoreAnyState flag keeps a later Hit from pulling the fighter out of Death, and with no
  // transition leading out, the state is final.
  controller->AddState({.name = "Death",
                        .clip = TurnClip("Death", 0.0f, 150.0f),
                        .loop = false,
                        .ignoreAnyState = true});
  controller->AddAnyStateTransition(
      "Death", {.conditions = {AnimatorCondition::Trigger("Death")}, .duration = 0.0f});
  return controller;
}

// Idle holds the arm at 0 degrees, Walk at 60; "AnimState" 1 fades between them over 0.2 s and
// the "Death" trigger fades to 120 degrees over 0.2 s.
std::shared_ptr<AnimatorController> MakeFadeController() {
  auto controller = std::make_shared<AnimatorController>("Fade");
  controller->AddInteger("AnimState");
  controller->AddTrigger("Death");
  controller->AddState({.name = "Idle", .clip = HoldClip("Idle", 0.0f)});
  controller->AddState({.name = "Walk", .clip = HoldClip("Walk", 60.0f)});
  controller->AddState({.name = "Death", .clip = HoldClip("Death", 120.0f), .loop = false});
  controller->AddTransition(
      "Idle", "Walk",
      {.conditions = {AnimatorCondition::Equals("AnimState", 1)}, .duration = 0.2f});
  controller->AddAnyStateTransition(
      "Death", {.conditions = {AnimatorCondition::Trigger("Death")}, .duration = 0.2f});
  return controller;
}

class AnimatorTest : public testing_support::WorldTest {
 protected:
  float ArmAngle() const {
    // Unsigned, from 0 to 180 degrees, which covers the angles used in these tests.
    return engine::Angle(engine::kQuaternionIdentity, arm.transform().localRotation());
  }
  std::string StateName() const { return std::string(animator.GetCurrentStateInfo().name); }

  // Declaration order matters: the arm needs its parent, and the animator is added to the rig once
  // the arm is there to be found.
  Node& rig = world.CreateNode("Rig");
  Node& arm = world.CreateNode("Arm", &rig);
  Animator& animator = testing_support::AddAwake<Animator>(rig);
};

TEST_F(AnimatorTest, TheIntegerParameterChoosesTheState) {
  animator.SetController(MakeFighterController());
  struct Case {
    int animState;
    const char* state;
    float armDegrees;
  };
  // In order, each from where the one before left off; 7 has no state and changes nothing.
  const Case cases[] = {{1, "Walk", 30.0f},
                        {3, "Attack", 90.0f},
                        {2, "Run", 60.0f},
                        {0, "Idle", 0.0f},
                        {7, "Idle", 0.0f}};
  for (const Case& c : cases) {
    animator.SetInteger("AnimState", c.animState);
    StepFrames(12);  // the 0.1 s fade and a little more
    EXPECT_EQ(StateName(), c.state) << "AnimState " << c.animState;
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_NEAR(ArmAngle(), c.armDegrees, 0.01f) << "AnimState " << c.animState;
  }
}

TEST_F(AnimatorTest, ATriggerFiresOneTransitionAndIsConsumedByIt) {
  animator.SetController(MakeFighterController());
  animator.SetTrigger("Hit");
  EXPECT_TRUE(animator.IsTriggerSet("Hit"));
  // One frame is enough because the transition has no duration: the flinch becomes the current
  // state at once and the trigger is spent.
  StepFrames(1);
  EXPECT_EQ(StateName(), "Hit");
  EXPECT_FALSE(animator.IsTriggerSet("Hit"));

  // The flinch is now 28/60, about 0.47 s old; four more frames make 0.53 and pass its half
  // second.
  StepFrames(28);
  EXPECT_EQ(StateName(), "Hit") << "the half-second flinch has not finished";
  StepFrames(4);
  EXPECT_EQ(StateName(), "Idle") << "the flinch leaves at its exit time";
  StepFrames(60);
  EXPECT_EQ(StateName(), "Idle") << "a consumed trigger does not fire again";

  // A trigger no transition can take stays set: the dead ignore flinches.
  animator.SetTrigger("Death");
  StepFrames(1);
  animator.SetTrigger("Hit");
  // The trigger is still set after half a second of frames, since a trigger is cleared by the
  // transition that uses it and not by time.
  StepFrames(30);
  EXPECT_EQ(StateName(), "Death");
  EXPECT_TRUE(animator.IsTriggerSet("Hit"));
}

TEST_F(AnimatorTest, ACrossFadeIsHalfwayAtHalfItsDuration) {
  animator.SetController(MakeFadeController());
  animator.SetInteger("AnimState", 1);
  StepFrames(1);  // the transition starts
  ASSERT_TRUE(animator.IsInTransition());
  EXPECT_EQ(animator.GetNextStateInfo().name, "Walk");
  EXPECT_EQ(StateName(), "Idle") << "the source stays the current state while fading";

  // Three frames are 0.05 s of the 0.2 s fade, so 0.25 × 60 = 15 degrees. Six frames give 30, and
  // twelve complete it.
  StepFrames(3);
  EXPECT_NEAR(ArmAngle(), 15.0f, 0.5f) << "a quarter of the way at 0.05 s";
  StepFrames(3);
  EXPECT_NEAR(ArmAngle(), 30.0f, 0.5f) << "halfway at 0.1 s of 0.2 s";
  StepFrames(6);
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_EQ(StateName(), "Walk");
  EXPECT_NEAR(ArmAngle(), 60.0f, 0.01f);
}

TEST_F(AnimatorTest, AnInterruptedFadeCarriesOnFromThePoseItReached) {
  animator.SetController(MakeFadeController());
  animator.SetInteger("AnimState", 1);
  // One frame to start the fade and six to run it: 0.1 s, halfway to 60 degrees.
  StepFrames(7);
  ASSERT_NEAR(ArmAngle(), 30.0f, 0.5f);

  animator.SetTrigger("Death");
  StepFrames(1);
  // The new fade starts from the blended pose. Starting from Idle would snap the arm to 0 degrees,
  // and from Walk to 60.
  EXPECT_NEAR(ArmAngle(), 30.0f, 0.5f) << "no jump to either end of the first fade";
  EXPECT_EQ(animator.GetNextStateInfo().name, "Death");
  // Six frames are half of this fade too: 30 + (120 - 30) / 2 = 75.
  StepFrames(6);
  EXPECT_NEAR(ArmAngle(), 75.0f, 1.0f) << "halfway from 30 to 120";
  StepFrames(7);
  EXPECT_EQ(StateName(), "Death");
  EXPECT_NEAR(ArmAngle(), 120.0f, 0.01f);
}

TEST_F(AnimatorTest, NormalisedTimeFollowsTheClipLengthAndTheSpeeds) {
  struct Case {
    float clipSeconds;
    float stateSpeed;
    float animatorSpeed;
    int frames;  // of 1/60 s
    float normalizedTime;
  };
  const Case cases[] = {
      {1.0f, 1.0f, 1.0f, 30, 0.5f},   // half a one-second clip
      {0.5f, 1.0f, 1.0f, 15, 0.5f},   // a shorter clip runs through sooner
      {1.0f, 2.0f, 1.0f, 15, 0.5f},   // the state's speed
      {1.0f, 1.0f, 0.5f, 60, 0.5f},   // the animator's speed
      {1.0f, 1.0f, 1.0f, 75, 0.25f},  // a looping state starts each loop from 0 again
  };
  for (const Case& c : cases) {
    auto controller = std::make_shared<AnimatorController>("Loop");
    controller->AddState({.name = "Cycle",
                          .clip = TurnClip("Cycle", 0.0f, 90.0f, c.clipSeconds),
                          .speed = c.stateSpeed});
    // Each row has its own node, arm and controller, destroyed at the end of the pass, so time
    // gathered in one row cannot reach the next.
    Node& node = world.CreateNode("Walker");
    world.CreateNode("Arm", &node);
    auto& walker = testing_support::AddAwake<Animator>(node);
    walker.speed = c.animatorSpeed;
    walker.SetController(controller);
    StepFrames(c.frames);
    const engine::AnimatorStateInfo info = walker.GetCurrentStateInfo();
    EXPECT_NEAR(info.normalizedTime, c.normalizedTime, 1e-3f)
        << c.clipSeconds << " s clip at speeds " << c.stateSpeed << " and " << c.animatorSpeed;
    // The length is the clip's own, whatever the speeds: the row with state speed 2 still reports
    // one second.
    EXPECT_FLOAT_EQ(info.length, c.clipSeconds);
    EXPECT_TRUE(info.IsName("Cycle"));
    // The hash is made from the state's name, so it can be compared with one computed ahead of
    // time.
    EXPECT_EQ(info.nameHash, Animator::StringToHash("Cycle"));
    world.Destroy(node);
  }
}

TEST_F(AnimatorTest, ADeathPlaysOnceThenHoldsItsLastPoseWhileItsTimeGrowsPastOne) {
  animator.SetController(MakeFighterController());
  animator.SetTrigger("Death");
  // One frame takes the trigger and thirty play: half of the one-second turn, so 75 of its 150
  // degrees.
  StepFrames(31);
  EXPECT_EQ(StateName(), "Death");
  EXPECT_LT(animator.GetCurrentStateInfo().normalizedTime, 1.0f) << "half a second in";
  EXPECT_NEAR(ArmAngle(), 75.0f, 1.0f);

  // Now 61 frames have played, a normalised time of about 1.02, just past the end.
  StepFrames(31);
  EXPECT_GE(animator.GetCurrentStateInfo().normalizedTime, 1.0f);
  EXPECT_FALSE(animator.GetCurrentStateInfo().loop);
  StepFrames(120);
  // 181 frames are about 3.02 clip lengths. A state that does not loop is neither wrapped nor
  // stopped at 1, so the count tells how long ago the clip ended, while the pose stays at the last
  // key.
  EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime, 3.0f, 0.05f);
  EXPECT_NEAR(ArmAngle(), 150.0f, 0.01f) << "the last pose holds";
  EXPECT_EQ(StateName(), "Death");
}

TEST_F(AnimatorTest, ALoopingStateLeavesAtItsExitTimeOnlyWhenALoopPassesIt) {
  auto controller = std::make_shared<AnimatorController>("ExitTime");
  controller->AddBool("Ready");
  controller->AddState({.name = "Idle", .clip = HoldClip("Idle", 0.0f)});
  controller->AddState({.name = "Walk", .clip = HoldClip("Walk", 60.0f)});
  // Both must hold: Ready is true, and the state's time passes 0.5 during a step. Merely being
  // beyond 0.5 is not enough.
  controller->AddTransition("Idle", "Walk",
                            {.conditions = {AnimatorCondition::IsTrue("Ready")},
                             .hasExitTime = true,
                             .exitTime = 0.5f,
                             .duration = 0.0f});
  animator.SetController(controller);
  StepFrames(42);  // 0.7 of the first loop: its exit time has gone by
  animator.SetBool("Ready", true);
  // 72 frames come to 1.2 loops. Ready was set at 0.7, after the first pass of 0.5, so Idle must
  // go on.
  StepFrames(30);  // 0.2 into the second loop
  EXPECT_EQ(StateName(), "Idle") << "must not leave before the next pass of 0.5";
  // 92 frames make 1.53 loops, so the second pass, at 1.5, has happened with Ready true.
  StepFrames(20);
  EXPECT_EQ(StateName(), "Walk");
}

TEST_F(AnimatorTest, StandsStillAtTimeScaleZeroUnlessItRunsOnUnscaledTime) {
  animator.SetController(MakeFighterController());
  Node& menu = world.CreateNode("Menu");
  world.CreateNode("Arm", &menu);
  auto& menuAnimator = testing_support::AddAwake<Animator>(menu);
  // This animator follows the unscaled clock, so it goes on playing while the other one is frozen.
  menuAnimator.unscaledTime = true;
  menuAnimator.SetController(MakeFighterController());
  StepFrames(6);
  const float before = animator.GetCurrentStateInfo().normalizedTime;

  world.clock().SetTimeScale(0.0);
  // Parameters can be set while frozen; they wait for time to move before a transition is
  // considered.
  animator.SetInteger("AnimState", 1);
  animator.SetTrigger("Hit");
  menuAnimator.SetTrigger("Hit");
  // A full second of unscaled time, ample for the menu's half-second flinch and its return to
  // Idle.
  StepFrames(60);
  EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, before);
  EXPECT_EQ(StateName(), "Idle");
  EXPECT_TRUE(animator.IsTriggerSet("Hit")) << "nothing is consumed while frozen";
  EXPECT_EQ(menuAnimator.GetCurrentStateInfo().name, "Idle") << "the flinch played and ended";
  EXPECT_FALSE(menuAnimator.IsTriggerSet("Hit"));

  world.clock().SetTimeScale(1.0);
  StepFrames(1);
  // AnimState 1 would also allow Walk, but the flinch from any state is the transition taken.
  EXPECT_EQ(StateName(), "Hit");
}

TEST_F(AnimatorTest, MovesOnlyTheBonesAndChannelsItsClipsKey) {
  Node& other = world.CreateNode("Other", &rig);
  auto clip = std::make_shared<AnimationClip>("Reach", 1.0f);
  // A track with a single key holds it at all times, so the arm stays at 45 degrees.
  clip->AddRotationKey("Arm", 0.0f, engine::AngleAxis(45.0f, engine::kVectorUp));
  clip->AddRotationKey("Missing/Bone", 0.0f, engine::kQuaternionIdentity);
  auto controller = std::make_shared<AnimatorController>("Reach");
  controller->AddState({.name = "Reach", .clip = clip});
  animator.SetController(controller);

  engine::LogCapture log;
  // Set by hand after the controller is in place. The clip keys the arm's rotation alone, so an
  // animator that wrote whole transforms would overwrite this height.
  arm.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
  // This node has no track at all, so its rotation must come through untouched.
  other.transform().SetLocalRotation(engine::AngleAxis(10.0f, engine::kVectorRight));
  StepFrames(5);
  EXPECT_NEAR(ArmAngle(), 45.0f, 0.01f);
  EXPECT_EQ(arm.transform().localPosition().y, 1.0f) << "no position keys, so no position";
  EXPECT_NEAR(engine::Angle(engine::kQuaternionIdentity, other.transform().localRotation()), 10.0f,
              0.01f);
  // Five frames have run, so a count of one also shows that the message is not repeated every
  // frame.
  EXPECT_EQ(log.Count("Missing/Bone"), 1u) << "a missing bone is reported once, at binding";
}

TEST_F(AnimatorTest, ReEnablingStartsOverUnlessAskedToKeepItsState) {
  struct Case {
    bool keepState;
    const char* state;
    int animState;
  };
  // Starting over resets the parameters as well as the state: AnimState reads 0 again, or the
  // soldier would set off for Walk by itself.
  const Case cases[] = {{false, "Idle", 0}, {true, "Walk", 1}};
  for (const Case& c : cases) {
    Node& node = world.CreateNode("Soldier");
    world.CreateNode("Arm", &node);
    auto& soldier = testing_support::AddAwake<Animator>(node);
    soldier.keepStateOnDisable = c.keepState;
    soldier.SetController(MakeFighterController());
    soldier.SetInteger("AnimState", 1);
    // Long enough for the 0.1 s fade to finish, so Walk is the current state when the node is
    // switched off.
    StepFrames(12);
    ASSERT_EQ(soldier.GetCurrentStateInfo().name, "Walk");

    node.SetActive(false);
    node.SetActive(true);
    // One frame is too short to fade from Idle to Walk again, so finding Walk here means that the
    // state was kept.
    StepFrames(1);
    EXPECT_EQ(soldier.GetCurrentStateInfo().name, c.state) << "keepState " << c.keepState;
    EXPECT_EQ(soldier.GetInteger("AnimState"), c.animState) << "keepState " << c.keepState;
    world.Destroy(node);
  }
}

TEST_F(AnimatorTest, PlayJumpsAtOnceAndCrossFadeFadesFromCode) {
  animator.SetController(MakeFadeController());
  animator.SetInteger("AnimState", 1);
  // Still early in the 0.2 s fade, so Play has a transition to cut short.
  StepFrames(3);
  ASSERT_TRUE(animator.IsInTransition());

  animator.Play("Death", 0.5f);
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_EQ(StateName(), "Death");
  // The second argument of Play is a normalised start time. It can be read back exactly because no
  // frame has run yet; the arm, however, moves at the next step.
  EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0.5f);
  StepFrames(1);
  EXPECT_NEAR(ArmAngle(), 120.0f, 0.01f);

  animator.CrossFade("Idle", 0.2f);
  // A fade begun from code needs no extra frame to start: six frames are 0.1 of 0.2 s, halfway
  // from 120 to 0 degrees. AnimState is still 1, so once Idle arrived the animator would be free
  // to move on to Walk.
  StepFrames(6);
  EXPECT_NEAR(ArmAngle(), 60.0f, 0.5f);
}

TEST_F(AnimatorTest, LeavesTheAnimationStepWhenDisabledOrDestroyed) {
  animator.SetController(MakeFighterController());
  auto& system = engine::AnimatorSystem::Of(world);
  EXPECT_EQ(system.count(), 1u);
  // Disabling takes effect on the count at once, without a step in between.
  animator.SetEnabled(false);
  EXPECT_EQ(system.count(), 0u);
  // Enabled again first, so that the final zero comes from destroying the node and not from the
  // earlier disabling.
  animator.SetEnabled(true);
  // The fixture's rig, arm and animator references are dead once this is carried out; use none of
  // them afterwards.
  world.Destroy(rig);
  StepFrames(2);
  EXPECT_EQ(system.count(), 0u);
}

}  // namespace
