/*
 * Checks which points a water zone holds, which zone wins where several overlap, and how
 * UnderwaterView changes the picture and the sound. The view follows the camera's position:
 * crossing the surface takes effect over the next frames, swaps the fog, sky and listener filter,
 * and raises an event. Coming out or disabling the view has to put the earlier values back, so the
 * tests save them first and compare.
 */
#include <vector>

#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/math/MathExpect.h"
#include "engine/math/Rotation.h"
#include "engine/render/Renderer.h"
#include "kit/player/UnderwaterView.h"
#include "kit/player/WaterZone.h"

namespace testing_support {
namespace {

class WaterZoneTest : public WorldTest {
 protected:
  // A pool 6 m long (along its own z), 2 m wide and 2 m deep, its floor centred on `floor`.
  kit::WaterZone& Pool(engine::Vector3 floor, float yaw = 0.0f) {
    engine::Node& node = world.CreateNode("Pool");
    // The zone turns with its node, and its floor is at the node's height, so the surface lies 2 m
    // above `floor`.
    node.transform().SetPositionAndRotation(floor, engine::AngleAxis(yaw, engine::kVectorUp));
    auto& zone = testing_support::AddAwake<kit::WaterZone>(node);
    zone.size = {2.0f, 2.0f, 6.0f};
    zone.colour = {0.1f, 0.3f, 0.35f};
    zone.visibility = 5.0f;
    return zone;
  }
};

TEST_F(WaterZoneTest, HoldsThePointsInsideItsTurnedBox) {
  // The box covers x from 7 to 13, y from -2 to 0 and z from -1 to 1. Without the turn, 12.9 would
  // be outside and z = 1.1 inside.
  kit::WaterZone& turned = Pool({10.0f, -2.0f, 0.0f}, 90.0f);  // 6 m along x now
  EXPECT_FLOAT_EQ(turned.SurfaceHeight(), 0.0f);

  const struct {
    engine::Vector3 point;
    bool inside;
  } cases[] = {
      {{12.9f, -1.0f, 0.0f}, true}, {{10.0f, -1.0f, 1.1f}, false},  // long way, short way
      {{10.0f, 0.1f, 0.0f}, false}, {{10.0f, -2.1f, 0.0f}, false},  // above, below
      {{10.0f, -0.1f, 0.9f}, true},
  };
  for (const auto& testCase : cases) {
    EXPECT_EQ(turned.Contains(testCase.point), testCase.inside) << engine::Describe(testCase.point);
  }
}

TEST_F(WaterZoneTest, AtFindsTheHighestEnabledWaterHoldingThePoint) {
  // The low pool fills y from -2 to 0 and the high one from -1.5 to 0.5. So -1 is in both and the
  // higher surface wins, -1.8 is only in the low one, and 1 is above both.
  kit::WaterZone& low = Pool({0.0f, -2.0f, 0.0f});
  kit::WaterZone& high = Pool({0.0f, -1.5f, 0.0f});
  EXPECT_EQ(kit::WaterZone::At(world, {0.0f, -1.0f, 0.0f}), &high);
  EXPECT_EQ(kit::WaterZone::At(world, {0.0f, -1.8f, 0.0f}), &low);
  EXPECT_EQ(kit::WaterZone::At(world, {0.0f, 1.0f, 0.0f}), nullptr);

  high.SetEnabled(false);
  EXPECT_EQ(kit::WaterZone::At(world, {0.0f, -1.0f, 0.0f}), &low);
  // The high pool is still disabled, so once this one is gone no water is left to find.
  world.Destroy(low.node());
  StepFrames(1);
  EXPECT_EQ(kit::WaterZone::At(world, {0.0f, -1.0f, 0.0f}), nullptr);
}

TEST_F(WaterZoneTest, TheViewGoesUnderAtTheSurfaceAndComesBackAsItWas) {
  const kit::WaterZone& zone = Pool({0.0f, -2.0f, 0.0f});
  engine::Node& camera = world.CreateNode("Camera");
  auto& view = testing_support::AddAwake<kit::UnderwaterView>(camera);
  std::vector<bool> heard;
  view.onUnderwaterChanged.AddListener([&heard](bool under) { heard.push_back(under); });
  // A reference to the live settings, so the view's changes show through it, while `above` is a
  // copy taken before the dive.
  engine::RenderSettings& settings = engine::Renderer::Of(world).settings();
  settings.fog = {.enabled = true, .colour = {0.7f, 0.8f, 0.9f}, .start = 40.0f, .end = 120.0f};
  const engine::RenderSettings above = settings;

  // Just over the surface, just under it, and out again.
  camera.transform().SetPosition({0.0f, 0.05f, 0.0f});
  StepFrames(1);
  EXPECT_FALSE(view.underwater());
  camera.transform().SetPosition({0.0f, -0.05f, 0.0f});
  StepFrames(2);
  EXPECT_TRUE(view.underwater());
  EXPECT_EQ(settings.fog.colour, zone.colour);
  EXPECT_FLOAT_EQ(settings.fog.end, zone.visibility);
  EXPECT_EQ(settings.sky.horizon, zone.colour);
  camera.transform().SetPosition({0.0f, 0.05f, 0.0f});
  StepFrames(1);
  EXPECT_FALSE(view.underwater());
  // Three frames or more pass on the way, but the event comes only at the two crossings, not once
  // a frame.
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  EXPECT_EQ(settings.fog.colour, above.fog.colour);
  EXPECT_FLOAT_EQ(settings.fog.start, above.fog.start);
  EXPECT_EQ(settings.sky.top, above.sky.top);
  EXPECT_FLOAT_EQ(settings.sky.sunDiscDegrees, above.sky.sunDiscDegrees);

  // Put away while under water, it gives the view back too.
  camera.transform().SetPosition({0.0f, -1.0f, 0.0f});
  StepFrames(1);
  // No frame is stepped before the checks: disabling gives everything back at once.
  view.SetEnabled(false);
  EXPECT_FALSE(view.underwater());
  EXPECT_EQ(settings.fog.colour, above.fog.colour);
  EXPECT_EQ(heard.back(), false);
}

TEST_F(WaterZoneTest, TheListenerHearsThroughTheWaterAndAsBeforeOnceOut) {
  Pool({0.0f, -2.0f, 0.0f});
  engine::Node& camera = world.CreateNode("Camera");
  auto& ears = testing_support::AddAwake<engine::AudioListener>(camera);
  auto& view = testing_support::AddAwake<kit::UnderwaterView>(camera);
  const engine::AudioLowPass before{.gain = 0.9f, .gainHF = 0.6f};  // someone else's muffling
  // Not a neutral filter, so putting it back can be told apart from merely clearing it.
  ears.lowPass = before;
  const auto dive = [&](float height) {
    camera.transform().SetPosition({0.0f, height, 0.0f});
    StepFrames(1);
  };

  dive(-0.05f);
  EXPECT_EQ(ears.lowPass, view.underwaterHearing);
  EXPECT_LT(ears.lowPass.gainHF, 0.5f);
  EXPECT_LT(ears.lowPass.gain, 1.0f);
  dive(0.05f);
  EXPECT_EQ(ears.lowPass, before);

  // Another camera's listener taking over under water: each ends up hearing as it should.
  dive(-1.0f);
  auto& otherEars =
      testing_support::AddAwake<engine::AudioListener>(world.CreateNode("Other camera"));
  // The first listener gets its own filter back, and the second, now the active one, takes over
  // the muffling.
  ears.SetEnabled(false);
  StepFrames(1);
  EXPECT_EQ(ears.lowPass, before);
  EXPECT_EQ(otherEars.lowPass, view.underwaterHearing);

  // Put away under water, it gives the hearing back; told not to muffle, it leaves it alone.
  view.SetEnabled(false);
  // This listener had no filter before the water, so giving its hearing back means none at all.
  EXPECT_TRUE(otherEars.lowPass.IsNone());
  view.muffleSound = false;
  // Still under water, so the view counts as underwater again while the sound stays as it was.
  view.SetEnabled(true);
  StepFrames(1);
  EXPECT_TRUE(view.underwater());
  EXPECT_TRUE(otherEars.lowPass.IsNone());
}

}  // namespace
}  // namespace testing_support
