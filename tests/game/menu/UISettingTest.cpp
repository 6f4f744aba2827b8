/*
 * Works the settings screen's switches, slider and quality choice, then checks three places: the
 * stored key, the face on the screen, and the live object that the setting reaches, such as the
 * audio listener, the menu music, the renderer or the aim assist. SetUp makes the camera and the
 * sounds first. Screen() then builds the screen over them from whatever the store holds, so stored
 * values have to be set before that call.
 */
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/menu/ScreenFixture.h"
#include "game/menu/UISetting.h"
#include "kit/camera/AimAssist.h"
#include "kit/camera/MouseLook.h"
#include "kit/input/InputControl.h"

namespace {

using game::GameConfiguration;
using game::UISetting;

class UISettingTest : public menu_test::ScreenTest {
 protected:
  // The listener and the music share the tagged camera node, while the effect sits on a node of
  // its own, so a test can tell muted music from a silenced listener. The clips hold silence: 800
  // samples at 8000 a second make a tenth of a second.
  void SetUp() override {
    ScreenTest::SetUp();
    engine::World::BuildScope scope(world);
    engine::Node& camera = world.CreateNode("Main Camera");
    camera.SetTag("MainCamera");
    listener = &camera.AddComponent<engine::AudioListener>();
    music = &camera.AddComponent<engine::AudioSource>();
    music->clip =
        std::make_shared<engine::AudioClip>("menu_music", std::vector<float>(800, 0.0f), 8000);
    effect = &world.CreateNode("Effect").AddComponent<engine::AudioSource>();
    effect->clip = std::make_shared<engine::AudioClip>("shot", std::vector<float>(80, 0.0f), 8000);
  }

  // The screen as the menu scene builds it: switches whose faces show the state, the slider.
  UISetting& Screen() {
    {
      engine::World::BuildScope scope(world);
      engine::Node& node = world.CreateNode("Settings");
      screen = &node.AddComponent<UISetting>();
      screen->spr_ON = Picture(0);
      screen->spr_OFF = Picture(8);
      // The pairs hold the addresses of the screen's own fields, so the loop fills those fields
      // even though it copies the pairs. A new switch needs one more pair here, or its fields stay
      // unset.
      for (auto [button, face] : {std::pair{&screen->btn_Sound, &screen->img_Sound},
                                  std::pair{&screen->btn_Music, &screen->img_Music},
                                  std::pair{&screen->btn_LeftHanded, &screen->img_LeftHanded},
                                  std::pair{&screen->btn_AimAssist, &screen->img_AimAssist}}) {
        engine::Node& toggle = world.CreateNode("Switch", &node);
        *button = toggle.AddComponent<engine::Button>();
        *face = toggle.AddComponent<engine::Image>();
      }
      auto& slider = world.CreateNode("Slider", &node).AddComponent<engine::Slider>();
      // Uses the screen's own limits, which is what the clamping test later compares against.
      slider.SetRange(UISetting::kMinSensitivity, UISetting::kMaxSensitivity);
      screen->sldr_Sensitivity = slider;
    }
    StepFrames(1);
    return *screen;
  }

  // The ON picture was made at x 0 and the OFF picture at 8, so 0 means on.
  static bool ShowsOn(const engine::Handle<engine::Image>& face) {
    return face->sprite.pixels.x == 0.0f;
  }

  // Clears the audio record before playing, so the last entry is this effect's. Whatever was
  // recorded earlier is lost, so clicks have to be counted before calling it.
  bool EffectAudible() {
    audio->Clear();
    effect->Play();
    return !audio->played().empty() && audio->played().back().audible;
  }

  engine::AudioListener* listener = nullptr;
  engine::AudioSource* music = nullptr;
  engine::AudioSource* effect = nullptr;
  // Points at the latest screen built; after that screen's node is destroyed it must not be used
  // until Screen() runs again.
  UISetting* screen = nullptr;
};

TEST_F(UISettingTest, AFreshInstallShowsSoundAndMusicOnAndLeavesTheLookSpeedAlone) {
  UISetting& settings = Screen();
  EXPECT_TRUE(ShowsOn(settings.img_Sound));
  EXPECT_TRUE(ShowsOn(settings.img_Music));
  EXPECT_TRUE(ShowsOn(settings.img_AimAssist));
  EXPECT_FALSE(ShowsOn(settings.img_LeftHanded));
  EXPECT_TRUE(listener->enabled());
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->volume, 1.0f);
  // Giving the slider its range and first value must not count as a change by the player: the
  // default has to stand both on the slider and in the configuration.
  EXPECT_FLOAT_EQ(settings.sldr_Sensitivity->value(), kit::MouseLook::kDefaultSensitivity)
      << "not the slider's end";
  EXPECT_FLOAT_EQ(GameConfiguration::GetFloatGameKeyValue("sensitivity"),
                  kit::MouseLook::kDefaultSensitivity);
}

TEST_F(UISettingTest, TheSoundSwitchFlipsTheStoredValueAndTheListener) {
  struct Case {
    int stored;
    int presses;
    int storedAfter;
    bool heard;  // the scene's sounds afterwards
    int clicks;  // button sounds heard: only while the sound was on
  };
  // With 1 stored, the first press clicks and stores 0; the second is silent because the sound is
  // off by then, and stores 1, so two presses give one click. A stored 5 reads as off, so one
  // press turns it on and stores 1, without a click.
  const Case cases[] = {
      {1, 1, 0, false, 1},
      {1, 2, 1, true, 1},
      {5, 0, 5, false, 0},  // anything but 1 is off
      {5, 1, 1, true, 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE("stored " + std::to_string(test.stored) + ", " + std::to_string(test.presses) +
                 " presses");
    store->SetInt("sound", test.stored);
    UISetting& settings = Screen();
    // Drops anything recorded while the screen was starting, so the count covers the presses
    // alone.
    audio->Clear();
    for (int i = 0; i < test.presses; ++i) {
      settings.btn_Sound->onClick.Invoke();
    }
    EXPECT_EQ(static_cast<int>(Clicks()), test.clicks);
    EXPECT_EQ(store->GetInt("sound"), test.storedAfter);
    EXPECT_EQ(ShowsOn(settings.img_Sound), test.heard);
    EXPECT_EQ(listener->enabled(), test.heard);
    EXPECT_EQ(EffectAudible(), test.heard);
    // Removes this case's screen so that the next one is built afresh from its own stored value.
    world.Destroy(settings.node());
  }
}

TEST_F(UISettingTest, TheMusicSwitchMutesAndStopsTheMenuMusicThenPlaysItAgain) {
  UISetting& settings = Screen();
  settings.btn_Music->onClick.Invoke();
  EXPECT_EQ(store->GetInt("music"), 0);
  EXPECT_FALSE(ShowsOn(settings.img_Music));
  // Volume and playback are checked separately, since the switch must change both and then bring
  // both back.
  EXPECT_FLOAT_EQ(music->volume, 0.0f);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(listener->enabled()) << "the other sounds play on";

  settings.btn_Music->onClick.Invoke();
  EXPECT_EQ(store->GetInt("music"), 1);
  EXPECT_FLOAT_EQ(music->volume, 1.0f);
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(UISettingTest, TheSliderStoresTheLookSpeedThatTheNextLevelTurnsWith) {
  UISetting& settings = Screen();
  settings.sldr_Sensitivity->SetValue(1.5f);
  EXPECT_FLOAT_EQ(store->GetFloat("sensitivity"), 1.5f);
  settings.sldr_Sensitivity->SetValue(9.0f);
  EXPECT_FLOAT_EQ(store->GetFloat("sensitivity"), UISetting::kMaxSensitivity) << "clamped";

  // Made after the slider has moved, so it can have the value only from the store.
  auto& look = testing_support::AddAwake<kit::MouseLook>(world.CreateNode("Look"));
  StepFrames(1);
  EXPECT_FLOAT_EQ(look.sensitivity, UISetting::kMaxSensitivity);
}

TEST_F(UISettingTest, AQualityIsStoredAndTheRendererTakesItAtOnce) {
  UISetting& settings = Screen();
  std::vector<std::string> shown;
  // Added once the screen has started, so the list holds just the names shown for the two choices
  // below.
  settings.onGraphicShown.AddListener([&](const std::string& name) { shown.push_back(name); });
  audio->Clear();
  settings.OnGraphic("Low");
  EXPECT_EQ(store->GetString("graphicsQuality"), "Low");
  // Held by reference, so after the second choice it shows the new settings without asking the
  // renderer again.
  const engine::RenderSettings& applied = engine::Renderer::Of(world).settings();
  EXPECT_EQ(applied.maxShadows, engine::ShadowQuality::Off);
  EXPECT_LT(applied.renderScale, 1.0f);
  EXPECT_EQ(Clicks(), 1u);

  settings.OnGraphic("Ultra");  // no such quality: the best there is
  // The name that is stored is the one applied, not the one asked for, so "Ultra" does not stay in
  // the store.
  EXPECT_EQ(store->GetString("graphicsQuality"), "High");
  EXPECT_EQ(applied.maxShadows, engine::ShadowQuality::High);
  EXPECT_EQ(shown, (std::vector<std::string>{"Low", "High"}));
}

TEST_F(UISettingTest, LeftHandedAndAimAssistSwitchesAreStoredAndAimAssistStopsAtOnce) {
  UISetting& settings = Screen();
  auto& input = testing_support::AddAwake<kit::InputControl>(world.CreateNode("Player"));
  // With device reading off and the look device set by hand, the test does not depend on real
  // input.
  input.readDevices = false;
  input.lookDevice = kit::LookDevice::Touch;
  auto& assist = testing_support::AddAwake<kit::AimAssist>(world.CreateNode("Assist"));
  assist.input = input;
  // Aim assist has to be working beforehand, or finding it inactive after the press would prove
  // nothing.
  ASSERT_TRUE(assist.Active());

  settings.btn_AimAssist->onClick.Invoke();
  settings.btn_LeftHanded->onClick.Invoke();
  EXPECT_EQ(store->GetInt("aimAssist"), 0);
  EXPECT_FALSE(assist.Active());
  EXPECT_EQ(store->GetInt("leftHanded"), 1);
  EXPECT_FALSE(ShowsOn(settings.img_AimAssist));
  EXPECT_TRUE(ShowsOn(settings.img_LeftHanded));

  // The same component must become active again, without being rebuilt.
  settings.btn_AimAssist->onClick.Invoke();
  EXPECT_EQ(store->GetInt("aimAssist"), 1);
  EXPECT_TRUE(assist.Active());
}

}  // namespace
