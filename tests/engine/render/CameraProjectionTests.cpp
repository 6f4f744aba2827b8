/*
 * Checks the camera's conversions between world, viewport and screen space and the choice of the
 * main camera, mostly against values worked out by hand. Viewport x and y run from 0 to 1 across
 * the camera's rectangle, and z is the depth in front of it. MakeCamera sets the renderer's screen
 * size as well as the field of view, because the aspect ratio, and with it the horizontal extent,
 * depends on the screen.
 */
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace {

using engine::Camera;
using engine::Vector2;
using engine::Vector3;

class CameraProjectionTest : public testing_support::WorldTest {
 protected:
  // A 90-degree camera on a square screen at the origin looking along +Z: a point at depth d
  // reaches the frame's edge d metres off the axis.
  Camera& MakeCamera(float fieldOfView = 90.0f, int width = 800, int height = 800) {
    engine::Renderer::Of(world).SetScreenSize(width, height);
    Camera& camera = testing_support::AddAwake<Camera>(world.CreateNode("Eye"));
    camera.fieldOfView = fieldOfView;
    return camera;
  }
};

struct ViewportCase {
  const char* name;
  Vector3 world;
  Vector3 expected;  // viewport x, y and depth
};

TEST_F(CameraProjectionTest, ProjectsPointsIntoViewportSpace) {
  const Camera& camera = MakeCamera();
  // At 90 degrees the half-height at depth d is d, so a height h lands at 0.5 + h / (2d): the last
  // case gives 0.5 + 5 / 40 = 0.625. Points outside the view are not clamped, as 0.5 + 20 / 20 =
  // 1.5 shows.
  const ViewportCase cases[] = {
      {"ahead on the axis", {0, 0, 10}, {0.5f, 0.5f, 10}},
      {"right edge", {10, 0, 10}, {1.0f, 0.5f, 10}},
      {"left edge", {-5, 0, 5}, {0.0f, 0.5f, 5}},
      {"top edge", {0, 4, 4}, {0.5f, 1.0f, 4}},
      {"bottom-left corner", {-2, -2, 2}, {0.0f, 0.0f, 2}},
      {"outside to the right", {20, 0, 10}, {1.5f, 0.5f, 10}},
      {"quarter up", {0, 5, 20}, {0.5f, 0.625f, 20}},
  };
  for (const ViewportCase& test : cases) {
    const Vector3 point = camera.WorldToViewportPoint(test.world);
    EXPECT_NEAR(point.x, test.expected.x, 1e-5f) << test.name;
    EXPECT_NEAR(point.y, test.expected.y, 1e-5f) << test.name;
    EXPECT_NEAR(point.z, test.expected.z, 1e-5f) << test.name;
  }
}

TEST_F(CameraProjectionTest, PointsBehindHaveNegativeDepthAndPointsOnThePlaneStayFinite) {
  const Camera& camera = MakeCamera();
  const Vector3 behind = camera.WorldToViewportPoint({0, 0, -3});
  EXPECT_FLOAT_EQ(behind.z, -3.0f);

  // A point on the camera's own plane must not turn into NaN: in-sight tests compare it.
  const Vector3 beside = camera.WorldToViewportPoint({1, 0, 0});
  EXPECT_FLOAT_EQ(beside.z, 0.0f);
  EXPECT_FALSE(std::isnan(beside.x));
  EXPECT_FALSE(std::isnan(beside.y));
  // Offset and depth are both zero here, where a plain division would be 0 / 0, which is NaN.
  const Vector3 atEye = camera.WorldToViewportPoint({0, 0, 0});
  EXPECT_FALSE(std::isnan(atEye.x));
}

TEST_F(CameraProjectionTest, FollowsTheNodesPlacementAndTheScreensAspect) {
  // A wide screen: 90 degrees vertical, twice as wide, so the right edge is at x = 2 d.
  Camera& camera = MakeCamera(90.0f, 1600, 800);
  camera.node().transform().SetPosition({5, 1, 0});
  camera.node().transform().SetRotation(engine::Euler(0, 90, 0));  // looking along +X

  const Vector3 ahead = camera.WorldToViewportPoint({15, 1, 0});
  EXPECT_NEAR(ahead.x, 0.5f, 1e-5f);
  EXPECT_NEAR(ahead.z, 10.0f, 1e-5f);
  // Turned to face +X, the camera's right is -Z.
  const Vector3 right = camera.WorldToViewportPoint({15, 1, -20});
  EXPECT_NEAR(right.x, 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
}

TEST_F(CameraProjectionTest, ScreenPointsAreViewportPointsInPixelsOfTheCamerasRectangle) {
  Camera& camera = MakeCamera(90.0f, 1000, 500);
  camera.viewport = {0.5f, 0.0f, 0.5f, 1.0f};  // the right half of the screen, square
  // The rectangle spans pixels 500 to 1000 across and 0 to 500 in height, so its centre is 750,
  // 250. Its own shape gives the aspect, 500 / 500 = 1, not the screen's 2.
  const Vector3 centre = camera.WorldToScreenPoint({0, 0, 7});
  EXPECT_NEAR(centre.x, 750.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 250.0f, 1e-3f);
  EXPECT_FLOAT_EQ(camera.aspect(), 1.0f);
}

TEST_F(CameraProjectionTest, RaysThroughViewportPointsLandWhereThosePointsProject) {
  Camera& camera = MakeCamera(70.0f, 1280, 720);
  camera.node().transform().SetPosition({2, 3, -4});
  camera.node().transform().SetRotation(engine::Euler(20, -35, 0));
  for (const Vector2 viewportPoint : {Vector2(0.5f, 0.5f), Vector2(0.1f, 0.9f), Vector2(1, 0)}) {
    const engine::Ray ray = camera.ViewportPointToRay(viewportPoint);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // Points along one ray project to the same place, so 25 is an arbitrary distance. The
    // off-centre viewport points would expose a swapped or mirrored axis.
    const Vector3 back = camera.WorldToViewportPoint(ray.GetPoint(25.0f));
    EXPECT_NEAR(back.x, viewportPoint.x, 1e-4f);
    EXPECT_NEAR(back.y, viewportPoint.y, 1e-4f);
    EXPECT_GT(back.z, 0.0f);
  }
  const engine::Ray centre = camera.ViewportPointToRay({0.5f, 0.5f});
  // The dot product of two unit vectors is 1 when they point the same way.
  EXPECT_NEAR(glm::dot(centre.direction, camera.node().transform().forward()), 1.0f, 1e-5f);
}

TEST_F(CameraProjectionTest, MainIsTheEnabledTaggedCameraElseTheFirstEnabledOne) {
  EXPECT_EQ(Camera::Main(world), nullptr);
  Camera& first = testing_support::AddAwake<Camera>(world.CreateNode("First"));
  Camera& tagged = testing_support::AddAwake<Camera>(world.CreateNode("Tagged"));
  EXPECT_EQ(Camera::Main(world), &first);

  tagged.node().SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(world), &tagged);

  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::Main(world), &first);
  // An inactive node rules its camera out just as a disabled component does.
  first.node().SetActive(false);
  EXPECT_EQ(Camera::Main(world), nullptr);
}

}  // namespace
