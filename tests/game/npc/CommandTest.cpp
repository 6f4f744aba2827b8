/*
 * Gives a companion soldier orders and checks what it does: follow, stay, go to a spot on the
 * ground, or treat quick presses as repeats. Orders come through the on-screen use button, where
 * the player's look picks the target, or straight through CommandNPC. Each test then steps the
 * world and reads the companion's flags, speed and home, and the clips the null audio back end
 * recorded.
 */
#include <cmath>

#include "NpcScenario.h"

#include "engine/audio/AudioBackend.h"
#include "kit/camera/MouseLook.h"
#include "kit/player/PlayerUse.h"

namespace npc_test {
namespace {

using game::AIMode;

// The player in the open middle of the yard looking north, a companion 2 m in front of it.
constexpr Vector3 kPlayerAt{6.0f, 0.0f, -2.0f};
constexpr Vector3 kCompanionAt{6.0f, 0.0f, 0.0f};

class CommandTest : public NpcScenario {
 protected:
  void SetUp() override {
    NpcScenario::SetUp();
    BuildStage("test-yard", kPlayerAt, 0.0f);
    companion = &Soldier(kCompanionAt, 180.0f, {.look = content::TeamLook(0), .companion = true},
                         [](game::AI& ai) { ai.standWatch = true; });
    StepSeconds(1.0);
  }

  void PressUse() {
    rig.input->virtualControls.usePressed = true;
    StepFrames(1);
  }
  // The look straight at the ground `degrees` below level toward yaw.
  void LookAtGround(float yaw, float degrees) {
    rig.mouseLook->rotationX = yaw;
    rig.mouseLook->rotationY = -degrees;
    StepFrames(2);
  }
  engine::NullAudioBackend& audio() {
    // The unchecked cast holds because NpcScenario::SetUp has called UseNullAudio.
    return static_cast<engine::NullAudioBackend&>(engine::AudioBackend::Of(world));
  }
  // Adds up both clips of a line, so a test need not know which of them was played.
  size_t LinesSaid(const char* line) {
    return audio().CountPlayed(std::string(line) + "_1") +
           audio().CountPlayed(std::string(line) + "_2");
  }

  game::AI* companion = nullptr;
};

TEST_F(CommandTest, TheUseButtonMakesACompanionFollowThePlayerAtItsDistance) {
  PressUse();
  EXPECT_TRUE(companion->followPlayer);
  EXPECT_EQ(LinesSaid("voice_follow_me"), 1u);

  // The player walks off north-east; the companion runs while far behind, then keeps close.
  rig.player->transform().SetPosition({14.0f, 0.0f, -14.0f});
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(companion->speedAmt, companion->runSpeed);
  ASSERT_TRUE(StepUntil(10.0, [&] {
    return engine::Distance(Where(*companion), PlayerAt()) <= companion->pickNextDestDist;
  }));
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(companion->speedAmt, 0.0f) << "it stops within its distance";
  EXPECT_LE(engine::Distance(Where(*companion), PlayerAt()), companion->pickNextDestDist + 0.3f);
}

TEST_F(CommandTest, ToldToStayItMakesWhereItStandsItsHome) {
  PressUse();
  ASSERT_TRUE(companion->followPlayer);
  rig.player->transform().SetPosition({14.0f, 0.0f, -14.0f});
  // StepUntil tests its condition before the first frame, and a companion that has not set off yet
  // also has speed 0, so these two seconds keep the wait from ending too early.
  StepSeconds(2.0);
  ASSERT_TRUE(StepUntil(10.0, [&] { return companion->speedAmt == 0.0f; })) << "caught up";
  StepSeconds(0.5);
  const Vector3 stood = Where(*companion);
  const Vector3 toCompanion = stood - PlayerAt();
  // Yaw runs from +z toward +x, hence atan2(x, z): a companion at (2, 0, 0) from the player gives
  // 90 degrees.
  rig.mouseLook->rotationX = glm::degrees(std::atan2(toCompanion.x, toCompanion.z));
  StepFrames(2);
  PressUse();
  EXPECT_FALSE(companion->followPlayer);
  EXPECT_LT(engine::Distance(companion->startPosition, stood), 0.3f);
  EXPECT_EQ(LinesSaid("voice_stay_here"), 1u);
}

TEST_F(CommandTest, APressSoonAfterAnotherIsARepeatThatOnlyCountsTowardTheJoke) {
  companion->CommandNPC();
  ASSERT_TRUE(companion->followPlayer);
  StepSeconds(0.4);
  companion->CommandNPC();
  EXPECT_TRUE(companion->followPlayer) << "the second press changes nothing";
  EXPECT_EQ(companion->jokeCount, 2);
  EXPECT_EQ(LinesSaid("voice_follow_me") + LinesSaid("voice_stay_here"), 1u);
  StepSeconds(0.5);
  companion->CommandNPC();
  EXPECT_EQ(companion->jokeCount, 0) << "a pause of half a second starts over";
}

TEST_F(CommandTest, ThirtyFourQuickPressesPlayTheJokeOnce) {
  // Presses 0.2 s apart stay within the half second that keeps the count going; the 34th, press
  // 33, plays the clip.
  for (int press = 0; press < 34; ++press) {
    companion->CommandNPC();
    StepSeconds(0.2);
    EXPECT_EQ(audio().CountPlayed("voice_lets_go_1"), press == 33 ? 1u : 0u) << "press " << press;
  }
  EXPECT_EQ(companion->jokeCount, 0);
}

TEST_F(CommandTest, UsingTheGroundSendsFollowersRunningThereAndTheyStay) {
  PressUse();
  ASSERT_TRUE(companion->followPlayer);
  StepSeconds(0.6);
  LookAtGround(90.0f, 12.0f);  // east, the ground some 7.6 m ahead
  PressUse();
  EXPECT_FALSE(companion->followPlayer);
  EXPECT_TRUE(companion->orderedMove);
  const Vector3 sent = companion->startPosition;
  // An eye about 1.6 m up looking 12 degrees down meets the ground near 1.6 / tan(12) = 7.6 m, so
  // x comes to about 13.6, past the 11 asked for.
  EXPECT_GT(sent.x, kPlayerAt.x + 5.0f);
  EXPECT_EQ(LinesSaid("voice_moving"), 1u);
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(companion->speedAmt, companion->runSpeed);
  ASSERT_TRUE(StepUntil(6.0, [&] {
    return engine::Distance(Where(*companion), sent) <= companion->pickNextDestDist;
  }));
  // Some 15 m from the spot, so a companion still following would leave it.
  rig.player->transform().SetPosition({-2.0f, 0.0f, -4.0f});
  StepSeconds(3.0);
  EXPECT_LE(engine::Distance(Where(*companion), sent), companion->pickNextDestDist + 0.3f)
      << "stays where it was sent";
}

TEST_F(CommandTest, AnEnemyDoesNotAnswerTheUseButton) {
  // Only the faction changes, and that alone makes it refuse both kinds of order.
  companion->factionNum = 2;
  companion->CommandNPC();
  EXPECT_FALSE(companion->followPlayer);
  EXPECT_FALSE(companion->TakeMoveOrder({0.0f, 0.0f, 0.0f}, true));
}

}  // namespace
}  // namespace npc_test
