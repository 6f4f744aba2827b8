/*
 * Lets the autoplay bot play the player's side and checks its decisions: whom it fights, when it
 * presses buttons and how it answers a hit. Bot() installs it on a stage that must already hold
 * the player, then the tests step the clock and read the bot's state, the player's input or the
 * click counts of Button(). One test builds the full demo yard instead and lets a whole battle
 * run.
 */
#include <deque>

#include "NpcScenario.h"

#include "content/scenes/NpcYardScene.h"
#include "engine/ui/Button.h"
#include "game/npc/PlayerBot.h"
#include "game/state/GameConfiguration.h"
#include "kit/camera/MouseLook.h"

namespace npc_test {
namespace {

using State = game::PlayerBot::State;

class PlayerBotTest : public NpcScenario {
 protected:
  // Side 1 is the player's, so every active AI of another side counts as an enemy still in the
  // fight.
  int EnemiesStanding() {
    int standing = 0;
    for (game::AI* ai : world.FindComponents<game::AI>()) {
      standing += ai->factionNum != 1 && ai->IsActiveAndEnabled() ? 1 : 0;
    }
    return standing;
  }
  game::PlayerBot& Bot() {
    game::Autoplay::Install(world);
    // The bot's component is looked up only after two frames, which give the installed autoplay
    // time to attach it to the player.
    StepFrames(2);
    game::PlayerBot* bot = rig.player->GetComponent<game::PlayerBot>();
    EXPECT_NE(bot, nullptr);
    return *bot;
  }
  // A level's button, counting its clicks.
  int& Button(const char* name) {
    clicks.push_back(0);
    int& count = clicks.back();
    testing_support::Built(world, [&] {
      auto& button = world.CreateNode(name).AddComponent<engine::Button>();
      button.onClick.AddListener([&count] { ++count; });
    });
    return count;
  }

  // A deque, because push_back leaves references to its elements valid. The listeners and the
  // tests keep such references, and a vector would break them when it grows for the second button.
  std::deque<int> clicks;
};

// The demo yard's squad of five against the bot and its two companions, at level 1.
TEST_F(PlayerBotTest, WinsTheYardBattle) {
  game::GameConfiguration::SetDefaultValuesOnFirstRun();
  testing_support::Built(world, [&] { content::BuildNpcYardScene(world); });
  game::Autoplay::Install(world);
  auto* body = world.FindComponent<kit::FPSPlayer>();
  ASSERT_NE(body, nullptr);
  // The wait ends on victory, on the player's death or after 150 s. Its result is not needed,
  // since the checks below tell the three apart.
  StepUntil(150.0, [&] { return EnemiesStanding() == 0 || body->IsDead(); });
  EXPECT_EQ(EnemiesStanding(), 0);
  EXPECT_FALSE(body->IsDead());
  EXPECT_LT(body->hitPoints, body->maximumHitPoints) << "it was a fight";
}

// On the test yard, the bot at (x, 0, -16) and a soldier on watch 18 m north behind the wall.
struct SightCase {
  const char* name;
  float x;
  bool fights;
};

void PrintTo(const SightCase& test, std::ostream* out) {
  *out << test.name;
}

class PlayerBotSightTest : public PlayerBotTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(PlayerBotSightTest, FightsOnlyTheEnemiesThePlayerCouldSee) {
  BuildStage("test-yard", {GetParam().x, 0.0f, -16.0f}, 0.0f);
  game::AI& enemy =
      Soldier({GetParam().x, 0.0f, 2.0f}, 180.0f, {}, [](game::AI& ai) { ai.standWatch = true; });
  game::PlayerBot& bot = Bot();
  const bool fought = StepUntil(1.0, [&] { return bot.target() == &enemy.node(); });
  EXPECT_EQ(fought, GetParam().fights);
  if (fought) {
    EXPECT_EQ(bot.state(), State::Fight);
    // The shot is looked for in the player's input, where the bot holds the fire control.
    EXPECT_TRUE(StepUntil(1.0, [&] { return rig.input->fireHold; })) << "and fires on it";
  }
}

INSTANTIATE_TEST_SUITE_P(Wall, PlayerBotSightTest,
                         ::testing::Values(SightCase{"doorway", -10.0f, true},
                                           SightCase{"wall", -5.0f, false}));

TEST_F(PlayerBotTest, TakesTheMedicalKitWhenLowAndPressesNext) {
  BuildStage("test-yard", {26.0f, 0.0f, -26.0f});
  game::PlayerBot& bot = Bot();
  int& medicalKit = Button(game::PlayerBot::kMedicalKitButton);
  int& next = Button(game::PlayerBot::kNextButton);
  StepSeconds(0.5);
  EXPECT_EQ(medicalKit, 0) << "not while healthy";
  EXPECT_EQ(next, 1);
  // lowHealth is a share of the maximum, and half of it is clearly below the limit: a share of 0.4
  // of 100 points would give 20.
  rig.fps->hitPoints = rig.fps->maximumHitPoints * bot.lowHealth * 0.5f;
  StepSeconds(0.5);
  EXPECT_EQ(medicalKit, 1);
  StepSeconds(1.0);
  // The button only counts clicks and heals nothing, so health is still low here and it is the
  // bot's own wait that prevents a second press.
  EXPECT_EQ(medicalKit, 1) << "one press, then time for it to work";
}

TEST_F(PlayerBotTest, TurnsToWhereAHitCameFromAndGoesThere) {
  BuildStage("test-yard", {6.0f, 0.0f, -20.0f}, 0.0f);
  game::PlayerBot& bot = Bot();
  const Vector3 shooter{20.0f, 0.0f, -20.0f};  // due east
  // Nobody stands at that point. The bot has only the origin of the hit to go by.
  rig.fps->ApplyDamage(5.0f, shooter);
  StepSeconds(1.0);
  EXPECT_EQ(bot.state(), State::Hunt);
  EXPECT_NEAR(rig.mouseLook->Yaw(), 90.0f, 10.0f);
  StepSeconds(2.0);
  EXPECT_GT(PlayerAt().x, 8.0f) << "off toward the shooter";
}

}  // namespace
}  // namespace npc_test
