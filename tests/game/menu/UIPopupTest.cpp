/*
 * Drives the menu's popup and a sliding drawer frame by frame and reads the result from their
 * nodes. A popup test opens with ShowPopup, lets the scaling run out through Settle, and closes
 * with DismissPopup. The button handlers append tags to the shared clicks list, so one vector
 * comparison covers both which handler ran and in what order.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/menu/MenuFixture.h"
#include "game/menu/UIDrawer.h"

namespace {

using game::UIPopupType;
using menu_testing::MenuTest;
using enum game::UIScreenType;

class PopupTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    BuildRoot({MainMenu, Settings});
  }

  // Returns at once if isScaling is not set, so it belongs after a ShowPopup or DismissPopup. The
  // cap of 120 frames lets an animation that never ends fail in the checks that follow instead of
  // hanging the run.
  void Settle() {
    for (int frame = 0; frame < 120 && popup->isScaling; ++frame) {
      StepFrames(1);
    }
  }

  bool RowShown() { return popup->buttons->activeSelf(); }
  bool SecondShown() { return popup->button2->node().activeSelf(); }
  float Scale() { return popup->node().transform().localScale().x; }
  // Invokes the handler directly, with no pointer involved, so a press also lands while the popup
  // is shrinking.
  void Click(int button) { (button == 1 ? popup->button1 : popup->button2)->onClick.Invoke(); }

  std::vector<std::string> clicks;
  // The tag is captured by value because the handlers outlive this call. Buttons("a") gives the
  // captions "a yes" and "a no", and their presses append "a1" and "a2".
  game::PopupButtonParams Buttons(const std::string& tag) {
    return {{tag + " yes", [this, tag] { clicks.push_back(tag + "1"); }},
            {tag + " no", [this, tag] { clicks.push_back(tag + "2"); }}};
  }
};

TEST_F(PopupTest, FillsItsTextsAndShowsTheButtonsOfItsKind) {
  struct Case {
    UIPopupType type;
    bool row;
    bool second;
  };
  // One popup serves the three kinds in turn, so a kind starts from whatever the dismissal before
  // it left behind.
  for (const Case& kind : {Case{UIPopupType::OneButtonPopup, true, false},
                           Case{UIPopupType::TwoButtonPopup, true, true},
                           Case{UIPopupType::LoadingPopup, false, true}}) {
    SCOPED_TRACE(static_cast<int>(kind.type));
    manager->ShowPopup(kind.type, "Title", "Text", Buttons("a"));
    EXPECT_TRUE(fader->activeSelf()) << "the fader comes on before the popup has grown";
    Settle();
    EXPECT_EQ(popup->title->text, "Title");
    EXPECT_EQ(popup->description->text, "Text");
    EXPECT_EQ(RowShown(), kind.row);
    EXPECT_EQ(SecondShown(), kind.second);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_EQ(popup->canvasGroup->alpha, 1.0f);
    if (kind.type != UIPopupType::LoadingPopup) {
      EXPECT_EQ(popup->button1Text->text, "a yes");
    }

    manager->DismissPopup();
    EXPECT_FALSE(fader->activeSelf()) << "the fader goes off as the shrink begins";
    Settle();
    EXPECT_EQ(Scale(), 0.0f);
    // OneButtonPopup had button2 off and LoadingPopup had the row off; at scale 0 both flags must
    // be on again.
    EXPECT_TRUE(RowShown()) << "reset once shrunk";
    EXPECT_TRUE(SecondShown());
  }
}

TEST_F(PopupTest, AButtonRunsOnlyItsCallbackAndTheNextPopupOnlyItsOwn) {
  manager->ShowPopup(UIPopupType::TwoButtonPopup, "First", "", Buttons("a"));
  Settle();
  Click(2);
  EXPECT_EQ(clicks, std::vector<std::string>{"a2"});
  EXPECT_EQ(Scale(), 1.0f) << "a press does not close the popup";

  manager->DismissPopup();
  StepFrames(2);
  Click(1);  // the handlers stay while it shrinks
  Settle();
  manager->ShowPopup(UIPopupType::TwoButtonPopup, "Second", "", Buttons("b"));
  Click(1);
  Click(2);
  // "a1" comes from the press during the shrink. A first handler still attached to the second
  // popup would add another "a" entry after it.
  EXPECT_EQ(clicks, (std::vector<std::string>{"a2", "a1", "b1", "b2"}));
}

TEST_F(PopupTest, OpacityFollowsTheScaleAndADismissWhileGrowingReversesIt) {
  manager->ShowPopup(UIPopupType::OneButtonPopup, "", "", Buttons("a"));
  StepFrames(3);
  const float halfway = Scale();
  // Three frames must land strictly between the ends, or the equalities below would prove nothing
  // about following.
  ASSERT_GT(halfway, 0.0f);
  ASSERT_LT(halfway, 1.0f);
  EXPECT_EQ(popup->canvasGroup->alpha, halfway);
  EXPECT_EQ(popup->currentScale, halfway);

  manager->DismissPopup();
  StepFrames(1);
  // OneButtonPopup keeps button2 off and the reset turns it on, so off here means the reset has
  // not run.
  EXPECT_FALSE(SecondShown()) << "no reset before the shrink reaches 0";
  Settle();
  EXPECT_EQ(Scale(), 0.0f);
  EXPECT_TRUE(SecondShown());
}

// The rect is 300 wide, so anchoredPosition.x is 300 when open and 0 when closed.
TEST_F(PopupTest, ADrawerSlidesToItsWidthAndBackAndItsButtonsCloseItBehindThem) {
  auto& drawer = testing_support::Built([&] {
    engine::Node& node = world.CreateNode("Drawer", &screens.at(MainMenu)->node());
    node.AddComponent<engine::RectTransform>().sizeDelta = {300.0f, 600.0f};
    auto* built = &node.AddComponent<game::UIDrawer>();
    built->ButtonToScreenList.push_back({&AddButton(node, "btn_Settings"), Settings});
    return built;
  });
  engine::RectTransform& rect = *drawer.drawerRect;
  engine::Button& toSettings = *drawer.ButtonToScreenList.front().button;

  drawer.Show();
  StepFrames(60);
  EXPECT_EQ(rect.anchoredPosition.x, 300.0f);
  EXPECT_FALSE(drawer.isSliding);

  toSettings.onClick.Invoke();
  StepFrames(60);
  EXPECT_EQ(rect.anchoredPosition.x, 0.0f);
  EXPECT_EQ(Active(), Settings);
}

}  // namespace
