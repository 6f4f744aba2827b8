#include <memory>

#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "engine/core/FramePacing.h"
#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/FramePlan.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkyDome.h"

namespace {

using engine::FramePlan;
using engine::Vector3;

// The sky is drawn in every frame with a camera; these tests' suns are never in view.
const int kSkyTriangles = static_cast<int>(engine::SkyDomeQuadCount() * 2);

// Frames planned headless: what would be drawn, in what order and at what cost.
class FramePlanTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    engine::Node& eye = world.CreateNode("Camera");
    eye.SetTag("MainCamera");
    camera = &testing_support::AddAwake<engine::Camera>(eye);
    camera->farClip = 100.0f;
  }

  engine::MeshRenderer& AddBox(Vector3 position, std::shared_ptr<engine::Material> material) {
    engine::Node& node = world.CreateNode("Box");
    node.transform().SetPosition(position);
    return testing_support::AddAwake<engine::MeshRenderer>(node, box, std::move(material));
  }

  engine::Light& AddLight(engine::LightType type, Vector3 position, float intensity = 1.0f) {
    engine::Node& node = world.CreateNode("Light");
    node.transform().SetPosition(position);
    engine::Light& light = testing_support::AddAwake<engine::Light>(node);
    light.type = type;
    light.intensity = intensity;
    return light;
  }

  FramePlan Plan() {
    FramePlan plan;
    engine::PlanFrame(world, settings, 1280, 720, plan);
    return plan;
  }

  static std::shared_ptr<engine::Material> NewMaterial(bool blended = false) {
    auto material = std::make_shared<engine::Material>();
    material->alphaBlend = blended;
    return material;
  }

  engine::Camera* camera = nullptr;
  engine::RenderSettings settings;
  std::shared_ptr<const engine::Mesh> box =
      std::make_shared<const engine::Mesh>(engine::MakeBox({1, 1, 1}));
};

TEST_F(FramePlanTest, RepeatedMeshesWithOneMaterialAreOneDrawCall) {
  const auto crates = NewMaterial();
  const auto barrels = NewMaterial();
  for (int i = 0; i < 50; ++i) {
    AddBox({static_cast<float>(i % 10) - 5.0f, 0.0f, 10.0f + static_cast<float>(i / 10)}, crates);
  }
  for (int i = 0; i < 10; ++i) {
    AddBox({static_cast<float>(i) - 5.0f, 2.0f, 12.0f}, barrels);
  }
  const FramePlan plan = Plan();
  ASSERT_EQ(plan.opaque.size(), 2u);
  EXPECT_EQ(plan.opaque[0].instanceCount + plan.opaque[1].instanceCount, 60u);

  const engine::RenderStats cost = plan.Cost();
  EXPECT_EQ(cost.drawCalls, 3);  // two batches and the sky's dome
  EXPECT_EQ(cost.triangles, 60 * 12 + kSkyTriangles);
  EXPECT_EQ(cost.visibleRenderers, 60);
}

TEST_F(FramePlanTest, LeavesOutWhatTheCameraCannotSeeOrHasNothingToDraw) {
  const auto material = NewMaterial();
  AddBox({0, 0, 10}, material);   // in view
  AddBox({0, 0, -10}, material);  // behind
  AddBox({60, 0, 10}, material);  // far off to the side
  AddBox({0, 0, 150}, material);  // beyond the far clip
  AddBox({0, 0, 20}, material).SetEnabled(false);
  AddBox({0, 0, 30}, material).node().SetActive(false);
  AddBox({0, 0, 40}, nullptr);
  EXPECT_EQ(Plan().Cost().visibleRenderers, 1);

  // A big box whose centre is behind the camera still reaches into view.
  AddBox({0, 0, -10}, material).node().transform().SetLocalScale({30, 30, 30});
  EXPECT_EQ(Plan().Cost().visibleRenderers, 2);
}

TEST_F(FramePlanTest, OpaqueNearestFirstAndBlendedFarthestFirst) {
  const auto near = NewMaterial(), far = NewMaterial();
  AddBox({0, 0, 40}, far);
  AddBox({0, 0, 5}, near);
  const auto glassA = NewMaterial(true), glassB = NewMaterial(true), glassC = NewMaterial(true);
  AddBox({0, 0, 20}, glassA);
  AddBox({1, 0, 30}, glassB);
  AddBox({-1, 0, 8}, glassC);

  const FramePlan plan = Plan();
  ASSERT_EQ(plan.opaque.size(), 2u);
  EXPECT_EQ(plan.opaque[0].material, near.get());
  ASSERT_EQ(plan.transparent.size(), 3u);
  EXPECT_EQ(plan.transparent[0].material, glassB.get());
  EXPECT_EQ(plan.transparent[1].material, glassA.get());
  EXPECT_EQ(plan.transparent[2].material, glassC.get());
}

TEST_F(FramePlanTest, FirstEnabledDirectionalLightIsTheSunAndFourPointLightsAtMost) {
  engine::Light& off = AddLight(engine::LightType::Directional, {}, 5.0f);
  off.SetEnabled(false);
  engine::Light& sun = AddLight(engine::LightType::Directional, {}, 0.5f);
  sun.node().transform().SetRotation(engine::Euler(90, 0, 0));
  AddLight(engine::LightType::Directional, {}, 2.0f);
  // Six lamps ahead at growing distance, and a strong one behind the camera out of reach.
  for (int i = 0; i < 6; ++i) {
    AddLight(engine::LightType::Point, {0, 0, 5.0f + 10.0f * static_cast<float>(i)});
  }
  AddLight(engine::LightType::Point, {0, 0, -30}, 10.0f);

  const FramePlan plan = Plan();
  ASSERT_TRUE(plan.hasSun);
  EXPECT_NEAR(plan.sun.direction.y, -1.0f, 1e-5f);
  EXPECT_NEAR(plan.sun.colour.x, 0.5f, 1e-5f);
  ASSERT_EQ(plan.pointLights.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(plan.pointLights[i].position.z, 5.0f + 10.0f * static_cast<float>(i), 1e-4f);
  }
}

TEST_F(FramePlanTest, ShadowMapCoversWhatTakesShadowsInViewAndTheCastersThatReachIt) {
  engine::Light& sun = AddLight(engine::LightType::Directional, {});
  sun.node().transform().SetRotation(engine::Euler(45, 90, 0));  // from the -X side, 45 up
  sun.shadows = engine::ShadowQuality::Low;
  settings.shadowDistance = 30.0f;
  camera->node().transform().SetPosition({0, 2, 0});
  camera->node().transform().SetRotation(engine::Euler(10, 0, 0));
  const auto ground = NewMaterial(), material = NewMaterial();
  engine::MeshRenderer& floor = AddBox({0, -0.5f, 0}, ground);
  floor.node().transform().SetLocalScale({200, 1, 200});
  floor.castShadows = false;
  // Out of view to the left, but its shadow falls into it.
  AddBox({-12, 8, 10}, material).node().transform().SetLocalScale({1, 16, 1});
  AddBox({0, 0, 10}, material);
  AddBox({200, 0, 200}, material);  // nowhere near
  AddBox({0, 0, 12}, material).castShadows = false;
  AddBox({0, 0, 60}, material);  // in view, but past the shadowed distance

  const FramePlan plan = Plan();
  ASSERT_TRUE(plan.shadow.enabled);
  EXPECT_EQ(plan.shadow.resolution, 512);
  EXPECT_EQ(plan.Cost().shadowCasters, 2);
  EXPECT_EQ(plan.Cost().visibleRenderers, 4);
  auto inMap = [&plan](Vector3 point) {
    const engine::Vector4 clip = plan.shadow.worldToShadow * engine::Vector4(point, 1);
    return glm::all(glm::lessThanEqual(glm::abs(Vector3(clip)), Vector3(1.0f)));
  };
  // Every point of the floor the camera sees out to the shadow distance lands inside the map.
  for (float x = -40.0f; x <= 40.0f; x += 2.0f) {
    for (float z = 0.0f; z <= 30.0f; z += 2.0f) {
      const Vector3 point(x, 0.0f, z);
      const Vector3 seen = camera->WorldToViewportPoint(point);
      if (seen.z > 0 && seen.x >= 0 && seen.x <= 1 && seen.y >= 0 && seen.y <= 1 &&
          glm::distance(point, camera->node().transform().position()) < 30.0f) {
        EXPECT_TRUE(inMap(point)) << x << ", " << z;
      }
    }
  }
  // The view reaches far below the floor, where nothing takes a shadow: no texels go there.
  EXPECT_FALSE(inMap(camera->ViewportToWorldPoint({0.0f, 0.0f, 29.0f})));
  // Only what reaches into the shadowed distance is drawn with the lookup.
  for (const FramePlan::Batch& batch : plan.opaque) {
    const bool far = plan.instances[batch.firstInstance][3].z > 50.0f;
    EXPECT_EQ(batch.receiveShadows, !far);
  }

  // Nothing in view takes a shadow: no map.
  camera->node().transform().SetRotation(engine::Euler(-60, 180, 0));
  EXPECT_FALSE(Plan().shadow.enabled);
  EXPECT_EQ(Plan().Cost().shadowCasters, 0);
  camera->node().transform().SetRotation(engine::Euler(10, 0, 0));
  floor.receiveShadows = false;
  EXPECT_TRUE(Plan().shadow.enabled) << "the boxes still take shadows";

  // Shadows capped off by the settings: no map at all.
  settings.maxShadows = engine::ShadowQuality::Off;
  EXPECT_FALSE(Plan().shadow.enabled);
  EXPECT_EQ(Plan().Cost().drawCalls, 3);  // the sky, the floor and the boxes
}

TEST_F(FramePlanTest, SkinnedMeshIsOneDrawPerRendererPlacedAndCulledByItsBones) {
  engine::Mesh first = engine::MakeBox({1, 1, 1}), second = first;
  first.bones.assign(first.positions.size(), 0);
  second.bones.assign(second.positions.size(), 1);
  const auto mesh = std::make_shared<const engine::Mesh>(engine::Merge({&first, &second}));
  const auto material = NewMaterial();
  auto addModel = [&](Vector3 left, Vector3 right) {
    engine::Node& model = world.CreateNode("Model");
    model.transform().SetPosition({0, 0, -50});  // behind the camera: only the bones count
    engine::Node& a = world.CreateNode("A", &model);
    engine::Node& b = world.CreateNode("B", &model);
    a.transform().SetPosition(left);
    b.transform().SetPosition(right);
    auto& renderer = testing_support::AddAwake<engine::MeshRenderer>(model, mesh, material);
    renderer.bones = {&a, &b};
    return &renderer;
  };
  engine::MeshRenderer* inView = addModel({-2, 0, 10}, {2, 0, 10});
  addModel({-2, 0, 20}, {2, 0, 20});    // the same mesh and material: still a draw of its own
  addModel({-2, 0, -10}, {2, 0, -10});  // both parts behind the camera

  FramePlan plan = Plan();
  ASSERT_EQ(plan.opaque.size(), 2u);
  EXPECT_EQ(plan.Cost().visibleRenderers, 2);
  const FramePlan::Batch& nearest = plan.opaque[0];
  ASSERT_EQ(nearest.boneCount, 2u);
  EXPECT_TRUE(plan.instances[nearest.firstInstance] == engine::Matrix4(1.0f));
  EXPECT_TRUE(plan.bones[nearest.firstBone] == inView->bones[0]->transform().LocalToWorldMatrix());
  EXPECT_TRUE(plan.bones[nearest.firstBone + 1] ==
              inView->bones[1]->transform().LocalToWorldMatrix());

  // A part whose bone is inactive or gone is folded away, and its bounds with it.
  inView->bones[0]->SetActive(false);
  world.Destroy(*inView->bones[1]);
  StepFrames(1);
  plan = Plan();
  ASSERT_EQ(plan.opaque.size(), 1u);
  EXPECT_EQ(plan.Cost().visibleRenderers, 1);
  EXPECT_TRUE(inView->WorldBounds().Empty());
}

TEST_F(FramePlanTest, BeyondItsFarDistanceARendererDrawsItsFarMeshOrNothing) {
  engine::Light& sun = AddLight(engine::LightType::Directional, {});
  sun.node().transform().SetRotation(engine::Euler(60, 30, 0));
  sun.shadows = engine::ShadowQuality::Low;
  const auto plain = std::make_shared<const engine::Mesh>(engine::MakeBox({1, 1, 1}));
  const auto material = NewMaterial();
  engine::MeshRenderer& detailed = AddBox({0, 0, 0}, material);
  detailed.mesh = std::make_shared<const engine::Mesh>(engine::MakeBevelledBox({1, 1, 1}, 0.1f));
  detailed.farMesh = plain;
  detailed.farDistance = 12.0f;
  engine::MeshRenderer& detail = AddBox({0, 0, 0}, material);  // no far mesh: gone far away
  detail.farDistance = 12.0f;

  struct Case {
    float distance;
    const engine::Mesh* drawn;
    size_t batches;
  };
  for (const Case& test : {Case{11.0f, detailed.mesh.get(), 2}, Case{13.0f, plain.get(), 1}}) {
    for (engine::MeshRenderer* renderer : {&detailed, &detail}) {
      renderer->node().transform().SetPosition({0, 0, test.distance});
    }
    const FramePlan plan = Plan();
    ASSERT_EQ(plan.opaque.size(), test.batches) << test.distance;
    EXPECT_EQ(plan.opaque.front().mesh.get() == plain.get() ? plain.get() : detailed.mesh.get(),
              test.drawn)
        << test.distance;
    ASSERT_TRUE(plan.shadow.enabled);
    ASSERT_EQ(plan.shadow.casters.size(), test.batches) << "the shadow follows the same choice";
  }
  detailed.farDistance = 0.0f;
  EXPECT_EQ(Plan().opaque.front().mesh, detailed.mesh) << "no far distance: always the mesh";

  // A skinned far mesh may use fewer of the bones: only its own are placed.
  engine::Mesh part = engine::MakeBox({1, 1, 1}), other = part;
  part.bones.assign(part.positions.size(), 0);
  other.bones.assign(other.positions.size(), 1);
  engine::Node& model = world.CreateNode("Model");
  engine::Node& a = world.CreateNode("A", &model);
  engine::Node& b = world.CreateNode("B", &model);
  auto& skinned = testing_support::AddAwake<engine::MeshRenderer>(
      model, std::make_shared<const engine::Mesh>(engine::Merge({&part, &other})), material);
  skinned.bones = {&a, &b};
  part.RecalculateBounds();
  skinned.farMesh = std::make_shared<const engine::Mesh>(part);
  skinned.farDistance = 12.0f;
  model.transform().SetPosition({0, 0, 20});
  detailed.node().SetActive(false);
  detail.node().SetActive(false);
  const FramePlan plan = Plan();
  ASSERT_EQ(plan.opaque.size(), 1u);
  EXPECT_EQ(plan.opaque[0].mesh, skinned.farMesh);
  EXPECT_EQ(plan.opaque[0].boneCount, 1u);
}

// Headless, a frame is planned only when its stats are asked for, as the world stands after it.
TEST_F(FramePlanTest, HeadlessRendererPlansTheLastFrameWhenAskedAndDrawsNoImage) {
  AddBox({0, 0, 10}, NewMaterial());
  engine::Renderer& renderer = engine::Renderer::Of(world);
  auto* headless = dynamic_cast<engine::NullRenderer*>(&renderer);
  ASSERT_NE(headless, nullptr);
  StepFrames(2);
  EXPECT_EQ(headless->framesRendered(), 2);
  EXPECT_EQ(renderer.stats().drawCalls, 2);
  EXPECT_EQ(renderer.stats().triangles, 12 + kSkyTriangles);

  // Overlay text is one more draw, in its own frame only.
  renderer.DrawOverlayText("12.5 MS", {8.0f, 8.0f});
  StepFrames(1);
  EXPECT_EQ(renderer.stats().drawCalls, 3);
  renderer.DrawOverlayText("12.5 MS", {8.0f, 8.0f});
  StepFrames(1);
  AddBox({1, 0, 10}, NewMaterial());
  StepFrames(1);
  EXPECT_EQ(renderer.stats().drawCalls, 3) << "two boxes, the sky, and no text";
  EXPECT_EQ(renderer.stats().triangles, 24 + kSkyTriangles);

  engine::LogCapture log;
  EXPECT_FALSE(renderer.SaveScreenshot("never.png").Ok());
  EXPECT_EQ(log.Lines().size(), 1u);
}

// A camera drawn over the interface: never the main view, its own plan at the screen's size
// with the meshes and lights of its layers only, and no sky.
TEST_F(FramePlanTest, ACameraOverTheInterfacePlansItsOwnViewOfItsLayersOnly) {
  constexpr int kStandLayer = 20;
  engine::Node& standEye = world.CreateNode("Stand camera");
  auto& stand = testing_support::AddAwake<engine::Camera>(standEye);
  stand.overUi = true;
  stand.cullingMask = 1u << kStandLayer;
  stand.viewport = {0.5f, 0.0f, 0.5f, 0.5f};
  camera->cullingMask = ~(1u << kStandLayer);
  AddBox({0, 0, 10}, NewMaterial());
  AddBox({0, 0, 10}, NewMaterial()).node().SetLayer(kStandLayer);
  AddLight(engine::LightType::Directional, {0, 5, 0}).node().SetLayer(kStandLayer);
  EXPECT_EQ(engine::Camera::Main(world), camera);

  FramePlan plan;
  engine::PlanFrame(world, settings, 640, 360, plan, 1280, 720);
  ASSERT_EQ(plan.opaque.size(), 1u) << "the main view leaves the stand's layer out";
  EXPECT_FALSE(plan.hasSun);
  ASSERT_EQ(plan.uiViews.size(), 1u);
  const FramePlan& view = plan.uiViews[0];
  EXPECT_TRUE(view.hasCamera);
  EXPECT_EQ(view.opaque.size(), 1u);
  EXPECT_TRUE(view.hasSun);
  EXPECT_FALSE(view.shadow.enabled);
  EXPECT_EQ(view.viewport, engine::Vector4(640, 0, 640, 360)) << "in screen pixels";
  EXPECT_EQ(view.Cost().triangles, 12) << "a box and no sky";

  camera->node().SetActive(false);
  EXPECT_EQ(engine::Camera::Main(world), nullptr) << "the stand's camera is never the main one";
}

}  // namespace

namespace {

TEST_F(FramePlanTest, EachGraphicsQualityCapsShadowsScaleParticlesAndFrameRate) {
  struct Case {
    std::string_view name;
    engine::ShadowQuality planned;  // for a sun that asks for high shadows
    float renderScale;
    float particleDensity;
    int frameRateCap;
  };
  const Case cases[] = {
      {"Low", engine::ShadowQuality::Off, 0.7f, 0.35f, 30},
      {"Medium", engine::ShadowQuality::Low, 0.85f, 0.7f, 60},
      {"High", engine::ShadowQuality::High, 1.0f, 1.0f, 0},
      {"", engine::ShadowQuality::High, 1.0f, 1.0f, 0},  // never chosen
  };
  engine::Light& sun = AddLight(engine::LightType::Directional, {});
  sun.node().transform().SetRotation(engine::Euler(45, 90, 0));
  sun.shadows = engine::ShadowQuality::High;
  AddBox({0, 0, 10}, NewMaterial());
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.name));
    engine::ApplyGraphicsQuality(world, engine::GraphicsQualityNamed(test.name));
    const engine::RenderSettings& applied = engine::Renderer::Of(world).settings();
    EXPECT_FLOAT_EQ(applied.renderScale, test.renderScale);
    EXPECT_FLOAT_EQ(applied.particleDensity, test.particleDensity);
    EXPECT_EQ(engine::FramePacing::Of(world).frameRateCap, test.frameRateCap);
    FramePlan plan;
    engine::PlanFrame(world, applied, 1280, 720, plan);
    EXPECT_EQ(plan.shadow.quality, test.planned);
  }
}

}  // namespace
