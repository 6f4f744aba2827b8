#include <gtest/gtest.h>

#include "content/ui/PressFeedback.h"
#include "content/ui/Widgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestScene.h"

namespace {

using content::Place;
using engine::Vector2;

class WidgetsTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    SetScreen(1280, 720);
    canvas = &MakeCanvas().node();
    content::UiStyle::Of(world).onClickSound.AddListener([this] { ++clickSounds; });
  }

  // A text button of 200 × 64 in the middle of the screen.
  content::TextButtonParts MiddleButton(bool silent = false) {
    return ui.TextButton(*canvas, "btn_Play", "Play", Place::Centre({0, 0}, {200, 64}),
                         content::ButtonRole::Primary, silent);
  }

  static float FaceScale(const engine::Button& button) {
    return button.GetComponent<content::PressFeedback>()->scale();
  }

  engine::Node* canvas = nullptr;
  content::Widgets ui{world};
  int clickSounds = 0;
};

// Screens keep what the factory returns in their fields and find the rest by path, so each
// root takes the name given and its parts the documented ones.
TEST_F(WidgetsTest, EachWidgetIsNamedAsAskedAndItsPartsAsDocumented) {
  const content::TextButtonParts play = MiddleButton();
  EXPECT_EQ(play.button.node().name(), "btn_Play");
  EXPECT_EQ(play.button.node().FindChild("Face/Label"), &play.label.node());

  const content::SliderRowParts sensitivity =
      ui.SliderRow(*canvas, "sldr_Sensitivity", "Sensitivity", 0.5f, 2.0f, 3.0f);
  EXPECT_EQ(sensitivity.row.node().name(), "sldr_Sensitivity");
  EXPECT_EQ(sensitivity.row.node().FindChild("Slider"), &sensitivity.slider.node());
  EXPECT_EQ(sensitivity.slider.value(), 2.0f) << "clamped to the range";

  const content::ToggleRowParts sound = ui.ToggleRow(*canvas, "btn_Sound", "Sound", false);
  EXPECT_EQ(sound.row.node().FindChild("Switch"), &sound.button.node());
  EXPECT_EQ(sound.row.node().FindChild("Switch/Face"), &sound.image.node());

  const content::CounterParts cash = ui.Counter(*canvas, "txt_Cash", "cash", "0");
  EXPECT_EQ(cash.rect.node().FindChild("Value"), &cash.value.node());
  EXPECT_FALSE(cash.icon.sprite.empty());

  auto& grid = ui.TileGrid(*canvas, "Levels", Place::Fill());
  const content::TileParts tile = ui.Tile(grid, "Level1", "01");
  EXPECT_EQ(tile.button.node().parent(), &grid.node());
  EXPECT_EQ(tile.button.node().FindChild("Face/Locked"), &tile.locked.node());
  EXPECT_FALSE(tile.locked.node().activeSelf());
  EXPECT_FALSE(tile.selected.node().activeSelf());

  // The popup's children carry the names its controller looks them up by.
  const content::PopupParts popup = ui.Popup(*canvas);
  engine::Node& root = popup.rect.node();
  EXPECT_EQ(root.FindChild("Title"), &popup.title.node());
  EXPECT_EQ(root.FindChild("Description"), &popup.description.node());
  EXPECT_EQ(root.FindChild("Buttons"), &popup.buttons);
  EXPECT_EQ(root.FindChild("Buttons/Button1"), &popup.button1.node());
  EXPECT_EQ(root.FindChild("Buttons/Button2"), &popup.button2.node());
  EXPECT_EQ(popup.button1.node().Child(0).GetComponentInChildren<engine::Text>(),
            &popup.button1Text);
  EXPECT_EQ(popup.button2.node().Child(0).GetComponentInChildren<engine::Text>(),
            &popup.button2Text);
}

// Menus over a paused game still answer: the face sinks while held and springs back, on
// unscaled time, and the button's state tints it.
TEST_F(WidgetsTest, AHeldButtonSinksAndSpringsBackWhileTheTimeScaleIsZero) {
  const content::TextButtonParts play = MiddleButton();
  const content::UiStyle& style = ui.style();
  const auto& face = *play.button.node().FindChild("Face")->GetComponent<engine::Image>();
  world.clock().SetTimeScale(0.0);
  StepFrames(1);  // touches hit the layout the player saw

  MouseDown({640, 360});
  StepFrames(1);
  EXPECT_LT(FaceScale(play.button), 1.0f) << "sinking from the first frame";
  EXPECT_GT(FaceScale(play.button), style.press.scale);
  StepFrames(10);
  EXPECT_FLOAT_EQ(FaceScale(play.button), style.press.scale);
  EXPECT_EQ(face.drawnColor(), face.color * style.buttonStates.pressed);

  MouseUp({640, 360});
  StepFrames(10);
  EXPECT_FLOAT_EQ(FaceScale(play.button), 1.0f);
  EXPECT_EQ(face.drawnColor(), face.color * style.buttonStates.normal);
  EXPECT_EQ(clickSounds, 1);

  // Not interactable: greyed and faded, and a press neither sinks it nor clicks.
  play.button.interactable = false;
  Click({640, 360});
  StepFrames(10);
  EXPECT_FLOAT_EQ(FaceScale(play.button), 1.0f);
  EXPECT_EQ(face.drawnColor(), face.color * style.buttonStates.disabled);
  EXPECT_FLOAT_EQ(play.button.node().FindChild("Face")->GetComponent<engine::CanvasGroup>()->alpha,
                  style.press.disabledAlpha);
  EXPECT_EQ(clickSounds, 1);
}

// The sink leaves the button's own rectangle alone, so a press at its very edge that is let go
// where it went down still clicks.
TEST_F(WidgetsTest, APressAtTheEdgeStillClicksOnceTheFaceHasSunk) {
  const content::TextButtonParts play = MiddleButton();
  int clicks = 0;
  play.button.onClick.AddListener([&clicks] { ++clicks; });
  StepFrames(1);
  const Vector2 edge{541, 360};  // one pixel inside the left edge
  MouseDown(edge);
  StepFrames(10);
  MouseUp(edge);
  StepFrames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, TheClickSoundComesOncePerClickAndOnlyFromButtonsThatMakeOne) {
  struct Case {
    const char* name;
    bool silent;
    Vector2 releasedAt;
    int sounds;
  };
  const Case cases[] = {
      {"a click", false, {640, 360}, 1},
      {"a silent button", true, {640, 360}, 0},
      {"let go off the button", false, {640, 600}, 0},
  };
  for (const Case& run : cases) {
    const content::TextButtonParts button = MiddleButton(run.silent);
    StepFrames(1);
    clickSounds = 0;
    MouseDown({640, 360});
    StepFrames(1);
    MouseUp(run.releasedAt);
    StepFrames(1);
    EXPECT_EQ(clickSounds, run.sounds) << run.name;
    world.Destroy(button.button.node());
    StepFrames(1);
  }

  // A popup clears the handlers it added to its buttons after each use; the sound stays.
  const content::PopupParts popup = ui.Popup(*canvas);
  popup.button1.onClick.AddListener([] {});
  popup.button1.onClick.RemoveAllListeners();
  StepFrames(1);
  clickSounds = 0;
  const Vector2 centre = popup.button1.GetComponent<engine::RectTransform>()->LocalToScreen({0, 0});
  Click(centre);
  EXPECT_EQ(clickSounds, 1);
}

}  // namespace
