/*
 * Opens the team deathmatch line-up from the weapon screen and follows it by frame count, from the
 * first member shown to the match that plays with those teams. The slots on screen and the team
 * data behind them are checked separately, as both must agree at the start. Timed checks come in
 * pairs, one just before the moment due and one just after. The mode is shared state in
 * GameConfiguration, so it is set on opening and reset after each test.
 */
#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/menu/MenuSceneFixture.h"
#include "content/teamdeathmatch/TeamsFile.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/UILoading.h"
#include "game/mission/GameController.h"
#include "game/teamdeathmatch/TDMTeams.h"

namespace {

using game::GameConfiguration;
using game::TDMMemberStats;
using menu_scene_test::MenuSceneTest;
using enum game::UIScreenType;

constexpr int kSecond = 60;  // frames

// The line-up as the weapon screen's Next opens it in a team deathmatch.
class LineUpTest : public MenuSceneTest {
 protected:
  // The mode outlives the test's world, so leaving it on would send later tests in the same
  // process down the team deathmatch route.
  void TearDown() override { GameConfiguration::isTDMMode() = false; }

  // The mode must be on before Next is pressed, as it is what makes that button lead to the
  // line-up.
  void OpenLineUp() {
    LoadMenu();
    GameConfiguration::isTDMMode() = true;
    manager->GoToScreen(Weapon_Selection);
    SettleFades();
    Press(Weapon_Selection, "Area/btn_Next");
    lineUp = world.FindComponent<game::TDMTeams>(true);
    ASSERT_NE(lineUp, nullptr);
  }

  // Counts the slots whose node is active, that is, the members on show. Slots not yet filled are
  // in the list too, but inactive.
  static int Shown(const std::vector<engine::Handle<game::MemberItem>>& slots) {
    return static_cast<int>(std::count_if(
        slots.begin(), slots.end(), [](const auto& slot) { return slot->node().activeSelf(); }));
  }

  bool CountdownShown() const { return lineUp->txt_Dtails->node().activeSelf(); }

  // Steps until the countdown appears (at most 15 s); returns the frames it took.
  int StepUntilCountdown() {
    // Looks before it steps, so a countdown already on show gives 0. On running out of frames it
    // adds a failure and returns -1, as an ASSERT cannot be used in a function that returns a
    // value.
    for (int frame = 0; frame < 15 * kSecond; ++frame) {
      if (CountdownShown()) {
        return frame;
      }
      StepFrames(1);
    }
    ADD_FAILURE() << "the countdown never started";
    return -1;
  }

  game::TDMTeams* lineUp = nullptr;
};

TEST_F(LineUpTest, TheTeamsFillWithThePlayerFirstUniqueNamesAndFlagsOfTheAtlas) {
  store->SetString(GameConfiguration::gamePlayerNameKey, "Ace");
  OpenLineUp();
  // 58 frames and then 3 more stand either side of the 60 that make a second.
  StepFrames(kSecond - 2);
  EXPECT_EQ(Shown(lineUp->teamA), 0) << "must not show a member before 1 s";
  StepFrames(3);
  EXPECT_EQ(Shown(lineUp->teamA), 1);
  EXPECT_EQ(lineUp->teamA[0]->name->text, "Ace");
  EXPECT_FALSE(lineUp->btn_Start->node().activeSelf());

  StepUntilCountdown();
  EXPECT_EQ(Active(), TDMTeams);
  StepFrames(3 * kSecond);  // the opponents have had time to fill too
  const content::TeamsData& teams = content::TheTeams();
  for (const auto* side : {&lineUp->teamAData, &lineUp->teamBData}) {
    // A new set for each side: names must differ within a team, and nothing is claimed about the
    // same name in both.
    std::set<std::string> names;
    for (const TDMMemberStats& member : **side) {
      EXPECT_TRUE(names.insert(member.name).second) << member.name << " twice";
      EXPECT_NE(std::find(teams.flags.begin(), teams.flags.end(), member.flag), teams.flags.end())
          << member.flag;
    }
  }
  EXPECT_EQ(lineUp->teamAData->size(), 5u);
  EXPECT_EQ((*lineUp->teamAData)[0].name, "Ace");
  EXPECT_EQ(lineUp->teamB[0]->name->text, (*lineUp->teamBData)[0].name);
  EXPECT_FALSE(lineUp->teamA[1]->flag->sprite.empty()) << "the flag's picture is shown";
}

// "Match Starts in 5 sec..." from the fifth member, one second a step down to 0, and the match
// loading with both teams handed over six seconds after the countdown began.
TEST_F(LineUpTest, TheCountdownStartsTheMatchWithTheTeamsHandedOver) {
  OpenLineUp();
  StepUntilCountdown();
  EXPECT_EQ(Shown(lineUp->teamA), 5);
  EXPECT_TRUE(lineUp->btn_Start->node().activeSelf());
  // Five steps of 60 frames and a last one of 57 come to 357, just short of the 360 that make six
  // seconds. The four frames after the loop pass that mark, so the start is pinned to within a few
  // frames.
  for (int left = 5; left >= 0; --left) {
    EXPECT_EQ(lineUp->txt_Dtails->text, "Match Starts in " + std::to_string(left) + " sec...");
    StepFrames(left > 0 ? kSecond : kSecond - 3);
  }
  EXPECT_FALSE(GameConfiguration::teamAData() == lineUp->teamAData)
      << "must not start before the 0 has been shown a second";
  StepFrames(4);
  EXPECT_EQ(GameConfiguration::teamAData(), lineUp->teamAData);
  EXPECT_EQ(GameConfiguration::teamBData(), lineUp->teamBData);
  // A copy is taken because the line-up goes away with the menu when the gameplay scene loads, and
  // the last check needs the team after that.
  const std::vector<TDMMemberStats> teamA = *lineUp->teamAData;
  ASSERT_EQ(teamA.size(), 5u);
  auto* loading = world.FindComponent<game::UILoading>(true);
  ASSERT_NE(loading, nullptr);
  EXPECT_TRUE(loading->IsScheduled("LoadScene"));

  // The gameplay scene comes a second later and plays the match of that line-up.
  StepFrames(kSecond + 5);
  auto* controller = game::GameController::Find(world);
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(*controller->teamAData, teamA);
}

TEST_F(LineUpTest, StartWhileTheOpponentsFillStartsWithThoseShownAndNoMore) {
  OpenLineUp();
  StepUntilCountdown();
  // Taken right before the start: the number handed over, and the number still shown later, must
  // both equal it.
  const int opponentsShown = Shown(lineUp->teamB);
  ASSERT_LT(opponentsShown, 5) << "the seed filled the opponents early; pick another";
  lineUp->btn_Start->onClick.Invoke();
  EXPECT_EQ(static_cast<int>(GameConfiguration::teamBData()->size()), opponentsShown);
  // Five frames short of a second, while the line-up still exists to be read. A member joining
  // late would appear in this time.
  StepFrames(kSecond - 5);  // until the load takes the menu away
  EXPECT_EQ(Shown(lineUp->teamB), opponentsShown) << "no one joins after the start";
  EXPECT_EQ(static_cast<int>(lineUp->teamBData->size()), opponentsShown);
}

TEST_F(LineUpTest, ACountdownOfZeroShowsZeroAndStartsOneSecondLater) {
  OpenLineUp();
  lineUp->timer = 0;  // read when the countdown begins
  StepUntilCountdown();
  EXPECT_EQ(lineUp->txt_Dtails->text, "Match Starts in 0 sec...");
  // As above, 57 frames and then 4 stand either side of one second.
  StepFrames(kSecond - 3);
  EXPECT_FALSE(GameConfiguration::teamAData() == lineUp->teamAData) << "must not start before 1 s";
  StepFrames(4);
  EXPECT_EQ(GameConfiguration::teamAData(), lineUp->teamAData);
}

TEST_F(LineUpTest, WithSevenSlotsTheCountdownStartsOnceAtTheFifthMember) {
  OpenLineUp();
  // Two more slots make seven. They start inactive like the others, so Shown counts them only once
  // a member has joined.
  for (int extra = 0; extra < 2; ++extra) {
    engine::World::BuildScope scope(world);
    engine::Node& node = world.CreateNode("Extra", lineUp->teamA[0]->node().parent());
    lineUp->teamA.emplace_back(&node.AddComponent<game::MemberItem>());
    node.SetActive(false);
  }
  // Called after the slots are added, so that the filling takes in all seven.
  lineUp->Init();
  StepUntilCountdown();
  EXPECT_EQ(Shown(lineUp->teamA), 5);
  // 270 frames is 4.5 s: the text turned to 1 at 240 and would turn to 0 at 300, so it is read
  // halfway. A countdown begun again by the sixth or seventh member would show a higher number
  // here.
  StepFrames(4 * kSecond + 30);  // every member of seven has joined, the countdown at 1
  EXPECT_EQ(Shown(lineUp->teamA), 7);
  EXPECT_EQ(lineUp->txt_Dtails->text, "Match Starts in 1 sec...");
}

}  // namespace
