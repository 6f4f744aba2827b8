/*
 * Checks that an atlas hands out cells at once but runs their painters only when something is
 * drawn from them, and that its pixels can be dropped and made again. The first fixture calls
 * EnsurePainted itself, as drawing would, and reads the texture back. The second lays out a real
 * label and picture, first headless and then with a renderer that draws. Both use an atlas of
 * their own, so the byte and cell counts start from nothing.
 */
#include <memory>

#include "UiTestScene.h"
#include "support/PictureRenderer.h"
#include <gtest/gtest.h>

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/VectorPainter.h"

namespace {

using engine::UiAtlas;
using engine::UiRect;
using engine::Vector2;
using engine::Vector4;

// A small atlas with two cells on its first shelf and one on a second shelf, none drawn yet.
class UiAtlasTest : public testing::Test {
 protected:
  // Reserves a cell and leaves its painter for later. The colour is captured by value because the
  // painter runs after this call has returned, and again after a drop. value() throws if no cell
  // could be had.
  UiRect Paint(int width, int height, Vector4 colour) {
    return engine::PaintAtlasCell(atlas_, width, height,
                                  [colour](engine::VectorPainter& p) {
                                    p.FillCircle(p.size() * 0.5f, p.size().x * 0.4f,
                                                 engine::Paint::Solid(colour));
                                  })
        .value();
  }
  static Vector2 Middle(const UiRect& cell) { return cell.center(); }
  // Each caller paints some cell first, so the texture has pixels to read; a cell still unpainted
  // then reads as alpha 0.
  Vector4 At(const UiRect& cell) const {
    return atlas_.sharedTexture()->Pixel(static_cast<int>(cell.center().x),
                                         static_cast<int>(cell.center().y));
  }
  void DrawAll() {
    for (const UiRect& cell : {red_, green_, blue_}) {
      atlas_.EnsurePainted(Middle(cell));
    }
    // The white block is the atlas's own cell, so it is reached through its sprite and not through
    // a kept rectangle.
    UiAtlas::EnsurePainted(atlas_.WhiteSprite());
  }

  // Must stay above the rectangles: members are initialised in order of declaration, and each
  // Paint below allocates from this atlas.
  UiAtlas atlas_{64};
  UiRect red_ = Paint(20, 20, {1.0f, 0.0f, 0.0f, 1.0f});
  UiRect green_ = Paint(20, 12, {0.0f, 1.0f, 0.0f, 1.0f});
  // 20 + 20 + 40 would need 80 of the atlas's 64 pixels.
  UiRect blue_ = Paint(40, 30, {0.0f, 0.0f, 1.0f, 1.0f});  // too wide for the first shelf
};

TEST_F(UiAtlasTest, ACellIsPaintedTheFirstTimeItIsDrawnAndNotBefore) {
  EXPECT_EQ(atlas_.pixelBytes(), 0u) << "cells allocated but never drawn take no pixels";
  EXPECT_EQ(atlas_.unpaintedCellCount(), 4u) << "the white block and the three cells";
  EXPECT_EQ(atlas_.DropPixels(), 0u);

  const uint64_t revision = atlas_.revision();
  atlas_.EnsurePainted(Middle(green_));
  EXPECT_GT(atlas_.revision(), revision) << "the renderer uploads what was painted";
  EXPECT_GT(At(green_).y, 0.9f);
  EXPECT_EQ(At(red_).w, 0.0f);
  EXPECT_EQ(At(blue_).w, 0.0f);
  EXPECT_EQ(atlas_.unpaintedCellCount(), 3u);
}

TEST_F(UiAtlasTest, ADropGivesBackEveryPixelAndARepaintedCellIsAsItWas) {
  DrawAll();
  // A copy, because the drop empties the texture's own buffer.
  const std::vector<uint8_t> painted = atlas_.sharedTexture()->pixels;
  const uint64_t revision = atlas_.revision();
  // The whole square goes, 16384 bytes at four a pixel, however little of it the cells cover.
  EXPECT_EQ(atlas_.DropPixels(), 64u * 64u * 4u);
  EXPECT_EQ(atlas_.pixelBytes(), 0u);
  EXPECT_GT(atlas_.revision(), revision) << "the renderer must not keep the old copy";
  EXPECT_EQ(atlas_.DropPixels(), 0u) << "nothing more to give back";

  DrawAll();
  EXPECT_EQ(atlas_.unpaintedCellCount(), 0u);
  // Comparing the full buffer also catches a painter that strays outside its cell.
  EXPECT_EQ(atlas_.sharedTexture()->pixels, painted);
}

TEST_F(UiAtlasTest, OnlyTheCellUnderTheDrawnPixelIsPaintedAgain) {
  DrawAll();
  atlas_.DropPixels();
  // The free space past the last cell belongs to no cell.
  atlas_.EnsurePainted({63.0f, 63.0f});
  EXPECT_EQ(atlas_.pixelBytes(), 0u) << "a pixel of no cell paints nothing";

  atlas_.EnsurePainted(Middle(green_));
  EXPECT_GT(At(green_).y, 0.9f);
  EXPECT_EQ(At(red_).w, 0.0f);
  EXPECT_EQ(At(blue_).w, 0.0f);
  // The cell's edge (its padding) still finds it.
  atlas_.EnsurePainted({blue_.x - 0.5f, blue_.y + blue_.height + 0.5f});
  EXPECT_GT(At(blue_).z, 0.9f);
  EXPECT_EQ(At(red_).w, 0.0f);
}

TEST_F(UiAtlasTest, ACellAddedAfterADropIsPaintedBesideTheDroppedOnes) {
  DrawAll();
  atlas_.DropPixels();
  // Allocated while the atlas holds no pixels; its painter waits for EnsurePainted like any other.
  const UiRect added = Paint(10, 10, {1.0f, 1.0f, 1.0f, 1.0f});
  atlas_.EnsurePainted(Middle(added));
  EXPECT_GT(At(added).x, 0.9f);
  EXPECT_EQ(At(red_).w, 0.0f);
  atlas_.EnsurePainted(Middle(red_));
  EXPECT_GT(At(red_).x, 0.9f);
  EXPECT_GT(At(added).x, 0.9f) << "painting one cell again leaves the others";
}

// A label and a picture of an atlas of their own: the interface lays them out and draws them
// the same for either renderer, and only a renderer that draws has their cells painted.
class AtlasOnScreenTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    engine::Result<std::shared_ptr<engine::Font>> font =
        engine::Font::Load(engine::kDejaVuSansPath, atlas_);
    ASSERT_TRUE(font) << "fonts-dejavu-core is installed";
    engine::Node& canvas = MakeCanvas().node();
    label_ = &testing_support::AddAwake<engine::Text>(MakeWidget(canvas, "Label").node());
    // Six characters but five glyphs to draw: the space takes neither a cell nor a quad, which the
    // counts in the test rely on.
    label_->text = "Wave 3";
    label_->font = font.Value();
    label_->wrap = false;
    picture_ = engine::PaintAtlasCell(atlas_, 16, 16, [](engine::VectorPainter& p) {
                 p.FillCircle(p.size() * 0.5f, 6.0f, engine::Paint::Solid(Vector4(1.0f)));
               }).value();
    MakeImage(canvas, "Picture", {200.0f, 0.0f}, {50.0f, 50.0f}).sprite =
        atlas_.MakeSprite(picture_);
  }

  UiAtlas atlas_{256};
  engine::Text* label_ = nullptr;
  UiRect picture_;
};

TEST_F(AtlasOnScreenTest, AHeadlessRunMeasuresAndDrawsTextWithoutPaintingTheAtlas) {
  StepFrames(2);
  EXPECT_EQ(atlas_.pixelBytes(), 0u);
  const size_t cells = atlas_.unpaintedCellCount();
  EXPECT_EQ(cells, 1u + 1u + 5u) << "the white block, the picture and the label's glyphs";
  const size_t quads = ui().drawList().quadCount();
  EXPECT_EQ(quads, 1u + 5u) << "the picture and the label's five visible glyphs";
  const Vector2 size = label_->PreferredSize(1000.0f);
  EXPECT_GT(size.x, 50.0f);

  // The renderer is swapped under a scene already laid out, so the quads and the text size can be
  // compared before and after.
  world.services().Provide<engine::Renderer>(
      std::make_unique<testing_support::PictureRenderer>(world));
  StepFrames(1);
  EXPECT_EQ(ui().drawList().quadCount(), quads);
  EXPECT_EQ(label_->PreferredSize(1000.0f), size);
  // Neither widget shows a plain colour, so nothing asks for the white block.
  EXPECT_EQ(atlas_.unpaintedCellCount(), 1u) << "all but the white block, never drawn";
  EXPECT_GT(
      atlas_.sharedTexture()
          ->Pixel(static_cast<int>(picture_.center().x), static_cast<int>(picture_.center().y))
          .w,
      0.9f);
}

}  // namespace
