/*
 * Tests the card of key help that is shown until the player closes it. The fixture gives the world
 * a fresh key-value store, shows the card through ShowOnce, and sends touch, key and gamepad
 * events a frame at a time. Closing the card must set the seen flag in that store, and the flag
 * then keeps the card from showing again.
 */
#include <string>

#include "support/TempFolder.h"
#include <gtest/gtest.h>

#include "content/ui/KeyHelp.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/UiTestScene.h"
#include "game/state/GameConfiguration.h"

namespace {

class KeyHelpCardTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    SetScreen(1280, 720);
    auto opened = engine::KeyValueStore::Open(folder / "store.db");
    ASSERT_TRUE(opened.Ok()) << opened.Error();
    // The world's services take the store over, and this pointer only looks at it.
    store = &world.services().Provide(std::move(opened.Value()));
  }

  // The card, laid out once as the player would see it, or null.
  content::KeyHelpCard* Show() {
    content::KeyHelpCard* card = content::KeyHelpCard::ShowOnce(world);
    StepFrames(1);
    return card;
  }
  bool CardShown() const { return world.FindNode("pnl_KeyHelp") != nullptr; }
  int Seen() const { return store->GetInt(game::GameConfiguration::gameKeyHelpSeenKey); }

  // Finds the button by name and aims at its centre, going from its local space to the canvas and
  // then to the screen, so the test holds wherever the layout puts it.
  void TapTheButton() {
    const auto& rect = *world.FindNode("btn_KeyHelpClose")->GetComponent<engine::RectTransform>();
    const engine::Vector2 centre = world.FindNode("KeyHelpCanvas")
                                       ->GetComponent<engine::Canvas>()
                                       ->CanvasToScreen(rect.LocalToCanvas({0.0f, 0.0f}));
    Finger(1, engine::FingerAction::Down, centre);
    StepFrames(1);
    Finger(1, engine::FingerAction::Up, centre);
    StepFrames(1);
  }
  void Press(engine::KeyCode key) {
    Feed(engine::KeyEvent{key, true});
    StepFrames(1);
    Feed(engine::KeyEvent{key, false});
    StepFrames(1);
  }
  void PressStart() {
    // The gamepad is announced under id 7 before its button event, which carries the same id.
    Feed(engine::GamepadDeviceEvent{7, true});
    Feed(engine::GamepadButtonEvent{7, engine::GamepadButton::Start, true});
    StepFrames(1);
  }

  testing_support::TempFolder folder;
  engine::KeyValueStore* store = nullptr;
};

// WayName uses these values as subscripts, so its names must stay in this order.
enum class Way { Tap, Enter, Start };

class KeyHelpDismissalTest : public KeyHelpCardTest, public ::testing::WithParamInterface<Way> {
 protected:
  void Close(Way way) {
    switch (way) {
      case Way::Tap:
        return TapTheButton();
      case Way::Enter:
        return Press(engine::KeyCode::Enter);
      case Way::Start:
        return PressStart();
    }
  }
};

TEST_P(KeyHelpDismissalTest, ClosesTheCardAndRemembersItWasSeen) {
  ASSERT_NE(Show(), nullptr);
  EXPECT_TRUE(CardShown());
  EXPECT_EQ(Seen(), 0);

  Close(GetParam());
  StepFrames(1);
  EXPECT_FALSE(CardShown());
  EXPECT_EQ(Seen(), 1);
  EXPECT_EQ(Show(), nullptr) << "never shown again";
  EXPECT_FALSE(CardShown());
}

std::string WayName(const ::testing::TestParamInfo<Way>& info) {
  constexpr const char* kNames[] = {"tap", "enter", "start"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, KeyHelpDismissalTest,
                         ::testing::Values(Way::Tap, Way::Enter, Way::Start), WayName);

// A card left open (the player leaves the scene) comes back next time; other keys and a tap
// beside its button leave it up, as play goes on under it.
TEST_F(KeyHelpCardTest, StaysUntilClosedAndComesBackIfNeverClosed) {
  ASSERT_NE(Show(), nullptr);
  Press(engine::KeyCode::W);
  Finger(2, engine::FingerAction::Down, {400.0f, 300.0f});
  StepFrames(1);
  // Asked while finger 2 is still down, since the answer concerns a touch in progress.
  EXPECT_FALSE(ui().IsPointerOnUi(2)) << "the card takes no touch but its button's";
  Finger(2, engine::FingerAction::Up, {400.0f, 300.0f});
  StepFrames(1);
  EXPECT_TRUE(CardShown());

  // Taking the canvas away is not closing the card: the flag stays 0, so the next Show must build
  // it again.
  world.Destroy(*world.FindNode("KeyHelpCanvas"));
  StepFrames(1);
  EXPECT_EQ(Seen(), 0);
  EXPECT_NE(Show(), nullptr);
  EXPECT_TRUE(CardShown());
}

}  // namespace
