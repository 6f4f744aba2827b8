#include <numeric>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "game/mission/EnemySpawner.h"
#include "game/mission/MissionUnitFixture.h"

namespace mission_unit_test {
namespace {

using game::GameConfiguration;

struct LevelRow {
  int level;
  int fewestEnemies;
  int mostEnemies;
  int minWave;  // min_offset
  int maxWave;  // max_offset, exclusive
};

class WaveTableTest : public MissionUnitTest, public ::testing::WithParamInterface<LevelRow> {};

// Over many seeds: the count in its range, the waves adding up to it, every wave but the last
// inside the bounds and the last one below the upper bound.
TEST_P(WaveTableTest, EnemyCountAndWavesKeepToTheLevelsBounds) {
  const LevelRow row = GetParam();
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    world.random().Seed(seed);
    game::GameController& controller = Controller();
    controller.lvl_Index = row.level;
    controller.InitLevelTotalEnemiesCount();
    const int count = controller.lvl_totalEnemiesCount;
    const std::vector<int>& waves = controller.list_EnemiesBehaviourWaves;
    SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(count) + " enemies");
    ASSERT_GE(count, row.fewestEnemies);
    ASSERT_LE(count, row.mostEnemies);
    EXPECT_EQ(controller.min_offset, row.minWave);
    EXPECT_EQ(controller.max_offset, row.maxWave);
    ASSERT_FALSE(waves.empty());
    EXPECT_EQ(std::accumulate(waves.begin(), waves.end(), 0), count);
    for (size_t wave = 0; wave + 1 < waves.size(); ++wave) {
      EXPECT_GE(waves[wave], row.minWave);
      EXPECT_LT(waves[wave], row.maxWave);
    }
    EXPECT_GE(waves.back(), 1);
    EXPECT_LT(waves.back(), row.maxWave);
    world.Destroy(controller.node());
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, WaveTableTest,
                         ::testing::Values(LevelRow{1, 2, 4, 2, 4}, LevelRow{2, 3, 5, 2, 4},
                                           LevelRow{9, 10, 12, 2, 4}, LevelRow{10, 11, 13, 4, 8},
                                           LevelRow{16, 16, 19, 4, 8}, LevelRow{24, 24, 27, 4, 8},
                                           LevelRow{25, 25, 25, 4, 8}, LevelRow{30, 30, 30, 4, 8}),
                         [](const auto& param) {
                           return "Level" + std::to_string(param.param.level);
                         });

TEST_F(MissionUnitTest, LevelOneOfFourEnemiesComesInTwoWavesAndFewerInOne) {
  game::GameController& controller = Controller();
  controller.min_offset = 2;
  controller.max_offset = 4;
  for (const int enemies : {1, 2, 3}) {
    std::vector<int> waves;
    controller.InitEnemyBehaviourWaves(waves, enemies);
    EXPECT_EQ(waves, std::vector<int>{enemies});
  }
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    world.random().Seed(seed);
    std::vector<int> waves;
    controller.InitEnemyBehaviourWaves(waves, 4);
    EXPECT_TRUE(waves == (std::vector<int>{2, 2}) || waves == (std::vector<int>{3, 1}));
  }
}

// No level 0, none below it and none past the last: the nearest level is played instead, and
// the log says so once.
TEST_F(MissionUnitTest, AStoredLevelThatNoLevelHasPlaysTheNearestOne) {
  struct Case {
    int stored;
    int played;
  };
  for (const Case test : {Case{0, 1}, Case{-3, 1}, Case{31, 30}, Case{30, 30}, Case{7, 7}}) {
    store->SetInt(GameConfiguration::gameSelectedLevelKey, test.stored);
    game::GameController& controller = Controller();
    controller.lastLevel = 30;
    engine::LogCapture log;
    controller.InitLevelIndex();
    EXPECT_EQ(controller.lvl_Index, test.played) << "stored " << test.stored;
    EXPECT_EQ(log.Count("there is no level"), test.stored == test.played ? 0u : 1u);
    controller.InitLevelTotalEnemiesCount();
    EXPECT_GE(controller.lvl_totalEnemiesCount, 1) << "somebody to fight";
    world.Destroy(controller.node());
  }
}

TEST_F(MissionUnitTest, EverySecondKillCallsForAnEnemyDownClip) {
  game::GameController& controller = Controller();
  controller.lvl_totalEnemiesCount = 10;
  controller.currentWaveEnemiesCount = 10;
  controller.SetEnemiesKilledCount();
  EXPECT_FALSE(controller.IsScheduled("PlaySoundOnEnemyDeath")) << "a single kill";
  controller.SetEnemiesKilledCount();
  EXPECT_TRUE(controller.IsScheduled("PlaySoundOnEnemyDeath"));
  EXPECT_EQ(controller.countForDeathSounds, 0);
}

// An enemy still alive at the completion, killed afterwards, neither completes nor pays again.
TEST_F(MissionUnitTest, AKillPastTheCountCompletesNothingMore) {
  game::GameController& controller = StartedController();
  controller.lvl_Index = 1;
  controller.lvl_totalEnemiesCount = 2;
  controller.currentWaveEnemiesCount = 3;
  controller.SetEnemiesKilledCount();
  controller.SetEnemiesKilledCount();
  ASSERT_TRUE(controller.IsScheduled("LevelComplete"));
  StepFrames(130);
  const int cash = store->GetInt(GameConfiguration::gameCashKey);
  controller.SetEnemiesKilledCount();
  EXPECT_FALSE(controller.IsScheduled("LevelComplete"));
  StepFrames(130);
  EXPECT_EQ(store->GetInt(GameConfiguration::gameCashKey), cash);
  EXPECT_EQ(controller.txt_Enemies, nullptr);
}

// Waves of two and three, spawned two seconds apart: the kill that clears the first wave comes
// while its routine is still in the wait after its last enemy, so two spawning routines
// overlap. Each wave is spawned once: the second wave comes, not the first again (which would
// leave the level one enemy short of its count, for ever).
TEST_F(MissionUnitTest, AWaveClearedBeforeItsLastWaitEndsIsNotSpawnedAgain) {
  int spawned = 0;
  game::GameController& controller = StartedController();
  auto& spawner = testing_support::AddAwake<game::EnemySpawner>(world.CreateNode("EnemySpawner"));
  controller.enemySpawner = spawner;
  controller.enemies = {engine::Prefab("Enemy", [&spawned](engine::Node&) { ++spawned; })};
  controller.lvl_EnemiesSpawnPoint = {&world.CreateNode("Spawn")};
  controller.list_EnemiesBehaviourWaves = {2, 3};
  controller.lvl_totalEnemiesCount = 5;
  controller.timeOffset = 2.0f;

  controller.StartRoutine("SpawnEnemies", controller.SpawnEnemies());
  StepFrames(60 * 3 + 30);  // both of the first wave are out; the wait after the second runs
  ASSERT_EQ(spawned, 2);
  controller.SetEnemiesKilledCount();
  controller.SetEnemiesKilledCount();  // the wave is cleared
  StepFrames(60 * 10);
  EXPECT_EQ(spawned, 5);
  EXPECT_EQ(controller.waveEnemyIndex, 2);
}

}  // namespace
}  // namespace mission_unit_test
