/*
 * Feeds keys, pad buttons, touches and clicks to the engine's input and checks how the menu
 * answers: which screen opens, what Escape and the pad's B leave, and when the highlight shows.
 * Unlike the fixture's Press, this goes the whole way from an input event through the highlighted
 * button to the change of screen. The frames stepped after an event therefore matter, and the
 * tests rely on where the highlight stands from one press to the next.
 */
#include <functional>

#include <gtest/gtest.h>

#include "content/menu/MenuSceneFixture.h"
#include "content/ui/PadNavigation.h"
#include "engine/input/Gamepad.h"
#include "game/menu/UIScreen.h"

namespace {

using engine::KeyCode;
using game::UIScreenType;
using menu_scene_test::MenuSceneTest;
using enum game::UIScreenType;

TEST_F(MenuSceneTest, KeysWorkTheShownScreenAndEscapeGoesBackThenAsksToLeave) {
  LoadMenu();
  PressKey(KeyCode::Enter);  // Play has the highlight when the menu opens
  SettleFades();
  ASSERT_EQ(Active(), Mode_Selection);
  PressKey(KeyCode::Enter);
  SettleFades();
  ASSERT_EQ(Active(), Environment_Selection) << "the hidden main menu's buttons are out of reach";

  PressKey(KeyCode::Escape);
  SettleFades();
  EXPECT_EQ(Active(), Mode_Selection);
  PressKey(KeyCode::Escape);
  SettleFades();
  EXPECT_EQ(Active(), MainMenu);
  EXPECT_FALSE(PopupUp());

  PressKey(KeyCode::Escape);
  ASSERT_TRUE(PopupUp());
  EXPECT_EQ(manager->popup->title->text, "Message");
  // Escape counts as No here: the popup goes and no quit is requested, unlike Enter below.
  PressKey(KeyCode::Escape);
  EXPECT_FALSE(PopupUp());
  EXPECT_FALSE(world.quitRequested());

  PressKey(KeyCode::Escape);
  ASSERT_TRUE(PopupUp());
  PressKey(KeyCode::Enter);  // "Yes" has the popup's highlight
  EXPECT_TRUE(world.quitRequested());
}

TEST_F(MenuSceneTest, ThePadsBGoesBackAndEscapeLeavesALoadingPopupAndTheLoadingScreenAlone) {
  LoadMenu();
  manager->GoToScreen(Settings);
  SettleFades();
  auto& input = engine::Input::Of(world);
  // The pad is announced under id 3 before its button is pressed. Press and release are fed in
  // separate frames so that a frame runs with the button held.
  input.Feed(engine::GamepadDeviceEvent{3, true});
  input.Feed(engine::GamepadButtonEvent{3, engine::GamepadButton::B, true});
  StepFrames(1);
  input.Feed(engine::GamepadButtonEvent{3, engine::GamepadButton::B, false});
  SettleFades();
  EXPECT_EQ(Active(), MainMenu);

  manager->ShowPopup(game::UIPopupType::LoadingPopup, "Wait", "");
  PressKey(KeyCode::Escape);
  EXPECT_TRUE(PopupUp());
  manager->DismissPopup();
  // Waits for the popup to finish shrinking, so that it cannot take the Escape meant for the
  // Loading screen.
  SettledPopup();

  manager->GoToScreen(Loading);
  SettleFades();
  PressKey(KeyCode::Escape);
  SettleFades();
  EXPECT_EQ(Active(), Loading);
}

// The highlight is for keys and pads: hidden in touch play, shown from a key or pad press until
// the next touch or mouse press, and kept on the next screen a key opens.
TEST_F(MenuSceneTest, TheHighlightShowsFromAKeyOrPadPressUntilTheNextTouchOrClick) {
  LoadMenu();
  auto& input = engine::Input::Of(world);
  const auto highlightShown = [&](UIScreenType screen) {
    // FindChild follows a path, so this finds the rim while it sits directly under the screen's
    // node. Once it sits under a button the result is null, and the search below reaches it
    // through the navigation that belongs to this screen.
    const engine::Node* rim = manager->screenRefs.at(screen)->node().FindChild("PadHighlight");
    if (rim == nullptr) {  // moved onto the highlighted button
      for (auto* navigation : world.FindComponents<content::PadNavigation>()) {
        if (navigation->Selected() != nullptr &&
            navigation->node().GetComponent<game::UIScreen>() ==
                manager->screenRefs.at(screen).Get()) {
          rim = navigation->Selected()->node().FindChild("PadHighlight");
        }
      }
    }
    return rim != nullptr && rim->activeInHierarchy();
  };
  const engine::Vector2 empty{640.0f, 690.0f};  // on the backdrop, not on a button
  // The steps run in order on one scene, each from the state the last one left: the finger must
  // hide what the key showed. Down moves the highlight off Play and the pad's DPadUp moves it
  // back, which the Enter after the loop depends on.
  const struct {
    const char* what;
    std::function<void()> act;
    bool shown;
  } steps[] = {
      {"opened", [] {}, false},
      {"a key", [&] { PressKey(KeyCode::Down); }, true},
      {"a finger",
       [&] {
         input.Feed(engine::FingerEvent{1, engine::FingerAction::Down, empty});
         StepFrames(1);
         input.Feed(engine::FingerEvent{1, engine::FingerAction::Up, empty});
         StepFrames(1);
       },
       false},
      {"the pad",
       [&] {
         input.Feed(engine::GamepadDeviceEvent{3, true});
         input.Feed(engine::GamepadButtonEvent{3, engine::GamepadButton::DPadUp, true});
         StepFrames(1);
         input.Feed(engine::GamepadButtonEvent{3, engine::GamepadButton::DPadUp, false});
         StepFrames(1);
       },
       true},
      {"the mouse",
       [&] {
         input.Feed(engine::MouseButtonEvent{engine::MouseButton::Left, true, empty});
         StepFrames(1);
         input.Feed(engine::MouseButtonEvent{engine::MouseButton::Left, false, empty});
         StepFrames(1);
       },
       false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(highlightShown(MainMenu), step.shown);
  }
  PressKey(KeyCode::Enter);  // the pad took the highlight back up to Play
  SettleFades();
  ASSERT_EQ(Active(), Mode_Selection);
  EXPECT_TRUE(highlightShown(Mode_Selection)) << "the key that opened the screen";
}

}  // namespace
