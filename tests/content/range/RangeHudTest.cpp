#include <cmath>
#include <ostream>
#include <string>

#include "content/range/RangeFixture.h"
#include "content/range/RangeHud.h"
#include "content/ui/DamageVignette.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kit/player/FPSPlayer.h"

namespace testing_support {
namespace {

struct MarkerCase {
  const char* name;
  int weapon;
  bool head;
  bool kills;
  friend void PrintTo(const MarkerCase& shot, std::ostream* out) { *out << shot.name; }
};

class RangeHitMarkerTest : public RangeShotTest,
                           public ::testing::WithParamInterface<MarkerCase> {};

// The pistol takes two head hits to kill, the sniper one anywhere.
TEST_P(RangeHitMarkerTest, IsRedOnAKillAndLargerOnAHead) {
  const MarkerCase& shot = GetParam();
  content::PracticeTarget& target = NearTarget();
  kit::WeaponBehavior& weapon = Hold(shot.weapon);
  FireAt(weapon, shot.head ? HeadCentre(target) : ChestCentre(target));
  ASSERT_EQ(target.IsDown(), shot.kills);
  world.Step(kStep);

  engine::Node& marker = HudPart("HitMarker");
  ASSERT_TRUE(marker.activeSelf());
  const engine::Vector4 colour = marker.GetComponent<engine::Image>()->color;
  if (shot.kills) {
    EXPECT_GT(colour.x, 0.9f);
    EXPECT_LT(colour.y, 0.3f);
  } else {
    EXPECT_GT(glm::min(colour.x, glm::min(colour.y, colour.z)), 0.9f) << "white";
  }
  // Both pop out by as much while fresh; a head's is larger throughout.
  const float scale = marker.transform().localScale().x;
  if (shot.head) {
    EXPECT_GT(scale, 1.3f * 1.15f);
  } else {
    EXPECT_LT(scale, 1.25f);
  }

  // It is gone a moment later.
  StepFrames(30);
  EXPECT_FALSE(marker.activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Shots, RangeHitMarkerTest,
                         ::testing::Values(MarkerCase{"body", kPistol, false, false},
                                           MarkerCase{"head", kPistol, true, false},
                                           MarkerCase{"kill", kSniper, false, true},
                                           MarkerCase{"headKill", kSniper, true, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// Canvas units from the screen's centre to the point `degrees` above the camera's aim, as the
// camera projects it.
float ProjectedCone(const engine::Camera& camera, const engine::Canvas& canvas, float degrees) {
  const engine::Transform& eye = camera.node().transform();
  const float radians = degrees * engine::kDeg2Rad;
  const engine::Vector3 point =
      eye.position() + 10.0f * (std::cos(radians) * eye.forward() + std::sin(radians) * eye.up());
  const engine::Vector3 screen = camera.WorldToScreenPoint(point);
  const engine::Vector4 view = camera.pixelRect();
  return (screen.y - (view.y + 0.5f * view.w)) / canvas.scale();
}

// The inner ends of the crosshair's lines lie where the weapon's spread cone meets the screen,
// so they open as shots bloom the spread and close as it settles.
TEST_F(RangeShotTest, TheCrosshairsGapIsTheSpreadConeOnTheScreen) {
  kit::WeaponBehavior& pistol = *world.FindComponent<kit::PlayerWeapons>()->CurrentWeapon();
  const auto& camera = *world.FindWithTag("MainCamera")->GetComponent<engine::Camera>();
  const auto& canvas = *world.FindNode("HudCanvas")->GetComponent<engine::Canvas>();
  const auto upperLineInnerEnd = [&] {
    const auto& line = *HudPart("Crosshair").Child(2).GetComponent<engine::RectTransform>();
    return line.anchoredPosition.y - 0.5f * (line.sizeDelta.y - 2.0f);  // less its edge
  };

  world.Step(kStep);
  const float rest = upperLineInnerEnd();
  EXPECT_NEAR(rest, ProjectedCone(camera, canvas, pistol.CurrentSpread()), 0.05f);

  pistol.bloom = 3.0f;
  world.Step(kStep);
  const float bloomed = upperLineInnerEnd();
  EXPECT_GT(bloomed, rest + 20.0f);
  EXPECT_NEAR(bloomed, ProjectedCone(camera, canvas, pistol.CurrentSpread()), 0.05f);

  StepFrames(120);
  EXPECT_NEAR(upperLineInnerEnd(), rest, 0.05f) << "settled";
}

// Each hit reddens the screen's edges, a heavier one more, and the red fades on game time.
TEST_F(RangeShotTest, AHitReddensTheEdgesAndFadesOnGameTime) {
  auto& player = *world.FindComponent<kit::FPSPlayer>();
  const auto& vignette = *world.FindComponent<content::DamageVignette>();
  const auto shown = [&] {
    return HudPart("img_DamageVignette").GetComponent<engine::Image>()->color.w;
  };
  world.Step(kStep);
  EXPECT_EQ(shown(), 0.0f);

  player.ApplyDamage(5.0f, {0.0f, 0.0f, 0.0f});
  world.Step(kStep);
  const float light = shown();
  EXPECT_GT(light, 0.3f);
  StepFrames(60);
  EXPECT_EQ(shown(), 0.0f) << "faded";

  player.ApplyDamage(30.0f, {0.0f, 0.0f, 0.0f});
  world.Step(kStep);
  const float heavy = shown();
  EXPECT_GT(heavy, light + 0.3f);

  world.clock().SetTimeScale(0.0);
  StepFrames(120);
  EXPECT_FLOAT_EQ(shown(), heavy) << "held while the game is paused";
  world.clock().SetTimeScale(1.0);
  StepFrames(static_cast<int>(content::DamageVignette::kFadeSeconds * 60.0f) - 3);
  EXPECT_GT(vignette.Strength(), 0.0f) << "not faded yet";
  StepFrames(4);
  EXPECT_EQ(shown(), 0.0f);
}

}  // namespace
}  // namespace testing_support
