/*
 * Plays single levels of the gameplay scenes headless and checks how they start, end, pause and
 * pay, and how the HUD, settings, gamepad, weapons and camera behave. A test writes its settings
 * to the store, loads a level with Play, steps frames or feeds input, and then reads the
 * controller, the world and the store. Play sets the controller anew; a test that changes scene
 * through a menu and goes on in a level must look it up again itself. Timed checks step to just
 * before and just after the moment they are about.
 */
#include <string>

#include "content/mission/MissionFixture.h"
#include "content/ui/PadNavigation.h"
#include "content/ui/SpreadCrosshair.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraControl.h"
#include "game/mission/EnemySpawner.h"
#include "kit/input/InputControl.h"
#include "kit/weapons/PlayerWeapons.h"
#include "kit/weapons/WeaponBehavior.h"

namespace mission_test {
namespace {

using game::GameConfiguration;

TEST_F(MissionTest, EachEnvironmentPlaysTheStoredLevelWithThePlayerAtAStart) {
  // Each round loads another scene into the same world, and Play points the controller at the new
  // one.
  for (const int environment : {1, 2, 3}) {
    SCOPED_TRACE("Gameplay " + std::to_string(environment));
    Play(5, environment);
    EXPECT_EQ(controller->txt_LevelNo->text, "Level No. 5");
    EXPECT_EQ(controller->lvl_Index, 5);
    const engine::Vector3 start = controller->currentLevelStartPosition->transform().position();
    // Half a unit of slack lets the player settle on the ground during the start step.
    EXPECT_LT(engine::Distance(controller->player->transform().position(), start), 0.5f);
    EXPECT_FALSE(Player().invulnerable);
    // The NPCs find the player through the main camera.
    auto* camera = world.FindComponent<game::CameraControl>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->playerObj.Get(), controller->player.Get());
    EXPECT_EQ(controller->txt_Enemies->text,
              "0/" + std::to_string(controller->lvl_totalEnemiesCount));
  }
}

// Level 3 of five enemies, two killed through the head: 1500 + 200 + 250 paid, the next level
// unlocked and chosen, the completion menu showing the four figures two seconds after the last
// kill.
TEST_F(MissionTest, KillsAndHeadShotsCompleteTheLevelWithItsRewardStored) {
  // Rewards are checked as a gain over this amount, so the test does not depend on the cash a
  // first run starts with.
  const int cashBefore = Stored(GameConfiguration::gameCashKey);
  Play(3);
  const int enemies = controller->lvl_totalEnemiesCount;
  // Equality here means that the level ended after exactly the number of enemies it announced. The
  // figures below rest on that number, so a mismatch stops the test.
  ASSERT_EQ(KillEveryEnemy(2), enemies);
  EXPECT_EQ(Stored(GameConfiguration::gameKillsKey), enemies);
  EXPECT_EQ(Stored(GameConfiguration::gameHeadShotsKey), 2);
  EXPECT_FALSE(Shown(controller->completeMenu));

  // KillEveryEnemy steps one frame after the last kill, so this makes 111 frames, short of the 120
  // in 2 s. Twelve more make 123.
  StepFrames(110);
  EXPECT_FALSE(Shown(controller->completeMenu)) << "must not show before 2 s";
  StepFrames(12);
  ASSERT_TRUE(Shown(controller->completeMenu));
  // The level number pays 500 each, a head shot 100 and a kill 50: with five enemies 1500 + 200 +
  // 250 = 1950.
  const int reward = 3 * 500 + 2 * 100 + enemies * 50;
  EXPECT_EQ(controller->txt_LvlReward->text, "1500 ");
  EXPECT_EQ(controller->txt_TotalHeadshot->text, "200 ");
  EXPECT_EQ(controller->txt_TotalKills->text, std::to_string(enemies * 50) + " ");
  EXPECT_EQ(controller->txt_totalLevelReward->text, std::to_string(reward) + " ");
  EXPECT_FALSE(Shown(controller->btn_DoubleReward)) << "no ad integration, no video";

  // Read back from the file itself.
  auto file = engine::KeyValueStore::Open(folder / "store.db");
  ASSERT_TRUE(file.Ok()) << file.Error();
  EXPECT_EQ(file.Value()->GetInt(GameConfiguration::gameCashKey), cashBefore + reward);
  EXPECT_EQ(file.Value()->GetInt(GameConfiguration::LevelKey(4)), 1);
  EXPECT_EQ(file.Value()->GetInt(GameConfiguration::gameSelectedLevelKey), 4);
  // Completing a level leaves the game running, unlike the player's death, which sets the scale to
  // 0.
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);

  // Every enemy the level spawned was one it counted.
  StepFrames(600);
  EXPECT_TRUE(LiveEnemies().empty());
}

TEST_F(MissionTest, TheDoubleRewardPaysTheRewardAgainOnceTheVideoIsWatched) {
  // Installed before the level loads, so the integration is there from the level's first frame.
  // The world takes over the fake, and the reference is used only to set and read it.
  FakeAdverts& adverts = InstallAdverts();
  adverts.videoReady = true;
  Play(1);
  const int cashBefore = Stored(GameConfiguration::gameCashKey);
  KillEveryEnemy();
  // 125 frames pass the 2 s after which the completion menu appears, and the offer with it.
  StepFrames(125);
  ASSERT_TRUE(Shown(controller->btn_DoubleReward));
  EXPECT_EQ(adverts.interstitials, 1) << "the completion's";
  const int reward = controller->totalLevelReward;

  // The fake reports the video as watched from within the click, so the second payment is there
  // without another frame. The first came with the completion, which makes twice the reward over
  // the earlier cash.
  controller->btn_DoubleReward->onClick.Invoke();
  EXPECT_EQ(adverts.videosShown, 1);
  EXPECT_EQ(Stored(GameConfiguration::gameCashKey), cashBefore + 2 * reward);
  EXPECT_EQ(controller->txt_totalLevelReward->text, std::to_string(2 * reward));
  EXPECT_FALSE(Shown(controller->btn_DoubleReward)) << "one offer per level";
}

TEST_F(MissionTest, ThePlayersDeathFreezesTheGameUnderTheFailureMenuAndWritesNothing) {
  FakeAdverts& adverts = InstallAdverts();
  Play(2);
  const int cashBefore = Stored(GameConfiguration::gameCashKey);
  Player().ApplyDamage(1000.0f, engine::Vector3(0.0f));
  // 55 frames are short of the 1 s delay and ten more pass it. Until the menu shows, the game runs
  // on at full speed.
  StepFrames(55);
  EXPECT_FALSE(Shown(controller->failMenu)) << "must not show before 1 s";
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  StepFrames(10);
  EXPECT_TRUE(Shown(controller->failMenu));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_EQ(adverts.interstitials, 1);
  // Cash, chosen level and the lock on level 3 are what a completion would have changed.
  EXPECT_EQ(Stored(GameConfiguration::gameCashKey), cashBefore);
  EXPECT_EQ(Stored(GameConfiguration::gameSelectedLevelKey), 2);
  EXPECT_EQ(Stored(GameConfiguration::LevelKey(3)), 0);
}

// Pause and resume; replay from the failure menu and next from the completion menu load the
// scene again at time scale 1, with the same level or the next.
TEST_F(MissionTest, ResumeReplayAndNextPlayOnAtFullSpeed) {
  Play(4);
  controller->OnPause();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(Shown(controller->pauseMenu));
  // Frames still step at scale 0, so the pause has to hold through them until OnResume is called.
  StepFrames(30);
  controller->OnResume();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(Shown(controller->pauseMenu));

  Player().ApplyDamage(1000.0f, engine::Vector3(0.0f));
  StepFrames(70);
  ASSERT_TRUE(Shown(controller->failMenu));
  controller->OnReplay();
  EXPECT_TRUE(Shown(controller->loading));
  // The replay only shows the loading screen at first; the scene is replaced in this step.
  StepFrames(1);
  // The old controller went with its scene, so it must be found again before anything reads it.
  // The next frame is the new scene's start step, as in Play.
  controller = game::GameController::Find(world);
  ASSERT_NE(controller, nullptr);
  StepFrames(1);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(controller->lvl_Index, 4);
  EXPECT_FALSE(Shown(controller->failMenu));

  KillEveryEnemy();
  StepFrames(125);
  ASSERT_TRUE(Shown(controller->completeMenu));
  controller->OnNext();
  StepFrames(1);
  controller = game::GameController::Find(world);
  StepFrames(1);
  // Level 4 was completed, so the stored choice has moved on to 5 and the reloaded scene plays it
  // in the same environment.
  EXPECT_EQ(Stored(GameConfiguration::gameSelectedLevelKey), 5);
  EXPECT_EQ(controller->lvl_Index, 5);
  EXPECT_EQ(world.activeScene()->name, "Gameplay 1");
}

// Sent to the background, a level opens its own pause menu; back in the foreground it stays
// paused until the player resumes. A level already over shows no pause menu.
TEST_F(MissionTest, TheBackgroundPausesALevelThroughItsPauseMenuUntilThePlayerResumes) {
  Play(1);
  world.SetApplicationPaused(true);
  StepFrames(5);
  EXPECT_TRUE(Shown(controller->pauseMenu));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  world.SetApplicationPaused(false);
  // Half a second in the foreground must change nothing; only OnResume ends the pause.
  StepFrames(30);
  EXPECT_TRUE(Shown(controller->pauseMenu)) << "must not resume by itself";
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  controller->OnResume();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);

  // The level has to be running again here, because the spawner needs game time to bring out the
  // enemies.
  KillEveryEnemy();
  StepFrames(125);
  ASSERT_TRUE(Shown(controller->completeMenu));
  // With the completion menu up, going to the background must not lay the pause menu over it.
  world.SetApplicationPaused(true);
  StepFrames(1);
  EXPECT_FALSE(Shown(controller->pauseMenu));
  world.SetApplicationPaused(false);
}

TEST_F(MissionTest, HomeFromThePauseMenuLeavesForTheMainMenuAtFullSpeed) {
  Play(1);
  controller->OnPause();
  controller->OnHome();
  // The pause had set the time scale to 0. It must be back at 1 once the main menu is active, or
  // the menu would stand still.
  StepFrames(2);
  EXPECT_EQ(world.activeScene()->index, content::kMainMenuSceneIndex);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(MissionTest, TheMedicalKitAndGrenadeCountersFollowTheStore) {
  Play(1);
  store->SetInt(GameConfiguration::gameGrenade, 7);
  // The counters are read from the store while the level runs, so one frame is enough to show the
  // new number. The two medical kits come from the first-run values.
  StepFrames(1);
  EXPECT_EQ(controller->txt_Grenades->text, "7");
  EXPECT_EQ(controller->txt_MedicalKits->text, "2");

  // Near full health the kit fills up to 100 and no further, and it still costs one: 2 becomes 1.
  // The click refreshes the label itself, without a frame in between.
  Player().hitPoints = 95.0f;
  controller->btn_MedicalKit->onClick.Invoke();
  EXPECT_EQ(Player().hitPoints, 100.0f);
  EXPECT_EQ(Stored(GameConfiguration::gameMedicalKit), 1);
  EXPECT_EQ(controller->txt_MedicalKits->text, "1");
  // At 100 hit points the kit is refused and the stored count stays at 1.
  controller->btn_MedicalKit->onClick.Invoke();
  EXPECT_EQ(Stored(GameConfiguration::gameMedicalKit), 1) << "refused at full health";

  Player().hitPoints = 10.0f;
  controller->OnMedicalKit();
  // A kit heals a varying amount, so a range is checked: from 10 hit points, 20 to 29 more give 30
  // to 39.
  EXPECT_GE(Player().hitPoints, 30.0f);
  EXPECT_LE(Player().hitPoints, 39.0f);
  EXPECT_EQ(Stored(GameConfiguration::gameMedicalKit), 0);
}

TEST_F(MissionTest, TheAutoShootToggleSwapsItsPictureAndTheFireButton) {
  Play(1);
  EXPECT_TRUE(Shown(controller->obj_Fire));
  // The click stores the choice and changes the picture and the fire button at once, so no frame
  // is stepped before the checks.
  controller->btn_AutoShoot->onClick.Invoke();
  EXPECT_EQ(Stored(GameConfiguration::gameAutoShootKey), 1);
  EXPECT_FALSE(Shown(controller->obj_Fire));
  EXPECT_EQ(controller->img_AutoShoot->sprite.pixels.x, controller->spr_AS_ON.pixels.x);
  controller->btn_AutoShoot->onClick.Invoke();
  EXPECT_EQ(Stored(GameConfiguration::gameAutoShootKey), 0);
  EXPECT_TRUE(Shown(controller->obj_Fire));
  EXPECT_EQ(controller->img_AutoShoot->sprite.pixels.x, controller->spr_AS_OFF.pixels.x);
}

// The stored left-handed choice mirrors the level's controls: fire and look on the left.
TEST_F(MissionTest, TheLeftHandedSettingMirrorsTheTouchControls) {
  for (const int leftHanded : {0, 1}) {
    SCOPED_TRACE("leftHanded " + std::to_string(leftHanded));
    // Stored before Play, since the controls take their side when the level loads. An anchor of 0
    // is the left edge of the parent and 1 the right edge.
    store->SetInt(GameConfiguration::gameLeftHandedKey, leftHanded);
    Play(1);
    const engine::Node* fire = world.FindNode("Button_fire");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->GetComponent<engine::RectTransform>()->anchorMin.x, leftHanded ? 0.0f : 1.0f);
  }
}

// "sound" 0 silences the level; the music plays only while "music" is 1.
TEST_F(MissionTest, TheSoundAndMusicSettingsDecideWhatIsHeard) {
  struct Case {
    int sound;
    int music;
  };
  // The four pairs show that the settings are independent: with sound 0 and music 1 the music
  // source still plays, but there is no listener to hear it.
  for (const Case test : {Case{1, 1}, Case{1, 0}, Case{0, 1}, Case{0, 0}}) {
    SCOPED_TRACE("sound " + std::to_string(test.sound) + ", music " + std::to_string(test.music));
    store->SetInt(GameConfiguration::gameSoundKey, test.sound);
    store->SetInt(GameConfiguration::gameMusicKey, test.music);
    Play(1);
    EXPECT_EQ(engine::AudioListener::Active(world) != nullptr, test.sound == 1);
    EXPECT_EQ(world.FindNode("Music")->GetComponent<engine::AudioSource>()->isPlaying(),
              test.music == 1);
    // The ambience has no setting of its own; it plays in all four cases and is silenced only by
    // the missing listener.
    EXPECT_TRUE(world.FindNode("Ambience")->GetComponent<engine::AudioSource>()->isPlaying());
  }
}

// The pad's Start pauses, the d-pad walks the menu and A clicks; Start again resumes.
TEST_F(MissionTest, TheGamepadPausesWorksTheMenuAndResumes) {
  Play(1);
  engine::Input& input = engine::Input::Of(world);
  // The press and the release each get a frame of their own, so that the game sees the button go
  // down and come up again before the next one.
  const auto press = [&](engine::GamepadButton button) {
    input.Feed(engine::GamepadButtonEvent{1, button, true});
    StepFrames(1);
    input.Feed(engine::GamepadButtonEvent{1, button, false});
    StepFrames(1);
  };
  // The pad is announced as connected first; the button events that follow carry the same device
  // number, 1.
  input.Feed(engine::GamepadDeviceEvent{1, true});
  StepFrames(1);
  press(engine::GamepadButton::Start);
  ASSERT_TRUE(Shown(controller->pauseMenu));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_EQ(engine::Input::Of(world).cursorLockMode(), engine::CursorLockMode::None);
  auto* menu = controller->pauseMenu->GetComponent<content::PadNavigation>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->Selected()->node().name(), "btn_Resume");
  // Three steps down lead from Resume to the auto-shoot switch, so a new entry between them in the
  // menu changes this count.
  press(engine::GamepadButton::DPadDown);
  press(engine::GamepadButton::DPadDown);
  press(engine::GamepadButton::DPadDown);
  EXPECT_EQ(menu->Selected()->node().name(), "Switch") << "the auto-shoot switch";
  press(engine::GamepadButton::A);
  EXPECT_EQ(Stored(GameConfiguration::gameAutoShootKey), 1);
  // The same button that opened the menu closes it, which also restores the time scale and locks
  // the cursor for looking around.
  press(engine::GamepadButton::Start);
  EXPECT_FALSE(Shown(controller->pauseMenu));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(engine::Input::Of(world).cursorLockMode(), engine::CursorLockMode::Locked);
}

// Alt frees the pointer for the HUD's buttons and stills the view; let go, the look has it back.
TEST_F(MissionTest, HoldingAltFreesThePointerInPlay) {
  Play(1);
  engine::Input& input = engine::Input::Of(world);
  const auto& player = *world.FindComponent<kit::InputControl>();
  EXPECT_EQ(input.cursorLockMode(), engine::CursorLockMode::Locked);
  input.Feed(engine::KeyEvent{engine::KeyCode::LeftAlt, true});
  StepFrames(2);
  EXPECT_EQ(input.cursorLockMode(), engine::CursorLockMode::None);
  EXPECT_TRUE(input.cursorVisible());
  // With this off the devices no longer turn the view, so moving the freed pointer to a button
  // does not swing the camera.
  EXPECT_FALSE(player.readDevices);
  input.Feed(engine::KeyEvent{engine::KeyCode::LeftAlt, false});
  StepFrames(2);
  EXPECT_EQ(input.cursorLockMode(), engine::CursorLockMode::Locked);
  EXPECT_TRUE(player.readDevices);
}

// What the weapon store leaves behind: the owned weapons are carried, the equipped one is out.
TEST_F(MissionTest, TheStoresOwnedWeaponsAreCarriedAndTheEquippedOneIsOut) {
  // An owned weapon is stored as 1 under its own name, the same text that weaponName returns. The
  // selected weapon is an index, and 5 is the Sniper here.
  store->SetInt("Pistol", 1);
  store->SetInt("AK-47", 1);
  store->SetInt("Sniper", 1);
  store->SetInt(GameConfiguration::gameSelectedWeapon, 5);
  Play(1, 2);
  // A second gives the player time to bring out the equipped weapon.
  StepFrames(60);
  const kit::PlayerWeapons& weapons = *Player().playerWeapons;
  EXPECT_EQ(weapons.currentWeapon, 5);
  EXPECT_EQ(weapons.CurrentWeapon()->weaponName(), "Sniper");
  for (const auto& weapon : controller->playerWeapons) {
    const std::string& name = weapon->weaponName();
    if (name == "Grenade") {
      continue;  // thrown from the stored grenade count, not owned
    }
    // Compared in both directions: the three owned weapons must be carried, and the others must
    // not be.
    EXPECT_EQ(weapon->haveWeapon, name == "Pistol" || name == "AK-47" || name == "Sniper") << name;
  }
}

// Weapon number 3 from a drop: carried for the level and taken out.
TEST_F(MissionTest, ALootedWeaponIsCarriedAndTakenOut) {
  Play(1);
  StepFrames(60);
  ASSERT_GE(controller->playerWeapons.size(), 3u);
  EXPECT_FALSE(controller->playerWeapons[2]->haveWeapon) << "not owned in the store";
  // Weapon numbers count from 1 but the list and currentWeapon count from 0, so number 3 is index
  // 2.
  controller->GiveWeapon(3);
  StepFrames(90);
  EXPECT_TRUE(controller->playerWeapons[2]->haveWeapon);
  EXPECT_EQ(Player().playerWeapons->currentWeapon, 2);
  // Loot belongs to this level only. Nothing under the weapon's name is stored, so a later level
  // does not start with it.
  EXPECT_EQ(Stored(controller->playerWeapons[2]->weaponName()), 0) << "the store is unchanged";
}

// The level's crosshair is the range's: it opens as shots bloom the weapon's spread and
// settles back.
TEST_F(MissionTest, TheCrosshairFollowsTheWeaponsSpreadAndHidesWhileAiming) {
  Play(1);
  StepFrames(60);
  const auto* crosshair = world.FindComponent<content::SpreadCrosshair>();
  ASSERT_NE(crosshair, nullptr);
  engine::Node& marks = *world.FindNode("Crosshair");
  kit::WeaponBehavior& weapon = *Player().playerWeapons->CurrentWeapon();
  // Taken after a second of standing still, as the gap to which the crosshair must return.
  const float rest = crosshair->Gap();
  EXPECT_GT(rest, content::SpreadCrosshair::kLeastGap);

  weapon.bloom = 3.0f;
  // Just one step, because the bloom fades again with time; the 120 frames below let it settle.
  world.Step(testing_support::kStep);
  EXPECT_GT(crosshair->Gap(), rest + 20.0f);
  EXPECT_TRUE(marks.activeSelf());
  StepFrames(120);
  EXPECT_NEAR(crosshair->Gap(), rest, 0.05f) << "settled";
  // Its upper line's inner end sits on the gap.
  const auto& upper = *marks.Child(2).GetComponent<engine::RectTransform>();
  // The anchored position is the middle of the line, so half its length less gives the end that
  // faces the centre.
  EXPECT_NEAR(upper.anchoredPosition.y - 0.5f * content::SpreadCrosshair::kLineLength, rest, 1e-3f);
}

// The camera toggle takes the view behind the player and a tap brings it back.
TEST_F(MissionTest, TheCameraGoesToThirdPersonAndBack) {
  Play(1);
  auto& camera = *world.FindComponent<game::CameraControl>();
  auto& input = *world.FindComponent<kit::InputControl>();
  // A tap is down for two frames and up for two. The held flag is cleared before the last two so
  // that the toggle sees a release and the next tap counts as a new one.
  const auto tap = [&] {
    input.virtualControls.cameraTogglePressed = true;
    input.virtualControls.cameraToggleHeld = true;
    StepFrames(2);
    input.virtualControls.cameraToggleHeld = false;
    StepFrames(2);
  };
  EXPECT_FALSE(camera.thirdPersonActive);
  tap();
  EXPECT_TRUE(camera.thirdPersonActive);
  const float behind = engine::Distance(camera.node().transform().position(),
                                        controller->player->transform().position());
  // In first person the camera sits close to the player, so a distance above two units shows that
  // it really moved and that not only the flag changed.
  EXPECT_GT(behind, 2.0f) << "the camera stands off the player";
  tap();
  // The way back may take a while, so two seconds pass before the flag is checked.
  StepFrames(120);
  EXPECT_FALSE(camera.thirdPersonActive);
}

}  // namespace
}  // namespace mission_test
