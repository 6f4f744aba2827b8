#include "UiTestScene.h"
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

using engine::KeyCode;
using engine::Vector2;

class WidgetTest : public testing_support::UiTest {
 protected:
  engine::Slider& MakeSlider() {
    engine::Image& track = MakeImage(MakeCanvas().node(), "Slider", {0.0f, 0.0f}, {400.0f, 40.0f});
    auto& slider = testing_support::AddAwake<engine::Slider>(track.node());
    slider.onValueChanged.AddListener([this](float value) { changes.push_back(value); });
    return slider;
  }

  // A key tapped within one frame.
  void Key(KeyCode key) {
    Feed(engine::KeyEvent{key, true});
    Feed(engine::KeyEvent{key, false});
    StepFrames(1);
  }

  std::vector<float> changes;
};

TEST_F(WidgetTest, SliderClampsEverySetAndReportsChangesMadeFromCode) {
  engine::Slider& slider = MakeSlider();
  slider.SetRange(0.5f, 10.0f);  // 0 is below the range: moved to 0.5, and reported
  EXPECT_EQ(changes, std::vector<float>{0.5f});
  struct Case {
    float set;
    float expected;
    bool reported;
  };
  const Case cases[] = {{3.25f, 3.25f, true},
                        {3.25f, 3.25f, false},
                        {-4.0f, 0.5f, true},
                        {99.0f, 10.0f, true},
                        {12.0f, 10.0f, false}};
  for (const Case& set : cases) {
    changes.clear();
    slider.SetValue(set.set);
    EXPECT_FLOAT_EQ(slider.value(), set.expected) << set.set;
    EXPECT_EQ(changes.size(), set.reported ? 1u : 0u) << set.set;
  }
  changes.clear();
  slider.SetValue(4.4f);
  slider.SetWholeNumbers(true);
  EXPECT_FLOAT_EQ(slider.value(), 4.0f);
  EXPECT_EQ(changes, (std::vector<float>{4.4f, 4.0f}));
  slider.SetValueWithoutNotify(7.6f);
  EXPECT_FLOAT_EQ(slider.value(), 8.0f);
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(WidgetTest, SliderFollowsThePointerAlongItsTrack) {
  engine::Slider& slider = MakeSlider();
  slider.SetRange(0.0f, 100.0f);
  StepFrames(1);
  // The track spans pixels 440..840 across at the screen's middle.
  MouseDown({540.0f, 360.0f});
  StepFrames(1);
  EXPECT_NEAR(slider.value(), 25.0f, 0.01f);
  MouseMove({2000.0f, 360.0f});
  StepFrames(1);
  EXPECT_FLOAT_EQ(slider.value(), 100.0f);
  MouseUp({2000.0f, 360.0f});
  StepFrames(1);
}

TEST_F(WidgetTest, ToggleFlipsOnEachClickAndReportsIt) {
  engine::Image& box = MakeImage(MakeCanvas().node(), "Toggle", {}, {60.0f, 60.0f});
  auto& toggle = testing_support::AddAwake<engine::Toggle>(box.node());
  std::vector<bool> states;
  toggle.onValueChanged.AddListener([&states](bool on) { states.push_back(on); });
  StepFrames(1);
  Click({640.0f, 360.0f});
  Click({640.0f, 360.0f});
  toggle.SetIsOn(false);  // already off: nothing to report
  EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

class InputFieldTest : public WidgetTest {
 protected:
  void SetUp() override {
    engine::Canvas& canvas = MakeCanvas();
    engine::Image& frame = MakeImage(canvas.node(), "Field", {}, {400.0f, 60.0f});
    field = &testing_support::AddAwake<engine::InputField>(frame.node());
    engine::RectTransform& label = MakeWidget(frame.node(), "Text");
    label.StretchToParent({10.0f, 10.0f, 5.0f, 5.0f});
    field->textComponent = testing_support::AddAwake<engine::Text>(label.node());
    engine::RectTransform& hint = MakeWidget(frame.node(), "Placeholder");
    hint.StretchToParent({10.0f, 10.0f, 5.0f, 5.0f});
    field->placeholder = testing_support::AddAwake<engine::Text>(hint.node());
    field->caretRect =
        MakeImage(frame.node(), "Caret", {}, {2.0f, 30.0f}).GetComponent<engine::RectTransform>();
    field->onEndEdit.AddListener([this](const std::string& text) { ended.push_back(text); });
    MakeImage(canvas.node(), "Elsewhere", {0.0f, -200.0f}, {100.0f, 100.0f});
    StepFrames(1);
  }

  void Type(std::string text) {
    Feed(engine::TextEvent{std::move(text)});
    StepFrames(1);
  }

  engine::InputField* field = nullptr;
  std::vector<std::string> ended;
};

TEST_F(InputFieldTest, AClickFocusesItAndTypedTextEditsAtTheCaret) {
  EXPECT_FALSE(engine::Input::Of(world).textInputActive());
  Type("ignored");  // not focused yet
  Click({640.0f, 360.0f});
  ASSERT_TRUE(field->isFocused());
  EXPECT_TRUE(engine::Input::Of(world).textInputActive());

  Type("Héllo");
  EXPECT_EQ(field->text(), "Héllo");
  EXPECT_FALSE(field->placeholder->node().activeSelf());
  Key(KeyCode::Left);
  Key(KeyCode::Left);
  Type(" w");
  EXPECT_EQ(field->text(), "Hél wlo");
  Key(KeyCode::Backspace);
  Key(KeyCode::Delete);
  EXPECT_EQ(field->text(), "Hél o");
  EXPECT_EQ(field->caretPosition(), 4u);
  // Shift+Home selects back to the start; typing replaces the selection.
  Feed(engine::KeyEvent{KeyCode::LeftShift, true});
  Key(KeyCode::Home);
  Feed(engine::KeyEvent{KeyCode::LeftShift, false});
  EXPECT_EQ(field->selectionAnchor(), 4u);
  EXPECT_EQ(field->caretPosition(), 0u);
  Type("Y");
  EXPECT_EQ(field->text(), "Yo");
  Key(KeyCode::Enter);
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(engine::Input::Of(world).textInputActive());
  EXPECT_EQ(ended, std::vector<std::string>{"Yo"});
}

TEST_F(InputFieldTest, TheCharacterLimitCountsCharactersAndAPressElsewhereEndsTheEdit) {
  field->characterLimit = 4;
  Click({640.0f, 360.0f});
  Type("añbcdef");
  EXPECT_EQ(field->text(), "añbc");
  field->SetText("123456");
  EXPECT_EQ(field->text(), "1234");
  Click({640.0f, 560.0f});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"1234"});
}

}  // namespace
