/*
 * Tests the game's stored settings: the defaults a first run writes, the typed accessors over the
 * key-value store, the button sound and the rule that a world keeps one store object. The static
 * accessors take no store argument and work on the one provided to the current world, so tests
 * that play a second run build another World and give it a store. Creating the store object writes
 * the first-run defaults, so values meant to look like an earlier run are set before it. The kill
 * test skips the component and calls SetDefaultValuesOnFirstRun directly.
 */
#include <string>

#include "StateFixture.h"
#include "support/ChildProcess.h"
#include "support/KillAtRowChange.h"
#include <gtest/gtest.h>

namespace {

using game::GameConfiguration;
using testing_support::StateTest;

using GameConfigurationTest = StateTest;

// What a store reads just after the first run's defaults.
void ExpectFirstRunValues(const engine::KeyValueStore& store) {
  // A 0 here does not prove that a row was stored, because a missing key also reads 0: autoShoot
  // is expected as 0 in this list and as absent further down.
  const std::pair<const char*, int> integers[] = {
      {"gameCash", 1500},    {"gameCoin", 50},  {"grenadeCount", 5},      {"medicalKit", 2},
      {"gameLevel1", 1},     {"gameLevel2", 0}, {"gameSelectedLevel", 1}, {"sound", 1},
      {"music", 1},          {"Default", 1},    {"gameEnvironment", 1},   {"autoShoot", 0},
      {"selectedWeapon", 0}, {"gameMode", 0},   {"totalKills", 0},        {"aimAssist", 1},
  };
  for (const auto& [key, expected] : integers) {
    EXPECT_EQ(store.GetInt(key), expected) << key;
  }
  EXPECT_EQ(store.GetString("playerName"), "Player");
  EXPECT_EQ(store.GetFloat("sensitivity"), 0.0f);
  EXPECT_FALSE(store.HasKey("sensitivity")) << "keys without a default are not written";
  EXPECT_FALSE(store.HasKey("autoShoot"));
}

TEST_F(GameConfigurationTest, FirstRunWritesTheDefaults) {
  CreateStoreObject();
  ExpectFirstRunValues(*store);
}

TEST_F(GameConfigurationTest, AFirstRunKilledWhileWritingTheDefaultsWritesThemAllNextTime) {
  // The list above holds eleven non-zero integers, and playerName makes twelve. A new default has
  // to raise this number, or a kill at the last write goes untested.
  constexpr int kDefaultsWritten = 12;
  for (int killedAt = 1; killedAt <= kDefaultsWritten; ++killedAt) {
    SCOPED_TRACE("killed at write " + std::to_string(killedAt));
    // Each kill point gets a file of its own, so what one killed run left behind cannot reach the
    // next.
    const std::filesystem::path file = folder / ("killed-" + std::to_string(killedAt) + ".db");
    testing_support::RunAndKill([&] {
      // Armed before the store opens, so the count starts at this run's first row change.
      testing_support::KillAtRowChange(killedAt);
      engine::World firstRun;
      auto opened = engine::KeyValueStore::Open(file);
      if (!opened) {
        return false;
      }
      firstRun.services().Provide(std::move(opened.Value()));
      GameConfiguration::SetDefaultValuesOnFirstRun();
      return true;
    });

    engine::World nextRun;
    auto opened = engine::KeyValueStore::Open(file);
    ASSERT_TRUE(opened) << opened.Error();
    engine::KeyValueStore& nextStore = nextRun.services().Provide(std::move(opened.Value()));
    // This call has to complete the defaults whatever the killed run left. If Default had been
    // saved ahead of the other values, the call would skip them and the check below would fail.
    GameConfiguration::SetDefaultValuesOnFirstRun();
    ExpectFirstRunValues(nextStore);
  }
}

TEST_F(GameConfigurationTest, LaterRunsKeepWhatThePlayerChanged) {
  // Default at 1 marks the first run as done. Without it the store object would write 1500 over
  // the 0 below.
  store->SetInt("Default", 1);
  store->SetInt("gameCash", 0);
  store->SetString("playerName", "Rook");
  CreateStoreObject();
  EXPECT_EQ(GameConfiguration::GetGameIntegerGameValue("gameCash"), 0);
  EXPECT_EQ(GameConfiguration::GetStringGameKeyValue("playerName"), "Rook");
  EXPECT_FALSE(store->HasKey("gameCoin")) << "defaults are never written again";
}

TEST_F(GameConfigurationTest, FirstRunKeepsNothingElseBackFromAnEarlierInstallation) {
  store->SetInt("headShots", 12);
  // With no Default key this counts as a first run, so the 7 gives way to 1500, while headShots
  // has no default and keeps its 12.
  store->SetInt("gameCash", 7);
  CreateStoreObject();
  EXPECT_EQ(GameConfiguration::GetGameIntegerGameValue("headShots"), 12);
  EXPECT_EQ(GameConfiguration::GetGameIntegerGameValue("gameCash"), 1500);
}

TEST_F(GameConfigurationTest, VariableIntegerAddsItsDeltaWithoutClamping) {
  // The missing key counts as 0, so 0 + 5 gives 5.
  GameConfiguration::SetVariableIntegerGameValue("bonus", 5);
  EXPECT_EQ(GameConfiguration::GetGameIntegerGameValue("bonus"), 5);
  GameConfiguration::SetintegerGameValue("medicalKit", 0);
  // 0 - 1 is stored as -1, so a caller that needs a floor of 0 must apply it itself.
  GameConfiguration::SetVariableIntegerGameValue("medicalKit", -1);
  EXPECT_EQ(GameConfiguration::GetGameIntegerGameValue("medicalKit"), -1);
}

TEST_F(GameConfigurationTest, AccessorsWorkWithoutTheComponentAndKeepKinds) {
  GameConfiguration::SetFloatGameValue("sensitivity", 0.75f);
  GameConfiguration::SetStringGameKeyValue("playerName", "Ace");
  EXPECT_FLOAT_EQ(GameConfiguration::GetFloatGameKeyValue("sensitivity"), 0.75f);
  EXPECT_EQ(GameConfiguration::GetGameIntegerGameValue("sensitivity"), 0) << "another kind reads 0";
  EXPECT_EQ(GameConfiguration::GetStringGameKeyValue("playerName"), "Ace");
  EXPECT_EQ(GameConfiguration::LevelKey(12), "gameLevel12");
}

TEST_F(GameConfigurationTest, ButtonSoundPlaysOnlyWhenSoundIsOne) {
  CreateStoreObject();
  // The 2 shows that the setting is compared with 1 and not merely tested for being non-zero.
  for (const auto& [sound, plays] : {std::pair{1, 1u}, std::pair{0, 0u}, std::pair{2, 0u}}) {
    // Drops what the previous case recorded, so the count covers this press alone.
    audio->Clear();
    GameConfiguration::SetintegerGameValue("sound", sound);
    GameConfiguration::PlayButtonSound();
    EXPECT_EQ(audio->CountPlayed("ui_click"), plays) << "sound = " << sound;
  }
}

TEST_F(GameConfigurationTest, ASecondStoreObjectRemovesItselfAndChangesNothing) {
  GameConfiguration& first = CreateStoreObject();
  const engine::Handle<engine::AudioSource> click = GameConfiguration::audio_PlayButton();
  // Differs from the default of 1500, so writing the defaults again would show.
  GameConfiguration::SetintegerGameValue("gameCash", 20);

  // The scene builds a second store object while the first survives the load, so both exist until
  // the newcomer removes itself.
  world.scenes().Register(1, "Main Menu", [this](engine::World&) { CreateStoreObject(); });
  world.LoadScene(1);
  StepFrames(2);

  EXPECT_EQ(world.FindComponents<GameConfiguration>().size(), 1u);
  EXPECT_EQ(GameConfiguration::Instance(), &first);
  EXPECT_TRUE(click) << "the first object survived the load";
  EXPECT_EQ(GameConfiguration::audio_PlayButton(), click);
  EXPECT_EQ(GameConfiguration::GetGameIntegerGameValue("gameCash"), 20);
}

TEST_F(GameConfigurationTest, CreatedThroughInstanceItHasNoButtonSound) {
  GameConfiguration* created = GameConfiguration::Instance();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->node().name(), "GameConfiguration");
  EXPECT_EQ(GameConfiguration::GetGameIntegerGameValue("gameCash"), 1500);
  // Sound is on by default, but the node made by Instance has no child with an audio source, so
  // there is nothing to play.
  GameConfiguration::PlayButtonSound();
  EXPECT_TRUE(audio->played().empty());
}

TEST_F(GameConfigurationTest, ANewWorldStartsWithNoneOfTheLastOnesGameState) {
  CreateStoreObject();
  GameConfiguration::isTDMMode() = true;
  GameConfiguration::teamAData() = std::make_shared<std::vector<game::TDMMemberStats>>(2);
  GameConfiguration::teamBData() = std::make_shared<std::vector<game::TDMMemberStats>>(3);
  engine::LogCapture log;
  world.Quit();
  ASSERT_EQ(GameConfiguration::Instance(), nullptr) << "the quit is marked in this world";

  // The new world becomes the current one while the old one still exists, so the static accessors
  // below answer for the new one.
  engine::World next;
  auto opened = engine::KeyValueStore::Open(folder / "store.db");
  ASSERT_TRUE(opened) << opened.Error();
  next.services().Provide(std::move(opened.Value()));
  EXPECT_FALSE(GameConfiguration::isTDMMode());
  EXPECT_EQ(GameConfiguration::teamAData(), nullptr);
  EXPECT_EQ(GameConfiguration::teamBData(), nullptr);
  EXPECT_FALSE(GameConfiguration::audio_PlayButton());
  // Asked before Instance, which creates the object. At this point the new world has none, and
  // that is enough to make IsDestroyed true.
  EXPECT_TRUE(GameConfiguration::IsDestroyed());
  EXPECT_NE(GameConfiguration::Instance(), nullptr) << "no quit carried over";
}

}  // namespace
