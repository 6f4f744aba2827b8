#include <gtest/gtest.h>

#include "engine/ui/UiAtlas.h"
#include "engine/ui/VectorPainter.h"

namespace {

using engine::UiAtlas;
using engine::UiRect;
using engine::Vector2;
using engine::Vector4;

// A small atlas with two painted cells on its first shelf and one on a second shelf.
class UiAtlasTest : public testing::Test {
 protected:
  UiRect Paint(int width, int height, Vector4 colour) {
    return engine::PaintAtlasCell(atlas_, width, height,
                                  [colour](engine::VectorPainter& p) {
                                    p.FillCircle(p.size() * 0.5f, p.size().x * 0.4f,
                                                 engine::Paint::Solid(colour));
                                  })
        .value();
  }
  static Vector2 Middle(const UiRect& cell) { return cell.center(); }
  Vector4 At(const UiRect& cell) const {
    return atlas_.sharedTexture()->Pixel(static_cast<int>(cell.center().x),
                                         static_cast<int>(cell.center().y));
  }

  UiAtlas atlas_{64};
  UiRect red_ = Paint(20, 20, {1.0f, 0.0f, 0.0f, 1.0f});
  UiRect green_ = Paint(20, 12, {0.0f, 1.0f, 0.0f, 1.0f});
  UiRect blue_ = Paint(40, 30, {0.0f, 0.0f, 1.0f, 1.0f});  // too wide for the first shelf
};

TEST_F(UiAtlasTest, ADropGivesBackEveryPixelAndARepaintedCellIsAsItWas) {
  const std::vector<uint8_t> painted = atlas_.sharedTexture()->pixels;
  const uint64_t revision = atlas_.revision();
  EXPECT_EQ(atlas_.DropPixels(), 64u * 64u * 4u);
  EXPECT_EQ(atlas_.pixelBytes(), 0u);
  EXPECT_GT(atlas_.revision(), revision) << "the renderer must not keep the old copy";
  EXPECT_EQ(atlas_.DropPixels(), 0u) << "nothing more to give back";

  for (const UiRect& cell : {red_, green_, blue_}) {
    atlas_.EnsurePainted(Middle(cell));
  }
  UiAtlas::EnsurePainted(atlas_.WhiteSprite());
  EXPECT_EQ(atlas_.unpaintedCellCount(), 0u);
  EXPECT_EQ(atlas_.sharedTexture()->pixels, painted);
}

TEST_F(UiAtlasTest, OnlyTheCellUnderTheDrawnPixelIsPaintedAgain) {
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

TEST_F(UiAtlasTest, ACellAddedAfterADropIsPaintedAtOnceBesideTheDroppedOnes) {
  atlas_.DropPixels();
  const UiRect added = Paint(10, 10, {1.0f, 1.0f, 1.0f, 1.0f});
  EXPECT_GT(At(added).x, 0.9f);
  EXPECT_EQ(At(red_).w, 0.0f);
  atlas_.EnsurePainted(Middle(red_));
  EXPECT_GT(At(red_).x, 0.9f);
  EXPECT_GT(At(added).x, 0.9f) << "painting one cell again leaves the others";
}

}  // namespace
