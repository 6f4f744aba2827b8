#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/math/MathUtil.h"
#include "engine/render/SkyDome.h"

namespace {

using engine::PixelRect;
using engine::Vector3;
using engine::Vector4;

constexpr float kFieldOfView = 60.0f;
const Vector4 kViewport{0, 0, 1280, 720};

// A camera at rest (looking along +Z, +X to its right), as the renderer projects.
engine::Matrix4 Projection() {
  return glm::perspectiveLH_NO(kFieldOfView * engine::kDeg2Rad, 1280.0f / 720.0f, 0.3f, 1000.0f);
}

// The unit direction `yawDegrees` to the right of straight ahead, level.
Vector3 Beside(float yawDegrees) {
  const float yaw = yawDegrees * engine::kDeg2Rad;
  return {std::sin(yaw), 0.0f, std::cos(yaw)};
}

TEST(ScreenBoundsOfConeTest, BoundsTheConeAheadClosely) {
  const PixelRect rect = engine::ScreenBoundsOfCone(Projection(), {0, 0, 1}, 14.0f, kViewport);
  // Fourteen degrees off the axis lands tan 14 / tan 30 of the half height away.
  const float reach = std::tan(14.0f * engine::kDeg2Rad) / std::tan(30.0f * engine::kDeg2Rad) * 360;
  EXPECT_LE(rect.y, 360 - reach);
  EXPECT_LE(rect.x, 640 - reach);
  EXPECT_GE(rect.x + rect.width, 640 + reach);
  EXPECT_GE(rect.y + rect.height, 360 + reach);
  // ... and not much more than that: the sun's rectangle is what saves the per-pixel work.
  EXPECT_LT(rect.height, 2 * reach * 1.1f);
  EXPECT_LT(rect.width, 2 * reach * 1.1f);
}

TEST(ScreenBoundsOfConeTest, ClipsToTheViewportAndEmptiesOutOfView) {
  const struct {
    const char* name;
    float yaw, radius;
    bool visible;
  } cases[] = {{"behind", 180.0f, 14.0f, false},
               {"beside, out of view", 70.0f, 14.0f, false},
               {"off the edge but reaching in", 52.0f, 14.0f, true},
               {"straddling the camera plane", 80.0f, 40.0f, true}};
  for (const auto& cone : cases) {
    SCOPED_TRACE(cone.name);
    const PixelRect rect =
        engine::ScreenBoundsOfCone(Projection(), Beside(cone.yaw), cone.radius, kViewport);
    EXPECT_EQ(!rect.empty(), cone.visible);
    if (cone.visible) {
      EXPECT_EQ(rect.x + rect.width, 1280);
      EXPECT_GT(rect.x, 640);
      EXPECT_GE(rect.y, 0);
      EXPECT_LE(rect.y + rect.height, 720);
    }
  }
}

TEST(ScreenBoundsOfConeTest, LandsInAViewportAwayFromTheCorner) {
  const Vector4 viewport{100, 50, 640, 360};
  const PixelRect rect = engine::ScreenBoundsOfCone(Projection(), Beside(-60.0f), 30.0f, viewport);
  ASSERT_FALSE(rect.empty());
  EXPECT_EQ(rect.x, 100);
  EXPECT_GE(rect.y, 50);
  EXPECT_LE(rect.y + rect.height, 50 + 360);
  EXPECT_LT(rect.x + rect.width, 100 + 320);
}

}  // namespace
