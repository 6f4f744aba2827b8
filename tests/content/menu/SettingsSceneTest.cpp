/*
 * Works the settings and profile screens of a loaded menu and checks that each change reaches the
 * store and, where it has one, its effect in the engine. Settings are changed by pressing
 * switches, by setting the slider directly and by feeding gamepad events, and none of these needs
 * a save. The profile's name goes in through a field and is checked after its button is pressed.
 * Each test begins with Open, which needs the menu that SetUp has loaded.
 */
#include <string>

#include <gtest/gtest.h>

#include "content/menu/MenuSceneFixture.h"
#include "content/ui/PadNavigation.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FramePacing.h"
#include "engine/input/Gamepad.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menu/UIProfileScreen.h"
#include "game/menu/UISetting.h"

namespace {

using game::GameConfiguration;
using menu_scene_test::MenuSceneTest;
using enum game::UIScreenType;

class SettingsSceneTest : public MenuSceneTest {
 protected:
  // The menu is loaded before a test's body runs, so a value the body puts in the store comes too
  // late for anything read during loading.
  void SetUp() override {
    MenuSceneTest::SetUp();
    LoadMenu();
  }

  // A failed ASSERT here returns from Open only: the failure is recorded, but the calling test
  // runs on.
  void Open(game::UIScreenType screen) {
    manager->GoToScreen(screen);
    SettleFades();
    ASSERT_EQ(Active(), screen);
  }

  // The music is the audio source on the node tagged MainCamera. Both lookups are dereferenced at
  // once, so the menu must be loaded before this is called.
  engine::AudioSource& MenuMusic() {
    return *world.FindWithTag("MainCamera")->GetComponent<engine::AudioSource>();
  }
};

TEST_F(SettingsSceneTest, TheMenuMusicPlaysAndEachSwitchIsStoredAndTakesEffectAtOnce) {
  EXPECT_TRUE(MenuMusic().isPlaying()) << "before the settings screen is ever opened";
  Open(Settings);
  // One press flips a switch from its starting state. Sound, music and aim assist start on and so
  // go to 0, while left-handed starts off and goes to 1.
  Press(Settings, "Area/Switches/btn_Sound/Switch");
  EXPECT_EQ(store->GetInt(GameConfiguration::gameSoundKey), 0);
  // Sound off leaves the world with no active listener, which silences everything; music off,
  // below, stops just the one source and takes its volume to 0.
  EXPECT_EQ(engine::AudioListener::Active(world), nullptr);

  Press(Settings, "Area/Switches/btn_Music/Switch");
  EXPECT_EQ(store->GetInt(GameConfiguration::gameMusicKey), 0);
  EXPECT_FLOAT_EQ(MenuMusic().volume, 0.0f);
  EXPECT_FALSE(MenuMusic().isPlaying());

  Press(Settings, "Area/Switches/btn_LeftHanded/Switch");
  Press(Settings, "Area/Switches/btn_AimAssist/Switch");
  EXPECT_EQ(store->GetInt(GameConfiguration::gameLeftHandedKey), 1);
  EXPECT_EQ(store->GetInt(GameConfiguration::gameAimAssistKey), 0);

  auto* slider = manager->screenRefs.at(Settings)
                     ->node()
                     .FindChild("Area/Switches/sldr_Sensitivity/Slider")
                     ->GetComponent<engine::Slider>();
  // Setting the value is enough to have it stored: no button is pressed between this and the
  // check.
  slider->SetValue(1.4f);
  EXPECT_FLOAT_EQ(store->GetFloat(GameConfiguration::gameSensitivityKey), 1.4f);

  // One press must change the stored name, the shadows and the frame cap together, without a
  // reload.
  Press(Settings, "Area/Graphics/btn_Low");
  EXPECT_EQ(store->GetString(GameConfiguration::gameGraphicsQualityKey), "Low");
  EXPECT_EQ(engine::Renderer::Of(world).settings().maxShadows, engine::ShadowQuality::Off);
  EXPECT_EQ(engine::FramePacing::Of(world).frameRateCap, 30);
}

// The pad reaches the sensitivity slider and moves it a tenth of its range a push, stored at
// once and held at its ends; up and down go on to the rows about it.
TEST_F(SettingsSceneTest, ThePadMovesTheHighlightedSliderAStepAPush) {
  Open(Settings);
  auto& input = engine::Input::Of(world);
  // The pad is announced as connected before it sends buttons, and the button events below carry
  // the same id, 2.
  input.Feed(engine::GamepadDeviceEvent{2, true});
  // Down and up each get a frame of their own, so three times is seen as three separate pushes and
  // not as one long hold.
  const auto push = [&](engine::GamepadButton button, int times = 1) {
    for (int time = 0; time < times; ++time) {
      input.Feed(engine::GamepadButtonEvent{2, button, true});
      StepFrames(1);
      input.Feed(engine::GamepadButtonEvent{2, button, false});
      StepFrames(1);
    }
  };
  auto& navigation = *manager->screenRefs.at(Settings)->GetComponent<content::PadNavigation>();
  auto* slider = manager->screenRefs.at(Settings)
                     ->node()
                     .FindChild("Area/Switches/sldr_Sensitivity/Slider")
                     ->GetComponent<engine::Slider>();
  push(engine::GamepadButton::DPadDown, 2);
  ASSERT_EQ(navigation.Selected(), slider) << "down from the switches, as wide as they are";
  // A tenth of the range, taken from the screen's own limits so that the expected values follow if
  // those change.
  const float step = (game::UISetting::kMaxSensitivity - game::UISetting::kMinSensitivity) / 10;
  // The rows run in order on one slider, each starting where the last left it. From 1, one push
  // right gives 1 + step; three left from there give 1 + step - 3 * step, which is 1 - 2 * step.
  // Twenty pushes are twice what the whole range takes, so the last two rows show that the value
  // stops at its ends.
  const struct {
    engine::GamepadButton button;
    int times;
    float value;
  } pushes[] = {
      {engine::GamepadButton::DPadRight, 1, 1.0f + step},
      {engine::GamepadButton::DPadLeft, 3, 1.0f - 2 * step},
      {engine::GamepadButton::DPadLeft, 20, game::UISetting::kMinSensitivity},
      {engine::GamepadButton::DPadRight, 20, game::UISetting::kMaxSensitivity},
  };
  for (const auto& entry : pushes) {
    push(entry.button, entry.times);
    EXPECT_NEAR(slider->value(), entry.value, 1e-4f);
    EXPECT_NEAR(store->GetFloat(GameConfiguration::gameSensitivityKey), entry.value, 1e-4f);
    EXPECT_EQ(navigation.Selected(), slider) << "left and right stay on the slider";
  }
  push(engine::GamepadButton::DPadUp);
  // The highlighted control is a child of its row, so the row is told by the parent's name.
  EXPECT_EQ(navigation.Selected()->node().parent()->name(), "btn_Music");
}

TEST_F(SettingsSceneTest, TheSavedNameAndChosenIconAreStoredAndShown) {
  Open(Player_Profile);
  auto* profile = world.FindComponent<game::UIProfileScreen>();
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->playerName->text(), "Player");
  // Tells whether an icon is marked as chosen by the active state of its Selected node, found
  // afresh at each call. Checking both the new icon and the old one shows that the mark moves and
  // is not merely added.
  const auto rimShown = [&](int icon) {
    return manager->screenRefs.at(Player_Profile)
        ->node()
        .FindChild("Area/pnl_Edit/Icons/btn_Icon" + std::to_string(icon) + "/Face/Selected")
        ->activeSelf();
  };
  EXPECT_TRUE(rimShown(0)) << "the stored icon";
  Press(Player_Profile, "Area/pnl_Edit/Icons/btn_Icon3");
  EXPECT_TRUE(rimShown(3));
  EXPECT_FALSE(rimShown(0));

  // The tab must be dropped, not turned into a space, and the stored name and the shown one must
  // agree on it.
  profile->playerName->SetText("Sergeant\tRook");
  Press(Player_Profile, "Area/pnl_Edit/btn_Create");
  EXPECT_EQ(store->GetString(GameConfiguration::gamePlayerNameKey), "SergeantRook");
  EXPECT_EQ(store->GetInt(GameConfiguration::gamePlayerIcon), 3);
  EXPECT_EQ(profile->txt_PlayerName->text, "SergeantRook");
}

}  // namespace
