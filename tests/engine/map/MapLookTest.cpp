/*
 * Renders the demo yard with its baked surfaces and checks in the pixels that a crate's shadow is
 * clearly darker than the sunlit floor. The fixture loads the map, then the surfaces matched to
 * it, and builds the view from both. A test then places a camera, shoots a frame and reads
 * brightness at world points, in that order, because the points are projected through the main
 * camera.
 */
#include <string>

#include "../render/GlRendererTest.h"
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/map/MapLoader.h"
#include "engine/map/MapSurfaces.h"
#include "engine/map/MapView.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

// The demo yard as the game draws it, baked surfaces and all, through the real renderer.
class MapLookTest : public testing_support::GlRendererTest<kWidth, kHeight> {
 protected:
  void SetUp() override {
    GlRendererTest::SetUp();
    // A skip or fatal failure in the base only returns from the base, so this override has to
    // leave by itself.
    if (IsSkipped() || HasFatalFailure()) {
      return;
    }
    Result<MapData> map = LoadMap(std::string(SKIRMISH_CONTENT_DIR) + "/maps/test-yard.json");
    ASSERT_TRUE(map) << map.Error();
    map_ = std::move(map.Value());
    Result<MapSurfaces> surfaces =
        LoadMapSurfaces(std::string(SKIRMISH_SURFACES_DIR) + "/test-yard.surfaces", map_);
    ASSERT_TRUE(surfaces) << surfaces.Error();
    const World::BuildScope scope(world);
    ApplyMapEnvironment(world, map_);
    BuildMapView(world, map_, &surfaces.Value());
  }

  void LookAt(Vector3 eye, Vector3 target) {
    const World::BuildScope scope(world);
    Node& node = world.CreateNode("Camera");
    node.SetTag("MainCamera");
    node.transform().SetPositionAndRotation(eye, LookRotation(target - eye));
    node.AddComponent<Camera>();
  }

  Texture Render() { return Shoot("MapLookTest-yard"); }

  float BrightnessAt(const Texture& image, Vector3 point) {
    const Vector3 screen = Camera::Main(world)->WorldToScreenPoint(point);
    // Screen y and image rows run opposite ways: y = 100.7 truncates to 100 and reads row 359 -
    // 100 = 259.
    const Vector4 pixel =
        image.Pixel(static_cast<int>(screen.x), image.height - 1 - static_cast<int>(screen.y));
    return (pixel.x + pixel.y + pixel.z) / 3.0f;
  }

  MapData map_;
};

TEST_F(MapLookTest, ACrateCastsAShadowThePlayerSeesOnTheSunlitFloor) {
  // The crates by (8, -12): the low afternoon sun throws their shadows west and a little north.
  LookAt({8.0f, 4.5f, -20.0f}, {8.0f, 0.0f, -12.0f});
  const Texture frame = Render();
  const float shadowed = BrightnessAt(frame, {6.4f, 0.0f, -11.6f});
  const float lit = BrightnessAt(frame, {12.0f, 0.0f, -12.4f});
  // With lit at 0.5 the shadow must stay below 0.3; the absolute bound after it keeps a dim frame
  // from passing on the ratio alone.
  EXPECT_LT(shadowed, lit * 0.6f) << "shadow " << shadowed << ", sunlit floor " << lit;
  EXPECT_GT(lit, 0.45f);
}

}  // namespace
}  // namespace engine
