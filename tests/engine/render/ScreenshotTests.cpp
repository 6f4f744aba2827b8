#include <memory>

#include "GlRendererTest.h"
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/render/Billboard.h"
#include "engine/render/Camera.h"
#include "engine/render/FramePlan.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkyDome.h"

namespace {

using engine::Material;
using engine::Texture;
using engine::Vector3;
using engine::Vector4;

constexpr int kWidth = 320;
constexpr int kHeight = 180;

// Renders real frames offscreen and reads them back as PNG screenshots. With
// SKIRMISH_SCREENSHOT_DIR set, every frame is also kept there under the test's name.
class ScreenshotTest : public testing_support::GlRendererTest<kWidth, kHeight> {
 protected:
  void SetUp() override {
    GlRendererTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) {
      return;
    }
    // A plain, known environment: tests change what they look at.
    engine::RenderSettings& settings = renderer->settings();
    settings.sky.top = {0.10f, 0.30f, 0.90f};
    settings.sky.horizon = {0.80f, 0.85f, 0.90f};
    settings.sky.ground = {0.30f, 0.25f, 0.20f};
    settings.ambient = {{0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, 0.3f};
  }

  engine::Camera& AddCamera(Vector3 position, Vector3 eulerDegrees) {
    engine::Node& node = world.CreateNode("Camera");
    node.SetTag("MainCamera");
    node.transform().SetPosition(position);
    node.transform().SetRotation(engine::Euler(eulerDegrees));
    return testing_support::AddAwake<engine::Camera>(node);
  }

  engine::Light& AddSun(Vector3 eulerDegrees, float intensity = 1.0f,
                        engine::ShadowQuality shadows = engine::ShadowQuality::Off) {
    engine::Node& node = world.CreateNode("Sun");
    node.transform().SetRotation(engine::Euler(eulerDegrees));
    engine::Light& sun = testing_support::AddAwake<engine::Light>(node);
    sun.intensity = intensity;
    sun.shadows = shadows;
    return sun;
  }

  std::shared_ptr<Material> AddMesh(engine::Mesh mesh, Vector3 position, Material material) {
    auto shared = std::make_shared<Material>(material);
    engine::Node& node = world.CreateNode("Mesh");
    node.transform().SetPosition(position);
    testing_support::AddAwake<engine::MeshRenderer>(
        node, std::make_shared<const engine::Mesh>(std::move(mesh)), shared);
    return shared;
  }

  std::shared_ptr<Material> AddFloor(Vector4 colour = {0.5f, 0.5f, 0.5f, 1.0f}) {
    Material grey;
    grey.baseColour = colour;
    return AddMesh(engine::MakePlane({60, 60}), {0, 0, 0}, grey);
  }

  // Steps one frame (which renders it) and reads the screenshot back.
  Texture Render(const std::string& label = "") { return Shoot(testing_support::ShotName(label)); }

  // The pixel where a world point appears (the image's rows run top to bottom).
  Vector4 PixelAt(const Texture& image, Vector3 point) {
    const Vector3 screen = engine::Camera::Main(world)->WorldToScreenPoint(point);
    return image.Pixel(static_cast<int>(screen.x), image.height - 1 - static_cast<int>(screen.y));
  }

  static Vector4 Centre(const Texture& image) {
    return image.Pixel(image.width / 2, image.height / 2);
  }

  static float Brightness(Vector4 colour) { return (colour.x + colour.y + colour.z) / 3.0f; }

  static void ExpectColour(Vector4 actual, Vector3 expected, float tolerance = 3.0f / 255.0f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
  }
};

TEST_F(ScreenshotTest, SkyRunsFromGroundThroughHorizonToTop) {
  // Looking straight up, ahead and straight down, the middle of the frame shows the top,
  // horizon and ground colours.
  engine::Camera& camera = AddCamera({0, 0, 0}, {0, 0, 0});
  const struct {
    const char* name;
    float pitch;
    Vector3 colour;
  } cases[] = {{"up", -90.0f, renderer->settings().sky.top},
               {"ahead", 0.0f, renderer->settings().sky.horizon},
               {"down", 90.0f, renderer->settings().sky.ground}};
  for (const auto& view : cases) {
    SCOPED_TRACE(view.name);
    camera.node().transform().SetRotation(engine::Euler(view.pitch, 0, 0));
    // The row just above the middle: looking ahead, the middle row is already below the
    // horizon, where the ground colour starts.
    ExpectColour(Render(view.name).Pixel(kWidth / 2, kHeight / 2 - 1), view.colour);
  }

  // Looking ahead, the top row is sky well up toward the top colour: bluer than the horizon.
  camera.node().transform().SetRotation(engine::Euler(0, 0, 0));
  const Texture ahead = Render("ahead-again");
  const Vector4 top = ahead.Pixel(kWidth / 2, 0);
  EXPECT_GT(top.z - top.x, 0.3f);
  EXPECT_LT(top.x, Centre(ahead).x - 0.2f);

  // Facing the sun: its disc in the middle, plain sky a little way off.
  engine::Light& sun = AddSun({30, 0, 0});
  camera.node().transform().SetRotation(engine::LookRotation(-sun.node().transform().forward()));
  const Texture sunny = Render("sun");
  EXPECT_GT(Brightness(Centre(sunny)), 0.97f);
  EXPECT_LT(Brightness(sunny.Pixel(kWidth / 2 + 40, kHeight / 2)), 0.9f);
}

TEST_F(ScreenshotTest, SunNearTheEdgeShowsWholeAndItsGlowMeetsTheSkyWithoutASeam) {
  // The sun low in the sky and 35 degrees to the side of where the camera looks.
  engine::Light& sun = AddSun({10, 0, 0});
  const Vector3 towardSun = -sun.node().transform().forward();
  AddCamera({0, 0, 0}, {-10, 180 + 35, 0});
  const Texture image = Render();
  EXPECT_GT(Brightness(PixelAt(image, towardSun * 100.0f)), 0.97f);

  // Above the sun, the pixel just outside its rectangle (sky from the dome) and the one just
  // inside (worked out per pixel) are as good as the same colour.
  engine::FramePlan plan;
  engine::PlanFrame(world, renderer->settings(), kWidth, kHeight, plan);
  const engine::PixelRect bounds = engine::SunGlowBounds(plan);
  ASSERT_FALSE(bounds.empty());
  ASSERT_LT(bounds.y + bounds.height, kHeight);
  const Vector3 screen = engine::Camera::Main(world)->WorldToScreenPoint(towardSun * 100.0f);
  const int column = static_cast<int>(screen.x);
  const int insideRow = kHeight - (bounds.y + bounds.height);  // image rows run top down
  const Vector4 inside = image.Pixel(column, insideRow);
  ExpectColour(image.Pixel(column, insideRow - 1), {inside.x, inside.y, inside.z});
}

TEST_F(ScreenshotTest, ToneMappingKeepsABrightSkyBelowWhiteAndBlue) {
  // A hazy white horizon under a strong sun: the glow round the sun adds up past 1, which
  // clipped would be a blown-out white; the shoulder keeps it a bright, still blue sky.
  engine::SkySettings& sky = renderer->settings().sky;
  sky.horizon = {0.86f, 0.91f, 0.98f};
  sky.top = {0.45f, 0.62f, 0.92f};
  engine::Light& sun = AddSun({12, 0, 0}, 2.5f);
  const Vector3 towardSun = -sun.node().transform().forward();
  AddCamera({0, 0, 0}, {-12, 180 + 25, 0});  // the sun 25 degrees off to the side
  const Texture image = Render();
  const engine::Camera& camera = *engine::Camera::Main(world);
  int checked = 0;
  for (int y = 0; y < image.height; y += 6) {
    for (int x = 0; x < image.width; x += 6) {
      const engine::Ray ray = camera.ScreenPointToRay(
          {static_cast<float>(x), static_cast<float>(image.height - 1 - y)});
      if (ray.direction.y < 0.02f || engine::Angle(ray.direction, towardSun) < 8.0f) {
        continue;  // the ground, and the disc itself, white as it should be
      }
      const Vector4 pixel = image.Pixel(x, y);
      ASSERT_LT(std::max({pixel.x, pixel.y, pixel.z}), 250.0f / 255.0f) << x << ", " << y;
      ASSERT_GT(pixel.z, pixel.x) << x << ", " << y;
      ++checked;
    }
  }
  EXPECT_GT(checked, 1000);
  // Near the sun the glow is bright: the test is of a bright sky, not a dim one.
  EXPECT_GT(
      Brightness(PixelAt(
          image, engine::Rotate(engine::AngleAxis(10.0f, engine::kVectorUp), towardSun) * 100.0f)),
      0.9f);
}

TEST_F(ScreenshotTest, SunLightsTheFloorByHowSquarelyItShines) {
  AddFloor();
  AddCamera({0, 3, -6}, {30, 0, 0});
  engine::Light& sun = AddSun({90, 0, 0});  // straight down
  const Vector4 overhead = PixelAt(Render("overhead"), {0, 0, 0});
  sun.node().transform().SetRotation(engine::Euler(20, 0, 0));  // low in the sky
  const Vector4 low = PixelAt(Render("low"), {0, 0, 0});
  sun.SetEnabled(false);
  const Vector4 ambientOnly = PixelAt(Render("ambient"), {0, 0, 0});

  EXPECT_GT(Brightness(overhead), Brightness(low) + 0.05f);
  EXPECT_GT(Brightness(low), Brightness(ambientOnly) + 0.05f);
  // A grey floor stays grey, and ambient light alone still shows it.
  EXPECT_NEAR(overhead.x, overhead.z, 0.02f);
  EXPECT_GT(Brightness(ambientOnly), 0.1f);
}

TEST_F(ScreenshotTest, ShadowIsDarkerThanTheFloorBesideIt) {
  AddFloor();
  Material white;
  AddMesh(engine::MakeBox({2, 2, 2}), {0, 1, 0}, white);
  AddCamera({0, 9, -9}, {45, 0, 0});
  // From the right, 45 degrees up: the box's shadow reaches two metres out to its left.
  engine::Light& sun = AddSun({45, -90, 0}, 1.0f);
  const Vector3 inShadow{-2.2f, 0.0f, 0.0f};
  const Vector3 beside{3.0f, 0.0f, 0.0f};

  for (engine::ShadowQuality quality : {engine::ShadowQuality::Low, engine::ShadowQuality::High}) {
    SCOPED_TRACE(static_cast<int>(quality));
    sun.shadows = quality;
    const Texture frame = Render(quality == engine::ShadowQuality::Low ? "low" : "high");
    EXPECT_LT(Brightness(PixelAt(frame, inShadow)), Brightness(PixelAt(frame, beside)) - 0.15f);
    EXPECT_GT(renderer->stats().shadowCasters, 0);
  }
  // Without shadows the same spot is as bright as the floor beside it.
  sun.shadows = engine::ShadowQuality::Off;
  const Texture unshadowed = Render("off");
  EXPECT_NEAR(Brightness(PixelAt(unshadowed, inShadow)), Brightness(PixelAt(unshadowed, beside)),
              0.02f);
  EXPECT_EQ(renderer->stats().shadowCasters, 0);
}

// A cube on each of two bones below one node, drawn in one call wherever the bones go.
TEST_F(ScreenshotTest, SkinnedPartsAreDrawnAndCastShadowsWhereTheirBonesAre) {
  AddFloor();
  AddCamera({0, 6, -8}, {35, 0, 0});
  AddSun({90, 0, 0}, 1.0f, engine::ShadowQuality::Low);  // straight down
  engine::Mesh first = engine::MakeBox({1, 1, 1}), second = first;
  first.bones.assign(first.positions.size(), 0);
  second.bones.assign(second.positions.size(), 1);
  Material red;
  red.baseColour = {1, 0, 0, 1};
  engine::Node& model = world.CreateNode("Model");
  engine::Node& left = world.CreateNode("Left", &model);
  engine::Node& right = world.CreateNode("Right", &model);
  left.transform().SetLocalPosition({-2, 0.5f, 0});
  right.transform().SetLocalPosition({2, 2.5f, 0});
  testing_support::AddAwake<engine::MeshRenderer>(
      model, std::make_shared<const engine::Mesh>(engine::Merge({&first, &second})),
      std::make_shared<Material>(red))
      .bones = {&left, &right};
  // Seen from above, each cube's sunlit top is the test point.
  auto isRed = [](Vector4 colour) { return colour.x > 0.5f && colour.y < 0.2f; };

  const Texture posed = Render("posed");
  EXPECT_TRUE(isRed(PixelAt(posed, {-2, 1, 0})));
  EXPECT_TRUE(isRed(PixelAt(posed, {2, 3, 0})));
  EXPECT_FALSE(isRed(PixelAt(posed, {0, 1, 0})));
  // The raised cube's shadow lies on the floor right under it.
  EXPECT_LT(Brightness(PixelAt(posed, {2, 0, -0.3f})),
            Brightness(PixelAt(posed, {0, 0, -0.3f})) - 0.15f);
  EXPECT_EQ(renderer->stats().shadowCasters, 2);  // the floor and the model

  // Moving a bone moves its part; an inactive bone hides it.
  right.transform().SetLocalPosition({0, 0.5f, 2});
  left.SetActive(false);
  const Texture moved = Render("moved");
  EXPECT_TRUE(isRed(PixelAt(moved, {0, 1, 2})));
  EXPECT_FALSE(isRed(PixelAt(moved, {2, 3, 0})));
  EXPECT_FALSE(isRed(PixelAt(moved, {-2, 1, 0})));
}

TEST_F(ScreenshotTest, UnlitAndEmissiveSurfacesShowExactlyTheirColour) {
  AddSun({50, 30, 0}, 1.5f);
  AddCamera({0, 0, -3}, {0, 0, 0});
  const Vector3 pink{0.9f, 0.2f, 0.6f};

  Material unlit;
  unlit.lit = false;
  unlit.baseColour = Vector4(pink, 1.0f);
  std::shared_ptr<Material> cube = AddMesh(engine::MakeBox({1, 1, 1}), {0, 0, 0}, unlit);
  ExpectColour(Centre(Render("unlit")), pink);

  // Lit, black and glowing in the dark: the glow alone, untouched by lighting.
  renderer->settings().ambient.intensity = 0.0f;
  world.FindComponent<engine::Light>()->SetEnabled(false);
  cube->lit = true;
  cube->baseColour = {0, 0, 0, 1};
  cube->emissive = pink;
  ExpectColour(Centre(Render("emissive")), pink);
}

TEST_F(ScreenshotTest, FogPullsFarObjectsTowardTheFogColour) {
  AddCamera({0, 0, 0}, {0, 0, 0});
  Material white;
  white.lit = false;
  std::shared_ptr<Material> wall = AddMesh(engine::MakeBox({400, 400, 1}), {0, 0, 100}, white);
  engine::FogSettings& fog = renderer->settings().fog;
  fog = {true, {0.4f, 0.5f, 0.6f}, 10.0f, 120.0f};

  const Vector4 far = Centre(Render("far"));
  // 100 m into fog from 10 to 120 m: mostly fog, some wall still showing through.
  EXPECT_LT(far.x, 0.9f);
  EXPECT_GT(far.x, fog.colour.x + 0.01f);
  EXPECT_GT(far.z - far.x, 0.05f);  // tinted toward the blue-grey fog
  wall->baseColour = {1, 1, 1, 1};
  world.FindComponent<engine::MeshRenderer>()->node().transform().SetPosition({0, 0, 5});
  ExpectColour(Centre(Render("near")), {1, 1, 1});  // nearer than the fog's start
  world.FindComponent<engine::MeshRenderer>()->node().transform().SetPosition({0, 0, 200});
  ExpectColour(Centre(Render("beyond")), fog.colour);
}

TEST_F(ScreenshotTest, PointLightBrightensTheFloorAroundIt) {
  AddFloor();
  AddCamera({0, 4, -6}, {35, 0, 0});
  const Vector4 before = PixelAt(Render("before"), {0, 0, 0});
  engine::Node& lamp = world.CreateNode("Lamp");
  lamp.transform().SetPosition({0, 1, 0});
  engine::Light& light = testing_support::AddAwake<engine::Light>(lamp);
  light.type = engine::LightType::Point;
  light.colour = {1.0f, 0.6f, 0.2f};
  light.intensity = 2.0f;
  light.range = 4.0f;
  const Texture lit = Render("after");
  const Vector4 under = PixelAt(lit, {0, 0, 0});
  EXPECT_GT(under.x, before.x + 0.2f);
  EXPECT_GT(under.x - under.z, 0.15f);  // warm light
  // Out of its range the floor is as before.
  ExpectColour(PixelAt(lit, {6, 0, 6}), Vector3(PixelAt(Render("far"), {6, 0, 6})));
  EXPECT_EQ(renderer->stats().pointLights, 1);
}

TEST_F(ScreenshotTest, AdditiveBillboardGlowsOverTheScene) {
  AddCamera({0, 0, 0}, {0, 0, 0});
  Material dark;
  dark.lit = false;
  dark.baseColour = {0.1f, 0.1f, 0.1f, 1.0f};
  AddMesh(engine::MakeBox({50, 50, 1}), {0, 0, 20}, dark);
  engine::Billboard& glow = testing_support::AddAwake<engine::Billboard>(world.CreateNode("Glow"));
  glow.node().transform().SetPosition({0, 0, 5});
  glow.colour = {1.0f, 0.8f, 0.2f, 1.0f};
  glow.size = 1.0f;
  const Texture frame = Render();
  EXPECT_GT(Centre(frame).x, 0.6f);
  EXPECT_GT(Centre(frame).x, Centre(frame).z + 0.3f);
  // Soft: beyond its radius the wall shows unchanged.
  ExpectColour(PixelAt(frame, {1.0f, 0.0f, 5.0f}), {0.1f, 0.1f, 0.1f});
}

TEST_F(ScreenshotTest, ReducedRenderScaleShowsTheSameSceneUpscaled) {
  AddFloor({0.2f, 0.6f, 0.3f, 1.0f});
  AddSun({60, 20, 0});
  AddCamera({0, 2, -5}, {20, 0, 0});
  const Texture full = Render("full");
  renderer->settings().renderScale = 0.5f;
  const Texture half = Render("half");
  EXPECT_EQ(half.width, kWidth);
  for (const Vector3 point : {Vector3(0, 0, 0), Vector3(0, 0, 40)}) {
    ExpectColour(PixelAt(half, point), Vector3(PixelAt(full, point)), 4.0f / 255.0f);
  }
  ExpectColour(half.Pixel(kWidth / 2, 2), Vector3(full.Pixel(kWidth / 2, 2)), 4.0f / 255.0f);
}

// Top half red, bottom half blue, so a test can tell which way up it is shown.
std::shared_ptr<const Texture> UpAndDownTexture() {
  auto texture = std::make_shared<Texture>();
  texture->width = 16;
  texture->height = 16;
  texture->pixels.resize(16 * 16 * 4);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      texture->SetPixel(x, y, y < 8 ? Vector4(1, 0, 0, 1) : Vector4(0, 0, 1, 1));
    }
  }
  return texture;
}

TEST_F(ScreenshotTest, TexturesShowUprightAndWorldMappingRepeatsEveryTextureScale) {
  AddCamera({0, 0, 0}, {0, 0, 0});
  Material mapped;
  mapped.lit = false;
  mapped.texture = UpAndDownTexture();
  // A box's face with its own uvs: the image's top at the face's top.
  mapped.mapping = engine::TextureMapping::MeshUv;
  AddMesh(engine::MakeBox({2, 2, 0.2f}), {-2.5f, 0, 8}, mapped);
  // A wall mapped in world space, 2 m per repeat: red over blue in every 2 m of height.
  mapped.mapping = engine::TextureMapping::World;
  mapped.textureScale = 2.0f;
  AddMesh(engine::MakeBox({2, 6, 0.2f}), {2.5f, 0, 8.1f}, mapped);
  const Texture frame = Render();

  ExpectColour(PixelAt(frame, {-2.5f, 0.5f, 7.9f}), {1, 0, 0});
  ExpectColour(PixelAt(frame, {-2.5f, -0.5f, 7.9f}), {0, 0, 1});
  for (float base : {-2.0f, 0.0f}) {
    SCOPED_TRACE(base);
    ExpectColour(PixelAt(frame, {2.5f, base + 1.5f, 8.0f}), {1, 0, 0});
    ExpectColour(PixelAt(frame, {2.5f, base + 0.5f, 8.0f}), {0, 0, 1});
  }
}

TEST_F(ScreenshotTest, BlendedPaneMixesWithWhatIsBehindIt) {
  AddCamera({0, 0, 0}, {0, 0, 0});
  Material white;
  white.lit = false;
  AddMesh(engine::MakeBox({20, 20, 1}), {0, 0, 20}, white);
  Material glass;
  glass.lit = false;
  glass.alphaBlend = true;
  glass.baseColour = {1, 0, 0, 0.5f};
  AddMesh(engine::MakeBox({1, 1, 0.1f}), {0, 0, 5}, glass);
  const Vector4 seen = Centre(Render());
  // Half red over white, mixed in the framebuffer's sRGB values.
  ExpectColour(seen, {1.0f, 0.5f, 0.5f}, 4.0f / 255.0f);
}

TEST_F(ScreenshotTest, CountsWhatItDrawsAsTheHeadlessRendererPlansIt) {
  AddFloor();
  AddSun({50, 30, 0}, 1.0f, engine::ShadowQuality::High);
  AddCamera({0, 2, -8}, {10, 0, 0});
  Material crate;
  for (int i = 0; i < 12; ++i) {
    AddMesh(engine::MakeBox({1, 1, 1}), {static_cast<float>(i % 4) * 2 - 3, 0.5f, i / 4 * 2.0f},
            crate);
  }
  Material glass;
  glass.alphaBlend = true;
  glass.baseColour = {0.5f, 0.8f, 1.0f, 0.4f};
  AddMesh(engine::MakeBox({1, 2, 0.1f}), {0, 1, -3}, glass);
  testing_support::AddAwake<engine::Billboard>(world.CreateNode("Glow"))
      .node()
      .transform()
      .SetPosition({0, 2, 0});
  renderer->DrawOverlayText("HELLO", {10, 10});
  Render();

  engine::FramePlan plan;
  engine::PlanFrame(world, renderer->settings(), kWidth, kHeight, plan);
  const engine::RenderStats planned = plan.Cost();
  EXPECT_EQ(renderer->stats().drawCalls, planned.drawCalls + 1);  // and the text
  EXPECT_EQ(renderer->stats().triangles, planned.triangles + 5 * 4);
  EXPECT_EQ(renderer->stats().shadowCasters, planned.shadowCasters);
  EXPECT_GT(planned.shadowCasters, 0);
}

}  // namespace
