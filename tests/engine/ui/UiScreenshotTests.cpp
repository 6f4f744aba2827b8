#include "UiTestScene.h"
#include "support/OffscreenScreen.h"
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FrameTimeReadout.h"

namespace {

using engine::Vector2;
using engine::Vector4;

// Real frames drawn through the GL renderer in the offscreen driver and read back.
class UiScreenshotTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    if (!screen_.ok()) {
      GTEST_SKIP() << "no window to render in: " << screen_.failure();
    }
  }

  engine::Texture Shoot(const char* name) {
    StepFrames(1);
    return screen_.Shoot(name);
  }

  static bool IsRed(Vector4 pixel) { return pixel.x > 0.8f && pixel.y < 0.2f && pixel.z < 0.2f; }

  testing_support::OffscreenScreen screen_{world, 640, 360};
};

TEST_F(UiScreenshotTest, AHalfFilledBarIsFilledToItsMiddle) {
  engine::Canvas& canvas = MakeCanvas();
  engine::Image& track = MakeImage(canvas.node(), "Track", {}, {800.0f, 60.0f});
  track.color = {0.2f, 0.2f, 0.2f, 1.0f};
  engine::Image& bar = MakeImage(canvas.node(), "Bar", {}, {800.0f, 60.0f});
  bar.color = {1.0f, 0.0f, 0.0f, 1.0f};
  bar.type = engine::Image::Type::Filled;
  bar.fillAmount = 0.5f;
  const engine::Texture shot = Shoot("half-filled-bar");
  ASSERT_EQ(shot.width, 640);
  // At 640×360 the bar spans pixels 120..520 across; its middle is at 320.
  const int row = 180;
  EXPECT_TRUE(IsRed(shot.Pixel(125, row)));
  EXPECT_TRUE(IsRed(shot.Pixel(316, row)));
  EXPECT_FALSE(IsRed(shot.Pixel(324, row)));
  EXPECT_NEAR(shot.Pixel(500, row).x, 0.2f, 0.03f);  // the track shows beyond the fill
}

TEST_F(UiScreenshotTest, AHiddenGroupDrawsNothing) {
  engine::Canvas& canvas = MakeCanvas();
  engine::RectTransform& popup = MakeWidget(canvas.node(), "Popup");
  popup.StretchToParent();
  auto& group = testing_support::AddAwake<engine::CanvasGroup>(popup.node());
  MakeImage(popup.node(), "Panel", {}, {600.0f, 400.0f}).color = {1.0f, 0.0f, 0.0f, 1.0f};
  EXPECT_TRUE(IsRed(Shoot("group-shown").Pixel(320, 180)));

  group.alpha = 0.0f;
  const engine::Texture hidden = Shoot("group-hidden");
  for (Vector2 at : {Vector2(320.0f, 180.0f), Vector2(200.0f, 100.0f), Vector2(450.0f, 260.0f)}) {
    const Vector4 pixel = hidden.Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_LT(pixel.x + pixel.y + pixel.z, 0.05f) << at.x << ", " << at.y;
  }
}

// The --fps readout: yellow TrueType along the top-left edge, outlined in black so it reads on
// any scene (here a white screen).
TEST_F(UiScreenshotTest, FrameTimeReadoutShowsOutlinedInTheTopLeftCorner) {
  engine::Canvas& canvas = MakeCanvas();
  MakeImage(canvas.node(), "White", {}, {2000.0f, 2000.0f}).color = Vector4(1.0f);
  const auto count = [](const engine::Texture& image, auto&& test) {
    int found = 0;
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 160; ++x) {
        found += test(image.Pixel(x, y)) ? 1 : 0;
      }
    }
    return found;
  };
  const auto yellow = [](Vector4 pixel) {
    return pixel.x > 0.9f && pixel.y > 0.9f && pixel.z < 0.6f;
  };
  const auto dark = [](Vector4 pixel) { return pixel.x + pixel.y + pixel.z < 0.6f; };
  EXPECT_EQ(count(Shoot("no-readout"), yellow), 0);

  testing_support::Built(world, [this] { engine::FrameTimeReadout::Show(world); });
  const engine::Texture shown = Shoot("readout");
  EXPECT_GT(count(shown, yellow), 40);
  EXPECT_GT(count(shown, dark), 40) << "the outline";
}

}  // namespace
