/*
 * Plays a five-a-side team deathmatch in a real gameplay scene and checks the spawning, scores,
 * records, kill feed, respawn, clock and results. StartMatch draws the teams and loads the scene;
 * the first test watches the members arrive, and the other scene tests wait until they stand.
 * Damage then goes in through Hit, Kill or the player's ApplyDamage, and the outcome is read back
 * from the controller and the store. A killed NPC's slot gets a new body, so a reference to a
 * member is good only until that member dies. The clock's text is checked at the end without a
 * scene.
 */
#include <algorithm>
#include <set>
#include <string>

#include "content/mission/MissionFixture.h"
#include "content/ui/IconSet.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/mission/EnemyDeathWeapon.h"
#include "game/mission/TDMTimeHandlerScript.h"
#include "game/teamdeathmatch/KillInfoItem.h"
#include "game/teamdeathmatch/TDMCompleteScreen.h"
#include "game/teamdeathmatch/UITDMMemberStats.h"
#include "kit/npc/NPCAttack.h"
#include "kit/weapons/PlayerWeapons.h"
#include "kit/weapons/WeaponBehavior.h"

namespace mission_test {
namespace {

using game::GameConfiguration;

// Scenes step at 60 Hz, so a time in seconds times this is a frame count: 2 * kSeconds is 120
// frames.
constexpr int kSeconds = 60;  // frames

// A team deathmatch in a real gameplay scene.
class MatchTest : public MissionTest {
 protected:
  // Until every member stands: the last opponent comes 5.5 s after the start.
  void StartMatchAndWaitForTeams(int environment = 1) {
    StartMatch(environment);
    // 360 frames leave half a second of margin after the last arrival at 5.5 s, or frame 330.
    StepFrames(6 * kSeconds);
  }

  // The slot must already hold a spawned body with an AI, and `at` throws for an id outside the
  // team. Look the member up again after a kill, because the slot then holds another body.
  game::AI& Member(const std::vector<engine::Handle<engine::Node>>& team, int id) const {
    return *team.at(id)->GetComponent<game::AI>();
  }

  // Damages the body's CharacterDamage directly and not through one of its parts, so this never
  // makes a head shot; the fixture's Kill does that. Members have 100 hit points, so the 1000 used
  // below kills in one call. The attacker decides who is credited, and null means nobody.
  static void Hit(game::AI& victim, float amount, engine::Node* attacker, bool fromPlayer) {
    kit::DamageInfo shot;
    shot.amount = amount;
    shot.fromPlayer = fromPlayer;
    shot.attacker = attacker;
    // The shot comes from two units beside the victim wherever the attacker really stands, so the
    // result does not depend on where the fighters have walked.
    shot.attackerPosition = victim.node().transform().position() + engine::Vector3(0, 0, 2);
    victim.node().GetComponent<kit::CharacterDamage>()->ApplyDamage(shot);
  }

  // With an empty list of points this is false, so a scene without start points fails the check
  // instead of passing it.
  bool AtOneOf(const engine::Node& body, const std::vector<engine::Handle<engine::Node>>& points,
               float tolerance = 0.5f) const {
    return std::any_of(points.begin(), points.end(), [&](const engine::Handle<engine::Node>& p) {
      return engine::Distance(p->transform().position(), body.transform().position()) < tolerance;
    });
  }

  // The feed's entries as shown, top down: "killer>victim".
  std::vector<std::string> FeedShown() const {
    std::vector<std::string> shown;
    const engine::Node& feed = *controller->pnl_KillInfoShowcase;
    for (size_t index = 0; index < feed.ChildCount(); ++index) {
      auto* entry = feed.Child(index).GetComponent<game::KillInfoItem>();
      // An entry counts only while its panel is active, so one that has timed out is left out even
      // if its node still hangs in the feed.
      if (entry != nullptr && entry->pnl_Item->activeSelf()) {
        shown.push_back(entry->txt_NameKiller->text + ">" + entry->txt_NameKilled->text);
      }
    }
    return shown;
  }

  // Counts the drops in the whole world, so tests compare it with a count taken before the kill.
  size_t Pickups() const { return world.FindComponents<game::EnemyDeathWeapon>().size(); }

  game::TDMTimeHandlerScript& Clock() const {
    return *world.FindComponent<game::TDMTimeHandlerScript>();
  }

  // These refer to the controller's own records and not to copies, so each call reads the current
  // kills and deaths. The index is the member's slot in ref_TeamA or ref_TeamB.
  const std::vector<game::TDMMemberStats>& A() const { return *controller->teamAData; }
  const std::vector<game::TDMMemberStats>& B() const { return *controller->teamBData; }
};

TEST_F(MatchTest, BothTeamsSpawnFromTheHandOverAtTheirOwnPointsOneAfterAnother) {
  StartMatch();
  EXPECT_EQ(A(), *GameConfiguration::teamAData()) << "the line-up reaches the match";
  // The player at 0.5 s, the companions every 0.5 s, the opponents from 3.5 s.
  StepFrames(29);
  EXPECT_FALSE(controller->ref_TeamA[0]) << "must not place the player yet";
  StepFrames(2);
  EXPECT_EQ(controller->ref_TeamA[0].Get(), controller->player.Get());
  EXPECT_TRUE(AtOneOf(*controller->player, controller->lvl_StartPositions));
  EXPECT_TRUE(Player().invulnerable);
  // 176 frames more make 208, two short of the first opponent's 3.5 s at frame 210; the four after
  // the check reach 212.
  StepFrames(int(3.0 * kSeconds) - 4);
  EXPECT_FALSE(controller->ref_TeamB[0]) << "must not spawn an opponent before 3.5 s";
  StepFrames(4);
  EXPECT_TRUE(controller->ref_TeamB[0]);
  EXPECT_FALSE(Player().invulnerable) << "2 s after the placement";
  // 130 frames more reach frame 342, or 5.7 s, just past the last opponent at 5.5 s.
  StepFrames(2 * kSeconds + 10);

  // Slot 0 of team A is the player, so the companions are 1 to 4, while team B has NPCs in slots 0
  // to 4.
  for (int id = 1; id < 5; ++id) {
    game::AI& mate = Member(controller->ref_TeamA, id);
    EXPECT_TRUE(mate.isPlayerCampanion);
    EXPECT_EQ(mate.node().name(), A()[id].name);
    // The attack's ID must equal the slot, which is also the index of the member's record.
    EXPECT_EQ(mate.NPCAttackComponent->GetID(), id);
  }
  for (int id = 0; id < 5; ++id) {
    game::AI& opponent = Member(controller->ref_TeamB, id);
    EXPECT_FALSE(opponent.isPlayerCampanion);
    EXPECT_TRUE(opponent.enabled());
    EXPECT_EQ(opponent.node().name(), B()[id].name);
    EXPECT_EQ(opponent.NPCAttackComponent->GetID(), id);
    EXPECT_EQ(opponent.NPCAttackComponent->damage, 6.0f);
  }
  EXPECT_TRUE(Shown(controller->txt_TeamAscore));
  EXPECT_FALSE(Shown(controller->txt_Enemies)) << "a career's counter";
}

TEST_F(MatchTest, AKillByThePlayerScoresOnceCreditsBothAndBringsTheVictimBack) {
  StartMatchAndWaitForTeams();
  const int kills = Stored(GameConfiguration::gameKillsKey);
  const size_t pickups = Pickups();
  // Kept only to compare addresses with the new body. It is not dereferenced after the kill, when
  // the old body may be gone.
  engine::Node* oldBody = controller->ref_TeamB[2].Get();
  // Scoring, crediting and replacing all happen inside this call: no frame is stepped before the
  // checks, so the replacement has had no time to walk away from its spawn point.
  Hit(Member(controller->ref_TeamB, 2), 1000.0f, controller->player.Get(), true);

  EXPECT_EQ(controller->teamATDMScore, 1);
  EXPECT_EQ(controller->teamBTDMScore, 0);
  EXPECT_EQ(controller->txt_TeamAscore->text, "1");
  EXPECT_EQ(A()[0].kills, 1);
  EXPECT_EQ(B()[2].deaths, 1);
  EXPECT_EQ(Stored(GameConfiguration::gameKillsKey), kills + 1);
  EXPECT_EQ(Pickups(), pickups + 1);
  ASSERT_NE(controller->ref_TeamB[2].Get(), oldBody);
  engine::Node& replacement = *controller->ref_TeamB[2];
  EXPECT_EQ(replacement.name(), B()[2].name);
  EXPECT_TRUE(AtOneOf(replacement, controller->tdmEnemyTeamPoints));
  EXPECT_EQ(FeedShown(), std::vector<std::string>{"Player>" + B()[2].name});
}

TEST_F(MatchTest, ACompanionsKillScoresForItsTeamWithoutTheStoredKillsOrAPickup) {
  StartMatchAndWaitForTeams();
  const int kills = Stored(GameConfiguration::gameKillsKey);
  const size_t pickups = Pickups();
  game::AI& mate = Member(controller->ref_TeamA, 3);
  // The same deadly hit as the player's, but with a companion as attacker and fromPlayer false.
  // The team's score and the companion's record go up, while the stored kill total and the pickup
  // are kept for the player's own kills.
  Hit(Member(controller->ref_TeamB, 1), 1000.0f, &mate.node(), false);

  EXPECT_EQ(controller->teamATDMScore, 1);
  EXPECT_EQ(A()[3].kills, 1);
  EXPECT_EQ(A()[0].kills, 0);
  EXPECT_EQ(B()[1].deaths, 1);
  EXPECT_EQ(Stored(GameConfiguration::gameKillsKey), kills);
  EXPECT_EQ(Pickups(), pickups);
  EXPECT_EQ(FeedShown(), std::vector<std::string>{A()[3].name + ">" + B()[1].name});
}

TEST_F(MatchTest, AnOpponentsKillOfACompanionScoresForTeamBAndTheCompanionComesBackOnItsSide) {
  StartMatchAndWaitForTeams();
  game::AI& opponent = Member(controller->ref_TeamB, 4);
  engine::Node* oldBody = controller->ref_TeamA[2].Get();
  Hit(Member(controller->ref_TeamA, 2), 1000.0f, &opponent.node(), false);

  EXPECT_EQ(controller->teamBTDMScore, 1);
  EXPECT_EQ(controller->txt_TeamBscore->text, "1");
  EXPECT_EQ(B()[4].kills, 1);
  EXPECT_EQ(A()[2].deaths, 1);
  ASSERT_NE(controller->ref_TeamA[2].Get(), oldBody);
  EXPECT_TRUE(AtOneOf(*controller->ref_TeamA[2], controller->tdmPlayerTeamPoints));
  EXPECT_TRUE(Member(controller->ref_TeamA, 2).isPlayerCampanion);
  // The killer's side keeps its five slots; only the victim's slot is filled anew.
  EXPECT_EQ(controller->ref_TeamB.size(), 5u);
  EXPECT_EQ(FeedShown(), std::vector<std::string>{B()[4].name + ">" + A()[2].name});
}

// A death with no fighter of the other side behind it scores nothing and shows nothing, but
// the member still comes back on its own side. A side's own shots never hurt it at all.
TEST_F(MatchTest, ADeathWithNoKillerOfTheOtherSideIsNotScoredButReplaced) {
  StartMatchAndWaitForTeams();
  // Both rounds run in one match, so the total score must still be zero after the second.
  for (const bool victimIsCompanion : {false, true}) {
    SCOPED_TRACE(victimIsCompanion ? "companion" : "opponent");
    auto& team = victimIsCompanion ? controller->ref_TeamA : controller->ref_TeamB;
    engine::Node* oldBody = team[1].Get();
    // Member 2 shoots member 1 of the same side. The body must stay the same and keep its full 100
    // hit points, although the amount would kill it ten times over.
    Hit(Member(team, 1), 1000.0f, team[2].Get(), false);
    EXPECT_EQ(team[1].Get(), oldBody) << "a friend's shot is no hit";
    EXPECT_EQ(team[1]->GetComponent<kit::CharacterDamage>()->hitPoints, 100.0f);
    // With no attacker the damage does go through and the member dies, which separates a death
    // without a killer from a shot that is ignored.
    Hit(Member(team, 1), 1000.0f, nullptr, false);
    EXPECT_EQ(controller->teamATDMScore + controller->teamBTDMScore, 0);
    ASSERT_NE(team[1].Get(), oldBody);
    EXPECT_EQ(Member(team, 1).isPlayerCampanion, victimIsCompanion);
    StepFrames(1);
  }
  // Adds up the kills and deaths of a whole team, so that a credit given to the wrong member would
  // show as well.
  const auto records = [](const std::vector<game::TDMMemberStats>& team) {
    int sum = 0;
    for (const game::TDMMemberStats& member : team) {
      sum += member.kills + member.deaths;
    }
    return sum;
  };
  EXPECT_EQ(records(A()) + records(B()), 0);
  EXPECT_TRUE(FeedShown().empty());
}

TEST_F(MatchTest, TheFeedShowsTheNewestOnTopAndEachEntryHidesAfterThreeSeconds) {
  StartMatchAndWaitForTeams();
  Hit(Member(controller->ref_TeamB, 0), 1000.0f, controller->player.Get(), true);
  StepFrames(kSeconds);
  Hit(Member(controller->ref_TeamB, 1), 1000.0f, controller->player.Get(), true);
  // The extra parentheses keep the comma between the braces from splitting the macro's arguments.
  EXPECT_EQ(FeedShown(),
            (std::vector<std::string>{"Player>" + B()[1].name, "Player>" + B()[0].name}));
  // Counted from the first kill this is frame 60 + 118 = 178, two short of its 3 s. Four more make
  // 182 and hide it, and another 60 make 242, past the second entry's end at 240.
  StepFrames(2 * kSeconds - 2);
  EXPECT_EQ(FeedShown().size(), 2u) << "must not hide the first before 3 s";
  StepFrames(4);
  EXPECT_EQ(FeedShown(), std::vector<std::string>{"Player>" + B()[1].name});
  StepFrames(kSeconds);
  EXPECT_TRUE(FeedShown().empty());
}

// Each entry shows what made the kill: the player's weapon in hand, an NPC's rifle, or the
// head-shot icon for a kill through the head.
TEST_F(MatchTest, TheFeedShowsTheWeaponOrTheHeadShotOfEachKill) {
  StartMatchAndWaitForTeams();
  // Child 0 is the top of the feed and therefore the latest kill, so this must be read right after
  // each hit.
  const auto newestIcon = [this] {
    return controller->pnl_KillInfoShowcase->Child(0)
        .GetComponent<game::KillInfoItem>()
        ->img_Weapon->sprite.pixels;
  };
  const auto icon = [](const char* name) { return content::IconSet::Shared().Get(name).pixels; };
  Hit(Member(controller->ref_TeamB, 0), 1000.0f, controller->player.Get(), true);
  EXPECT_EQ(newestIcon(),
            icon(controller->playerWeaponIcons.at(Player().playerWeapons->currentWeapon).c_str()));
  Hit(Member(controller->ref_TeamB, 1), 1000.0f, controller->ref_TeamA[1].Get(), false);
  EXPECT_EQ(newestIcon(), icon("weapon_rifle"));
  // Kill hits a part that has a head-shot sound, whereas Hit bypasses the parts. That is why only
  // this kill gets the skull, whatever weapon is in hand.
  Kill(Member(controller->ref_TeamB, 2), true);
  EXPECT_EQ(newestIcon(), icon("skull"));
  EXPECT_EQ(controller->teamATDMScore, 3);
}

TEST_F(MatchTest, TheThirdKillByTeamAPlaysOneEnemyDownClip) {
  StartMatchAndWaitForTeams();
  for (int kill = 0; kill < 3; ++kill) {
    // Checked before each kill, so the clip must not be scheduled after none, one or two kills.
    // The third schedules it and sets the counter back to 0.
    EXPECT_FALSE(controller->IsScheduled("PlaySoundOnEnemyDeath"));
    Hit(Member(controller->ref_TeamB, kill), 1000.0f, controller->player.Get(), true);
  }
  EXPECT_TRUE(controller->IsScheduled("PlaySoundOnEnemyDeath"));
  EXPECT_EQ(controller->countForDeathSounds, 0);
  Hit(Member(controller->ref_TeamA, 1), 1000.0f, controller->ref_TeamB[0].Get(), false);
  EXPECT_EQ(controller->countForDeathSounds, 0) << "team B's kills never count";
}

// The kill goes to the opponent that fired; the player comes back at a start point two seconds
// later, whole, with the equipped weapon in hand, and cannot be hurt for two more seconds.
TEST_F(MatchTest, ThePlayersDeathIsCreditedToItsKillerAndThePlayerRespawnsProtected) {
  // Stored before the match is loaded, so that this weapon is the equipped one from the start and
  // can be expected again after the respawn.
  store->SetInt(GameConfiguration::gameSelectedWeapon, 1);
  StartMatchAndWaitForTeams();
  kit::PlayerWeapons& weapons = *Player().playerWeapons;
  engine::Node& shooter = *controller->ref_TeamB[3];
  Player().ApplyDamage(1000.0f, shooter.transform().position(), &shooter);
  ASSERT_TRUE(Player().IsDead());

  EXPECT_EQ(controller->teamBTDMScore, 1);
  EXPECT_EQ(A()[0].deaths, 1);
  EXPECT_EQ(B()[3].kills, 1);
  EXPECT_EQ(FeedShown(), std::vector<std::string>{B()[3].name + ">Player"});

  // 117 frames after the death are just short of the 2 s at frame 120, and six more make 123.
  StepFrames(2 * kSeconds - 3);
  EXPECT_TRUE(Player().IsDead()) << "must not respawn before the fade ends";
  StepFrames(6);
  EXPECT_EQ(Player().hitPoints, 100.0f);
  EXPECT_TRUE(AtOneOf(*controller->player, controller->lvl_StartPositions));
  EXPECT_EQ(weapons.currentWeapon, 1);
  EXPECT_TRUE(weapons.WeaponByNumber(2)->haveWeapon);
  Player().ApplyDamage(30.0f, shooter.transform().position(), &shooter);
  EXPECT_EQ(Player().hitPoints, 100.0f) << "protected for 2 s";
  // 122 further frames outlast the protection. The same 30 points of damage that just left 100 now
  // leave 70.
  StepFrames(2 * kSeconds + 2);
  Player().ApplyDamage(30.0f, shooter.transform().position(), &shooter);
  EXPECT_EQ(Player().hitPoints, 70.0f);
}

TEST_F(MatchTest, AnOpponentNextToThePlayerTargetsThePlayer) {
  StartMatchAndWaitForTeams();
  game::AI& opponent = Member(controller->ref_TeamB, 0);
  // One unit away makes the player the nearest target, and no frame is stepped before the query,
  // so nobody can move in between. The player must count among the targets together with the
  // companions.
  opponent.node().transform().SetPosition(controller->player->transform().position() +
                                          engine::Vector3(1, 0, 0));
  EXPECT_EQ(controller->GetNearestTargetCampanion(opponent.node()), controller->player.Get());
  game::AI& mate = Member(controller->ref_TeamA, 1);
  // Which opponent is nearest depends on where the teams have walked, so only the existence of a
  // target is checked.
  EXPECT_EQ(controller->GetNearestTargetEnemy(mate.node()) != nullptr, true);
  EXPECT_EQ(controller->GetFlagSprite(0).texture != nullptr, true) << A()[0].flag;
}

// One way a match can end: the two scores forced on it, the status and words they must give, and
// the cash the player must gain. Status 1 is a win, 0 a defeat and 2 a draw.
struct Ending {
  int teamA;
  int teamB;
  int status;
  const char* words;
  int prize;
};

TEST_F(MatchTest, TheClocksEndShowsTheResultsOnceWithThePrizeOfAWin) {
  for (const Ending& ending : {Ending{7, 5, 1, "VICTORY", 2500}, Ending{5, 7, 0, "DEFEAT", 0},
                               Ending{4, 4, 2, "DRAW", 0}}) {
    SCOPED_TRACE(ending.words);
    StartMatchAndWaitForTeams();
    // Read afresh in each round, because the three matches share one store and the first one's
    // prize is still in it.
    const int cash = Stored(GameConfiguration::gameCashKey);
    controller->teamATDMScore = ending.teamA;
    controller->teamBTDMScore = ending.teamB;
    game::TDMTimeHandlerScript& clock = Clock();
    // Half a second is 30 frames, so the clock still runs after 29 and has ended after 31.
    clock.time = 0.5f;
    StepFrames(29);
    EXPECT_FALSE(clock.timesUp) << "must not end before the time is up";
    EXPECT_FALSE(Shown(controller->screen_TDMCompleted));
    // Capturing starts only now, so the count covers just the two frames in which the time runs
    // out.
    engine::LogCapture log;
    StepFrames(2);
    EXPECT_TRUE(clock.timesUp);
    EXPECT_EQ(log.Count("timesUp "), 1u);
    EXPECT_TRUE(controller->IsMatchOver());
    game::TDMCompleteScreen& screen = *controller->screen_TDMCompleted;
    ASSERT_TRUE(Shown(screen.pnl_Screen));
    EXPECT_EQ(controller->GetMatchStatus(), ending.status);
    EXPECT_EQ(screen.txt_MatchResult->text, ending.words);
    EXPECT_EQ(screen.pnlStatsTeamA->ChildCount(), 5u);
    EXPECT_EQ(screen.pnlStatsTeamB->ChildCount(), 5u);
    auto* first = screen.pnlStatsTeamA->Child(0).GetComponent<game::UITDMMemberStats>();
    EXPECT_EQ(first->txt_name->text, "Player");
    EXPECT_TRUE(first->obj_Marker->activeSelf()) << "the player's own row";
    for (const engine::Handle<engine::Node>& opponent : controller->ref_TeamB) {
      EXPECT_FALSE(opponent->activeSelf());
    }
    // If the ended clock reported again, the tables would be filled a second time and hold more
    // than five rows.
    StepFrames(3 * kSeconds);
    EXPECT_EQ(screen.pnlStatsTeamA->ChildCount(), 5u) << "filled once";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Opened anew from disk, which shows that the prize was written to the file and is not only
    // held in memory.
    auto file = engine::KeyValueStore::Open(folder / "store.db");
    ASSERT_TRUE(file.Ok()) << file.Error();
    EXPECT_EQ(file.Value()->GetInt(GameConfiguration::gameCashKey), cash + ending.prize);
  }
}

TEST_F(MatchTest, TheResultRowsHoldTheRecordsOfTheMatchInLineUpOrder) {
  StartMatchAndWaitForTeams();
  Hit(Member(controller->ref_TeamB, 1), 1000.0f, controller->player.Get(), true);
  Hit(Member(controller->ref_TeamA, 2), 1000.0f, controller->ref_TeamB[4].Get(), false);
  // Ends the match directly instead of waiting for the clock, with one kill and one death on each
  // side.
  controller->TDMCompleted();
  const engine::Node& rowsA = *controller->screen_TDMCompleted->pnlStatsTeamA;
  const engine::Node& rowsB = *controller->screen_TDMCompleted->pnlStatsTeamB;
  // Joins a row as name, kills and deaths: the player with one kill and no death reads "Player 1
  // 0". The row's index is the member's slot.
  const auto row = [](const engine::Node& table, size_t index) {
    auto* stats = table.Child(index).GetComponent<game::UITDMMemberStats>();
    return stats->txt_name->text + " " + stats->txt_Kills->text + " " + stats->txt_Deaths->text;
  };
  EXPECT_EQ(row(rowsA, 0), "Player 1 0");
  EXPECT_EQ(row(rowsA, 2), A()[2].name + " 0 1");
  EXPECT_EQ(row(rowsB, 1), B()[1].name + " 0 1");
  EXPECT_EQ(row(rowsB, 4), B()[4].name + " 1 0");
}

TEST_F(MatchTest, TheClockStandsStillWhileTheGameIsPaused) {
  StartMatchAndWaitForTeams();
  game::TDMTimeHandlerScript& clock = Clock();
  const float before = clock.time;
  // Frames go on at time scale 0 but no game time passes, so the clock must keep exactly the same
  // value.
  engine::Time::SetTimeScale(0.0f);
  StepFrames(kSeconds);
  EXPECT_EQ(clock.time, before);
  // The scale has to go back to 1 for the clock to run again; 60 frames then take off one second,
  // within a tolerance of three frames.
  engine::Time::SetTimeScale(1.0f);
  StepFrames(kSeconds);
  EXPECT_NEAR(clock.time, before - 1.0f, 0.05f);
}

TEST(MatchClockTest, ShowsWholeMinutesAndSecondsLeft) {
  // Part seconds are cut off and never rounded up: 59.999 gives 00:59 and not 01:00, and 0.01
  // already shows 00:00.
  const std::pair<float, const char*> cases[] = {
      {599.5f, "09:59"},  {5.9f, "00:05"},  {299.99f, "04:59"}, {60.0f, "01:00"},
      {59.999f, "00:59"}, {0.01f, "00:00"}, {1200.0f, "20:00"}};
  for (const auto& [seconds, shown] : cases) {
    EXPECT_EQ(game::TDMTimeHandlerScript::FormatTimeLeft(seconds), shown) << seconds;
  }
}

}  // namespace
}  // namespace mission_test
