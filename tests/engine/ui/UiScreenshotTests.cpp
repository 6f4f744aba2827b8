/*
 * Renders small interface scenes at 640 by 360 and judges the pixels that come back. The simpler
 * tests probe chosen pixels or count colours in a corner. The atlas tests build a richer scene
 * from the shared atlas, shoot it, report low memory and shoot again, then compare the two shots
 * byte by byte. Every shot goes through Shoot, which steps a frame first, so changes made to
 * widgets since the last shot are in the picture.
 */
#include "UiTestScene.h"
#include "support/OffscreenScreen.h"
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/FrameTimeReadout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/VectorPainter.h"

namespace {

using engine::Vector2;
using engine::Vector4;

// Real frames drawn through the GL renderer in the offscreen driver and read back.
class UiScreenshotTest : public testing_support::UiTest {
 protected:
  // Without a window the test is skipped and not failed. The skip returns from this function only,
  // so a derived SetUp has to check for it.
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

  // The world belongs to a base class, so it exists before this screen is built on it and outlives
  // it.
  testing_support::OffscreenScreen screen_{world, 640, 360};
};

TEST_F(UiScreenshotTest, AHalfFilledBarIsFilledToItsMiddle) {
  engine::Canvas& canvas = MakeCanvas();
  engine::Image& track = MakeImage(canvas.node(), "Track", {}, {800.0f, 60.0f});
  track.color = {0.2f, 0.2f, 0.2f, 1.0f};
  // Same rectangle as the track and made after it, so it covers the track wherever it is filled.
  engine::Image& bar = MakeImage(canvas.node(), "Bar", {}, {800.0f, 60.0f});
  bar.color = {1.0f, 0.0f, 0.0f, 1.0f};
  bar.type = engine::Image::Type::Filled;
  // Half of the bar's 400 pixels is 200, so the fill ends at 120 + 200 = 320. The probes at 316
  // and 324 stand four pixels either side of that edge.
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
  // Shows first that the panel does draw here; otherwise the dark pixels below would prove
  // nothing.
  EXPECT_TRUE(IsRed(Shoot("group-shown").Pixel(320, 180)));

  group.alpha = 0.0f;
  const engine::Texture hidden = Shoot("group-hidden");
  // Two canvas units make one pixel, so the panel covers 300 by 200 pixels, from 170 to 470 across
  // and 80 to 280 down. All three points lie inside it.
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
  // Counts matching pixels in the top-left 160 by 20, the only part of the shot this test looks
  // at.
  const auto count = [](const engine::Texture& image, auto&& test) {
    int found = 0;
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 160; ++x) {
        found += test(image.Pixel(x, y)) ? 1 : 0;
      }
    }
    return found;
  };
  // The limit on blue is what tells the text from the white behind it.
  const auto yellow = [](Vector4 pixel) {
    return pixel.x > 0.9f && pixel.y > 0.9f && pixel.z < 0.6f;
  };
  const auto dark = [](Vector4 pixel) { return pixel.x + pixel.y + pixel.z < 0.6f; };
  // The white scene alone has no yellow here, so what is counted later comes from the readout.
  EXPECT_EQ(count(Shoot("no-readout"), yellow), 0);

  testing_support::Built(world, [this] { engine::FrameTimeReadout::Show(world); });
  const engine::Texture shown = Shoot("readout");
  EXPECT_GT(count(shown, yellow), 40);
  EXPECT_GT(count(shown, dark), 40) << "the outline";
}

// A screen drawn from the atlas: outlined text, a painted ring, a sliced panel and a plain
// colour (the atlas's white block).
class AtlasDropScreenshotTest : public UiScreenshotTest {
 protected:
  void SetUp() override {
    UiScreenshotTest::SetUp();
    // GTEST_SKIP in the base SetUp does not stop this one, which would otherwise go on to build
    // the scene.
    if (IsSkipped()) {
      return;
    }
    engine::UiAtlas& atlas = engine::UiAtlas::Shared();
    const auto paint = [&](int side, std::function<void(engine::VectorPainter&)> draw) {
      const std::optional<engine::UiRect> cell = engine::PaintAtlasCell(atlas, side, side, draw);
      // A third of the side serves as the border for slicing. For the 30-pixel panel that is 10,
      // just enough to hold a corner: 2 of margin and 8 of radius.
      return atlas.MakeSprite(cell.value(), Vector4(side / 3.0f));
    };
    const engine::Sprite ring = paint(64, [](engine::VectorPainter& p) {
      p.FillRing({32, 32}, 30, 20, engine::Paint::Solid({1.0f, 0.6f, 0.1f, 1.0f}));
    });
    const engine::Sprite panel = paint(30, [](engine::VectorPainter& p) {
      p.FillRoundedRect(
          {2, 2}, {28, 28}, 8,
          engine::Paint::Linear({0, 0}, Vector4(1.0f), {0, 30}, {0.3f, 0.5f, 1.0f, 1.0f}));
    });
    // Painted but never drawn: it stays given back after the redraw.
    unshown_ = paint(16, [](engine::VectorPainter& p) {
      p.FillCircle({8, 8}, 7, engine::Paint::Solid(Vector4(1.0f)));
    });

    engine::Canvas& canvas = MakeCanvas();
    // MakeText adds to this node, so it must be set before the label is made.
    canvas_ = &canvas.node();
    MakeImage(canvas.node(), "Backdrop", {}, {2000.0f, 2000.0f}).color = {0.1f, 0.3f, 0.2f, 1.0f};
    engine::Image& sliced = MakeImage(canvas.node(), "Panel", {-300.0f, 150.0f}, {400.0f, 200.0f});
    sliced.sprite = panel;
    sliced.type = engine::Image::Type::Sliced;
    // 128 canvas units are 64 pixels on this screen, the size of the ring's cell.
    MakeImage(canvas.node(), "Ring", {350.0f, 150.0f}, {128.0f, 128.0f}).sprite = ring;
    label_ = &MakeText("Label", {0.0f, -120.0f}, "Low memory 0123");
    label_->effect.kind = engine::TextEffect::Kind::Outline;
  }

  // Fixes the box, size and colour, so two labels given the same position and text can be compared
  // pixel for pixel.
  engine::Text& MakeText(const char* name, Vector2 position, std::string text) {
    auto& label = testing_support::AddAwake<engine::Text>(
        MakeWidget(*canvas_, name, position, {900.0f, 120.0f}).node());
    label.text = std::move(text);
    label.fontSize = 64.0f;
    label.color = {1.0f, 0.2f, 0.2f, 1.0f};
    return label;
  }

  // The largest difference of one channel between two shots, in 1/255 steps.
  static int LargestDifference(const engine::Texture& a, const engine::Texture& b) {
    int largest = 0;
    // Indexes both shots by the length of the first, so the second must be no shorter. Shots of
    // the one screen have the same size.
    for (size_t index = 0; index < a.pixels.size(); ++index) {
      largest = std::max(largest, std::abs(int{a.pixels[index]} - int{b.pixels[index]}));
    }
    return largest;
  }

  engine::Node* canvas_ = nullptr;
  engine::Text* label_ = nullptr;
  engine::Sprite unshown_;
};

TEST_F(AtlasDropScreenshotTest, ARedrawAfterLowMemoryLooksTheSameAndRepaintsOnlyWhatIsDrawn) {
  const engine::Texture before = Shoot("atlas-before-drop");
  engine::UiAtlas& atlas = engine::UiAtlas::Shared();
  ASSERT_GT(atlas.pixelBytes(), 0u);

  // Has to exist before the report, whose messages it counts.
  engine::LogCapture log;
  world.ReportLowMemory();
  // No frame is stepped in between: the drop happens within the report itself.
  EXPECT_EQ(atlas.pixelBytes(), 0u) << "the pixels are given back before the next frame";
  // 16384 KiB at four bytes a pixel is 2048 by 2048 pixels. A full chain of mipmaps adds about a
  // third, 16384 × 4/3 = 21845.3, hence the 21846 KiB expected for the GPU copy.
  EXPECT_EQ(log.Count("memory is short: let go of 16384 KiB of glyph and sprite atlas"), 1u);
  // The atlas's GL copy with its mipmaps, and the other textures drawn (none here).
  EXPECT_EQ(log.Count("memory is short: let go of 21846 KiB of interface textures on the GPU"), 1u);

  const engine::Texture after = Shoot("atlas-after-drop");
  ASSERT_EQ(after.pixels.size(), before.pixels.size());
  // One step of 255 is allowed for rounding; a cell left blank or painted wrongly would differ by
  // far more.
  EXPECT_LE(LargestDifference(before, after), 1);
  EXPECT_GT(atlas.unpaintedCellCount(), 0u);
  const engine::Texture& pixels = *atlas.sharedTexture();
  // The middle of the 16-pixel cell, where its circle would be opaque had the painter run again.
  EXPECT_EQ(
      pixels.Pixel(static_cast<int>(unshown_.pixels.x) + 8, static_cast<int>(unshown_.pixels.y) + 8)
          .w,
      0.0f)
      << "a cell not drawn again is not painted again";
}

// Glyphs of a font loaded after the drop go into new cells of the emptied atlas; they must
// look as the same glyphs drawn before it did.
TEST_F(AtlasDropScreenshotTest, AGlyphFirstUsedAfterTheDropDraws) {
  const engine::Texture before = Shoot("atlas-glyphs-before-drop");
  world.ReportLowMemory();

  // A second Font from a file, with a glyph cache of its own, so its glyphs cannot come from cells
  // the first label already had.
  engine::Result<std::shared_ptr<engine::Font>> face =
      engine::Font::Load(engine::kDejaVuSansPath, engine::UiAtlas::Shared());
  ASSERT_TRUE(face);
  const size_t cellsBefore = face.Value()->cachedGlyphCount();
  // The twin takes the label's exact place, so only one of them may be drawn.
  label_->node().SetActive(false);
  engine::Text& twin = MakeText("Twin", {0.0f, -120.0f}, label_->text);
  twin.effect = label_->effect;
  twin.font = face.Value();
  const engine::Texture after = Shoot("atlas-glyphs-after-drop");
  // The count grew during the shot, so the twin's glyphs did get new cells after the drop.
  EXPECT_GT(face.Value()->cachedGlyphCount(), cellsBefore);
  EXPECT_LE(LargestDifference(before, after), 1);
}

}  // namespace
