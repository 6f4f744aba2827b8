#include <cmath>
#include <utility>
#include <vector>

#include "NpcScenario.h"

#include "engine/audio/AudioBackend.h"
#include "kit/npc/NPCAttack.h"
#include "kit/npc/WaypointGroup.h"

namespace npc_test {
namespace {

using game::AIMode;

// Open ground east of the wall: a soldier at z = 4 facing the player 26 m south of it.
constexpr Vector3 kSoldierAt{6.0f, 0.0f, 4.0f};
constexpr Vector3 kPlayerAt{6.0f, 0.0f, -22.0f};

class CombatTest : public NpcScenario {
 protected:
  void SetUp() override {
    NpcScenario::SetUp();
    BuildStage("test-yard", kPlayerAt, 0.0f);
  }

  // Records the scaled time of every shot of the soldier's attack.
  void RecordShots(game::AI& soldier) {
    soldier.GetComponent<kit::NPCAttack>()->onShot.AddListener(
        [this](Vector3, Vector3) { shots.push_back(world.clock().time()); });
  }
  // The first shot of each burst: shots of a burst follow each other within its fire rate.
  std::vector<double> BurstStarts(float fireRate) const {
    std::vector<double> starts;
    for (size_t i = 0; i < shots.size(); ++i) {
      if (i == 0 || shots[i] - shots[i - 1] > fireRate * 1.5) {
        starts.push_back(shots[i]);
      }
    }
    return starts;
  }
  // Degrees between the soldier's facing and the player, level.
  float AngleToPlayer(const game::AI& soldier) const {
    Vector3 toPlayer = PlayerAt() - Where(soldier);
    toPlayer.y = 0.0f;
    return engine::Angle(toPlayer, soldier.node().transform().forward());
  }

  std::vector<double> shots;
};

TEST_F(CombatTest, ChasesIntoShootingRangeThenStandsAndFires) {
  game::AI& soldier = Watcher(kSoldierAt, 180.0f);
  RecordShots(soldier);
  ASSERT_TRUE(StepUntil(3.0, [&] { return soldier.mode() == AIMode::Attack; }));
  EXPECT_TRUE(shots.empty()) << "too far to shoot yet";

  float fastest = 0.0f;
  ASSERT_TRUE(StepUntil(10.0, [&] {
    fastest = std::max(fastest, glm::length(soldier.agent->velocity()));
    return !shots.empty();
  }));
  EXPECT_GT(fastest, soldier.walkSpeed) << "it ran";
  const float firedFrom = engine::Distance(Where(soldier), PlayerAt());
  EXPECT_LT(firedFrom, soldier.shootRange);
  EXPECT_GT(firedFrom, soldier.shootRange - 3.0f) << "it stopped once in range";
  EXPECT_LT(AngleToPlayer(soldier), soldier.shootAngle + 0.5f);

  const Vector3 stood = Where(soldier);
  StepSeconds(2.0);
  EXPECT_LT(engine::Distance(Where(soldier), stood), 0.3f) << "stands while it shoots";
}

TEST_F(CombatTest, BurstsAreSpacedByWindUpRecoveryTickAndWindUp) {
  // Already in range and facing the player, so only the shot cycle sets the pace.
  game::AI& soldier = Watcher({6.0f, 0.0f, -12.0f}, 180.0f);
  RecordShots(soldier);
  StepSeconds(12.0);
  const float fireRate = soldier.GetComponent<kit::NPCAttack>()->fireRate;
  const std::vector<double> starts = BurstStarts(fireRate);
  ASSERT_GE(starts.size(), 5u);
  const double least = soldier.delayShootTime + soldier.shotDuration +
                       soldier.difficulty.lookInterval + soldier.delayShootTime;
  // From the second burst on: right after the first shot of its life the tick comes a frame
  // later (the every-frame pacing of a first engagement).
  EXPECT_LT(starts[1] - starts[0], least);
  for (size_t i = 2; i < starts.size(); ++i) {
    const double gap = starts[i] - starts[i - 1];
    EXPECT_GE(gap, least - 1.0 / 60.0) << "burst " << i;
    EXPECT_LE(gap, least + 0.75 + 3.0 / 60.0) << "burst " << i;
  }
}

// Facing 40 degrees away from the player, standing still at a fixed distance from it.
struct RangeCase {
  const char* name;
  float rangeBeyondDistance;  // metres the soldier's shootRange exceeds the distance
  bool fires;
};

void PrintTo(const RangeCase& test, std::ostream* out) {
  *out << test.name;
}

class ShootRangeTest : public CombatTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(ShootRangeTest, TurnsToATargetWithinRangeAndFiresOnlyWhenNearerThanIt) {
  const Vector3 at{6.0f, 0.0f, -12.0f};
  game::AI& soldier = Soldier(at, 220.0f, {}, [&](game::AI& ai) {
    ai.standWatch = true;
    ai.shootRange = engine::Distance(at, kPlayerAt) + GetParam().rangeBeyondDistance;
  });
  RecordShots(soldier);
  StepSeconds(4.0);
  EXPECT_EQ(!shots.empty(), GetParam().fires);
  EXPECT_LT(AngleToPlayer(soldier), soldier.shootAngle) << "it turned to face";
}

INSTANTIATE_TEST_SUITE_P(Ranges, ShootRangeTest,
                         ::testing::Values(RangeCase{"exactly", 0.0f, false},
                                           RangeCase{"inside", 0.5f, true}));

TEST_F(CombatTest, ALostTargetIsChasedForTheAlertThenForgotten) {
  game::AI& soldier = Watcher({-10.0f, 0.0f, 4.0f}, 180.0f);
  rig.player->transform().SetPosition({-10.0f, 0.0f, -16.0f});  // through the doorway
  ASSERT_TRUE(StepUntil(3.0, [&] { return soldier.mode() == AIMode::Attack; }));
  ASSERT_TRUE(StepUntil(2.0, [&] { return soldier.targetVisible; }));

  // Out of sight behind the wall; the soldier is slowed to a crawl so it cannot come round
  // and see the player again.
  soldier.runSpeed = 0.05f;
  rig.player->transform().SetPosition({-18.0f, 0.0f, -16.0f});
  ASSERT_TRUE(StepUntil(1.0, [&] { return !soldier.targetVisible; }));
  const float lost = world.clock().time();
  StepSeconds(4.0);
  EXPECT_EQ(soldier.mode(), AIMode::Attack) << "still searching";
  EXPECT_LT(engine::Distance(soldier.agent->destination(), PlayerAt()), 1.0f)
      << "heading for where the player is now";

  ASSERT_TRUE(StepUntil(4.0, [&] { return soldier.mode() == AIMode::StandWatch; }));
  EXPECT_GE(world.clock().time(), lost + 5.5f);
  EXPECT_LE(world.clock().time(), lost + 6.0f + soldier.difficulty.lookInterval + 0.1f);
  EXPECT_FALSE(soldier.target);
  EXPECT_FALSE(soldier.heardPlayer);
  EXPECT_TRUE(Logged(soldier, AIMode::StandWatch, "engagement over"));
}

TEST_F(CombatTest, AHunterNeverGivesUpOnThePlayer) {
  game::AI& hunter = Soldier({-10.0f, 0.0f, 20.0f}, 0.0f, {.activeOnStart = false});
  hunter.SetMyReady(nullptr, false, true, true, false, 100.0f, 5.0f);
  StepSeconds(0.5);
  EXPECT_EQ(hunter.mode(), AIMode::Hunt);
  EXPECT_EQ(hunter.factionNum, 2);
  EXPECT_FLOAT_EQ(hunter.attackRangeAmt, 2048.0f);
  EXPECT_TRUE(Logged(hunter, AIMode::Hunt, "hunts the player"));
  const float start = engine::Distance(Where(hunter), PlayerAt());
  StepSeconds(6.0);
  EXPECT_EQ(hunter.mode(), AIMode::Hunt);
  EXPECT_TRUE(hunter.TargetIsPlayer());
  EXPECT_LT(engine::Distance(Where(hunter), PlayerAt()), start - 15.0f) << "ran at the player";
}

// The level's difficulty: shots just after spotting spread wide and tighten as the soldier
// settles; a moving target spreads them again.
TEST_F(CombatTest, AimIsLooseRightAfterSpottingAndAtAMovingTarget) {
  game::AI& soldier = Watcher({6.0f, 0.0f, -12.0f}, 180.0f);
  auto& attack = *soldier.GetComponent<kit::NPCAttack>();
  std::vector<std::pair<double, float>> aims;  // time and aim error of each shot
  attack.onShot.AddListener(
      [&](Vector3, Vector3) { aims.emplace_back(world.clock().time(), attack.inaccuracy); });
  const game::NpcDifficulty& aim = soldier.difficulty;
  ASSERT_GT(aim.firstShotsInaccuracy, 1.5f);
  ASSERT_TRUE(StepUntil(4.0, [&] { return !aims.empty(); }));
  EXPECT_GT(aims.front().second, aim.inaccuracy * (1.0f + (aim.firstShotsInaccuracy - 1.0f) / 2.0f))
      << "the first shots go wide";

  StepSeconds(aim.settleSeconds + 2.0);
  EXPECT_NEAR(aims.back().second, aim.inaccuracy, 1e-4f) << "settled on a still target";

  // Now the player strafes back and forth at 4 m/s.
  const size_t still = aims.size();
  for (int frame = 0; frame < 240; ++frame) {
    const float x = 6.0f + 2.0f * std::sin(frame / 60.0f * 2.0f);
    rig.player->transform().SetPosition({x, 0.0f, kPlayerAt.z});
    StepFrames(1);
  }
  ASSERT_GT(aims.size(), still + 2);
  EXPECT_GT(aims.back().second, aim.inaccuracy + aim.movingTargetInaccuracy * 0.5f);
}

TEST_F(CombatTest, ShoutsOnceAnEngagementAndTauntsOnlyAfterIt) {
  game::AI& soldier = Soldier({6.0f, 0.0f, -12.0f}, 180.0f, {}, [](game::AI& ai) {
    ai.standWatch = true;
    ai.tauntChance = 1.0f;
  });
  auto& audio = static_cast<engine::NullAudioBackend&>(engine::AudioBackend::Of(world));
  ASSERT_TRUE(StepUntil(3.0, [&] { return soldier.mode() == AIMode::Attack; }));
  StepSeconds(5.0);
  EXPECT_EQ(audio.CountPlayed("voice_enemy_spotted_1"), 1u);
  const size_t taunts =
      audio.CountPlayed("voice_take_that_1") + audio.CountPlayed("voice_cover_me_1");
  EXPECT_GE(taunts, 1u);
  EXPECT_LE(taunts, 3u) << "at most one per tauntDelay of 2 s";
  double shout = -1.0;
  double firstTaunt = -1.0;
  for (const engine::PlayedSound& sound : audio.played()) {
    if (sound.clip == "voice_enemy_spotted_1") {
      shout = sound.time;
    } else if (firstTaunt < 0.0 &&
               (sound.clip == "voice_take_that_1" || sound.clip == "voice_cover_me_1")) {
      firstTaunt = sound.time;
    }
  }
  EXPECT_GT(firstTaunt, shout + 1.9);
}

TEST_F(CombatTest, ADisabledSoldierStopsWalkingAndCanMoveAgainWhenEnabled) {
  game::AI& soldier = Watcher(kSoldierAt, 180.0f);
  ASSERT_TRUE(StepUntil(3.0, [&] { return soldier.mode() == AIMode::Attack; }));
  StepSeconds(1.0);  // running at the player
  soldier.SetEnabled(false);
  StepSeconds(0.5);
  const Vector3 stopped = Where(soldier);
  StepSeconds(1.0);
  EXPECT_LT(engine::Distance(Where(soldier), stopped), 0.05f) << "no routine drives it now";
  EXPECT_EQ(soldier.mode(), AIMode::Idle);

  soldier.SetEnabled(true);
  EXPECT_TRUE(soldier.attackFinished) << "a shot cut short must not freeze it";
  ASSERT_TRUE(StepUntil(4.0, [&] { return soldier.mode() == AIMode::Attack; }));
  StepSeconds(1.0);
  EXPECT_GT(engine::Distance(Where(soldier), stopped), 1.0f);
}

}  // namespace
}  // namespace npc_test
