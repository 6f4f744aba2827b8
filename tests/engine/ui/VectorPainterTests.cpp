#include <utility>

#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/ui/VectorPainter.h"

namespace {

using engine::Paint;
using engine::Vector2;
using engine::Vector4;

// A radial paint over a whole 64-pixel cell: clear up to 10 pixels from the centre, black
// from 30 on, and in between a ramp that only the distance decides.
TEST(VectorPainterTest, ARadialPaintRampsBetweenItsTwoRadiiInEveryDirection) {
  engine::Texture texture;
  texture.width = texture.height = 64;
  texture.pixels.assign(64 * 64 * 4, 0);
  engine::VectorPainter painter(texture, engine::UiRect{0.0f, 0.0f, 64.0f, 64.0f});
  // On the centre of pixel (32, 32): pixel centres lie half a pixel past their index.
  const Vector2 centre{32.5f, 32.5f};
  painter.FillRoundedRect({0.0f, 0.0f}, {64.0f, 64.0f}, 0.0f,
                          Paint::Radial(centre, 10.0f, Vector4(0.0f, 0.0f, 0.0f, 0.0f), 30.0f,
                                        Vector4(0.0f, 0.0f, 0.0f, 1.0f)));
  const auto alphaAt = [&texture](int x, int y) { return texture.Pixel(x, y).w; };
  EXPECT_NEAR(alphaAt(32, 32), 0.0f, 0.01f);
  EXPECT_NEAR(alphaAt(36, 32), 0.0f, 0.01f);
  for (const auto& [x, y] : {std::pair{52, 32}, {32, 52}, {12, 32}, {32, 12}}) {
    EXPECT_NEAR(alphaAt(x, y), 0.5f, 0.01f) << x << ", " << y;  // 20 pixels out: halfway
  }
  EXPECT_NEAR(alphaAt(63, 32), 1.0f, 0.01f);
  EXPECT_NEAR(alphaAt(1, 1), 1.0f, 0.01f);
}

}  // namespace
