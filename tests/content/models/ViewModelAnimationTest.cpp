/*
 * Drives an animator over a bare rig of empty nodes and checks which state the controller is in
 * and where its clips have moved the nodes. Each test sets triggers or a speed, steps a fixed
 * number of frames at sixty to the second, and then reads the state name and the offsets of the
 * pivot or left arm. The frame counts sit on either side of the moments at which the clips change,
 * so altering a clip's length or a transition can mean altering them too.
 */
#include <string>

#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "content/models/ViewModelClips.h"
#include "content/models/ViewModelController.h"
#include "content/models/ViewModelRig.h"
#include "engine/anim/Animator.h"

namespace {

class ViewModelAnimationTest : public testing_support::WorldTest {
 protected:
  ViewModelAnimationTest() { animator.SetController(content::ViewModelController()); }

  engine::Vector3 PivotOffset() const { return pivot.transform().localPosition(); }
  std::string StateName() const { return std::string(animator.GetCurrentStateInfo().name); }

  // Declaration order matters: each node takes its parent's address and the animator is added to
  // root, so parents must be initialised first.
  engine::Node& root = world.CreateNode("ViewModel");
  engine::Node& pivot = world.CreateNode("WeaponPivot", &root);
  engine::Node& leftArm = world.CreateNode("LeftArm", &pivot);
  engine::Animator& animator = testing_support::AddAwake<engine::Animator>(root);
};

TEST_F(ViewModelAnimationTest, ASwitchLowersOutOfSightHoldsThereAndRaisesOnCue) {
  animator.SetTrigger(content::kViewModelLowerTrigger);
  StepFrames(10);
  EXPECT_LT(animator.GetCurrentStateInfo().normalizedTime, 1.0f) << "must not be down yet";
  StepFrames(15);
  EXPECT_EQ(StateName(), "Lower");
  EXPECT_GE(animator.GetCurrentStateInfo().normalizedTime, 1.0f);
  EXPECT_LT(PivotOffset().y, -0.3f);

  // Shots and reloads asked for while lowered do nothing.
  animator.SetTrigger(content::kViewModelFireTrigger);
  animator.SetTrigger(content::kViewModelReloadTrigger);
  StepFrames(30);
  EXPECT_EQ(StateName(), "Lower");
  EXPECT_LT(PivotOffset().y, -0.3f);
  // Withdraws both requests so that neither can be taken up after the raise and disturb the final
  // check for Idle.
  animator.ResetTrigger(content::kViewModelFireTrigger);
  animator.ResetTrigger(content::kViewModelReloadTrigger);

  animator.SetTrigger(content::kViewModelRaiseTrigger);
  // 0.45 s is 27 frames, which leaves 8 to spare.
  StepFrames(35);  // 0.35 s up and the 0.1 s settle
  EXPECT_EQ(StateName(), "Idle");
  EXPECT_LT(glm::length(PivotOffset()), 0.01f);
}

TEST_F(ViewModelAnimationTest, AShotKicksTheWeaponBackAndItReturns) {
  animator.SetTrigger(content::kViewModelFireTrigger);
  StepFrames(3);  // the peak of the kick
  EXPECT_LT(PivotOffset().z, -0.03f);
  StepFrames(30);
  EXPECT_EQ(StateName(), "Idle");
  EXPECT_LT(glm::length(PivotOffset()), 0.01f);
}

TEST_F(ViewModelAnimationTest, ReloadSpeedStretchesTheReloadToTheWeaponsTime) {
  struct Case {
    float reloadSeconds;
  };
  for (const Case c : {Case{2.0f}, Case{1.0f}, Case{3.0f}}) {
    // Playback speed is the clip's own length over the wanted one, so a longer reload gives a
    // smaller speed.
    animator.SetFloat(content::kViewModelReloadSpeed,
                      content::kViewModelReloadSeconds / c.reloadSeconds);
    animator.SetTrigger(content::kViewModelReloadTrigger);
    const int frames = static_cast<int>(c.reloadSeconds * 60.0f);
    // For 2 s, frames is 120: the first check falls at frame 114, still reloading, and the second
    // at 130, ten frames past the end.
    StepFrames(frames - 6);
    EXPECT_EQ(StateName(), "Reload") << "a " << c.reloadSeconds << " s reload";
    StepFrames(16);  // the end, and the fade back to idling
    EXPECT_NE(StateName(), "Reload") << "a " << c.reloadSeconds << " s reload";
    StepFrames(10);
  }
}

TEST_F(ViewModelAnimationTest, TheLeftHandLeavesTheForeGripDuringAReload) {
  animator.SetTrigger(content::kViewModelReloadTrigger);
  StepFrames(60);  // one second in: the old magazine on its way down
  EXPECT_GT(glm::length(leftArm.transform().localPosition()), 0.2f);
  StepFrames(70);
  EXPECT_LT(glm::length(leftArm.transform().localPosition()), 0.01f);
}

}  // namespace
