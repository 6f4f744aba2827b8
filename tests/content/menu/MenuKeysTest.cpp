#include <gtest/gtest.h>

#include "content/menu/MenuSceneFixture.h"
#include "engine/input/Gamepad.h"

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
  SettledPopup();

  manager->GoToScreen(Loading);
  SettleFades();
  PressKey(KeyCode::Escape);
  SettleFades();
  EXPECT_EQ(Active(), Loading);
}

}  // namespace
