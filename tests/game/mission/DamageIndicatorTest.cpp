/*
 * Checks the markers that point the player toward whoever hit them. An attacker's node goes to the
 * static CreateIndicator, and the DI_System answers with an entry in Indicators that pairs the
 * attacker with a marker. The tests step frames and then read the marker's rotation and alpha, or
 * whether it still exists. Others cover the sight check and the path from a kit attack's hit event
 * to a marker.
 */
#include <cmath>

#include "engine/core/Prefab.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/mission/DI_System.h"
#include "game/mission/DamageIndicator.h"
#include "game/mission/MissionUnitFixture.h"
#include "game/mission/TestIndicator.h"
#include "kit/npc/NPCAttack.h"

namespace mission_unit_test {
namespace {

using engine::Vector3;

// A display with the marker system, the player at the origin and a camera on it.
class DamageIndicatorTest : public MissionUnitTest {
 protected:
  // The camera sits on the player's node, so turning the player turns the view as well. The system
  // gets its references inside the same Built call that creates it.
  void SetUp() override {
    MissionUnitTest::SetUp();
    player = &world.CreateNode("Player");
    testing_support::Built(world, [this] {
      camera = &player->AddComponent<engine::Camera>();
      engine::Node& canvas = world.CreateNode("Hud");
      canvas.AddComponent<engine::Canvas>();
      engine::Node& holder = world.CreateNode("Holder", &canvas);
      holder.AddComponent<engine::RectTransform>();
      system = &canvas.AddComponent<game::DI_System>();
      system->holder = holder;
      system->camera = camera;
      system->player = player;
      system->indicatorTemplate = engine::Prefab("Marker", [](engine::Node& root) {
        root.AddComponent<engine::RectTransform>();
        // Markers are made fully transparent, so an alpha of 1 in a test has to come from the
        // marker's own behaviour.
        root.AddComponent<engine::CanvasGroup>().alpha = 0.0f;
        root.AddComponent<game::DamageIndicator>();
      });
    });
  }

  engine::Node& Attacker(Vector3 at) {
    engine::Node& attacker = world.CreateNode("Attacker");
    attacker.transform().SetPosition(at);
    return attacker;
  }
  // Finds the entry by the attacker's address and returns null when there is none. For an attacker
  // about to be destroyed, take the marker first.
  game::DamageIndicator* MarkerOf(const engine::Node& attacker) const {
    for (const auto& indicator : system->Indicators) {
      if (indicator.target.Get() == &attacker) {
        return indicator.marker.Get();
      }
    }
    return nullptr;
  }
  // Degrees counter-clockwise, in (-180, 180].
  float TurnOf(game::DamageIndicator& marker) {
    // Wrapping makes a rotation of 270 read as -90, so left and right differ by sign.
    return engine::DeltaAngle(0.0f, marker.Rect().localRotationDegrees());
  }

  engine::Node* player = nullptr;
  engine::Camera* camera = nullptr;
  game::DI_System* system = nullptr;
};

// 0 for an attacker behind, 180 ahead, +90 to the right, whichever way the player faces.
TEST_F(DamageIndicatorTest, AMarkerTurnsTowardItsAttacker) {
  struct Case {
    float heading;  // the player's, degrees
    Vector3 attacker;
    float turn;
  };
  // At heading 90 the player faces +x, so the attacker at x 6 is straight ahead and gives 180,
  // while the one at z 6 is on the left and gives -90.
  for (const Case test :
       {Case{0, {0, 0, -6}, 0}, Case{0, {0, 0, 6}, 180}, Case{0, {6, 0, 0}, 90},
        Case{0, {-6, 0, 0}, -90}, Case{90, {6, 0, 0}, 180}, Case{90, {0, 0, 6}, -90}}) {
    player->transform().SetRotation(engine::Euler(0.0f, test.heading, 0.0f));
    engine::Node& attacker = Attacker(test.attacker);
    game::DI_System::CreateIndicator().Invoke(attacker);
    StepFrames(2);
    game::DamageIndicator* marker = MarkerOf(attacker);
    ASSERT_NE(marker, nullptr);
    // The difference is wrapped too: at 180 a marker may read -179.9, which is 0.1 away and not
    // 359.9.
    EXPECT_NEAR(std::abs(engine::DeltaAngle(TurnOf(*marker), test.turn)), 0.0f, 0.5f)
        << "heading " << test.heading << ", attacker at " << test.attacker.x << ", "
        << test.attacker.z;
  }
  // Six cases of two frames pass in a fifth of a second, so no marker has run out yet.
  EXPECT_EQ(system->Indicators.size(), 6u) << "one marker per attacker";
}

// Two hits two seconds apart: one marker, fully shown until five seconds after the second,
// then gone half a second later.
TEST_F(DamageIndicatorTest, ASecondHitRestartsTheAttackersOneMarker) {
  engine::Node& attacker = Attacker({0, 0, 5});
  game::DI_System::CreateIndicator().Invoke(attacker);
  StepFrames(120);
  game::DI_System::CreateIndicator().Invoke(attacker);
  ASSERT_EQ(system->Indicators.size(), 1u);
  game::DamageIndicator& marker = *MarkerOf(attacker);
  // 294 frames is 4.9 seconds after the second hit but 6.9 after the first, so a timer that had
  // not restarted would already have ended. The next 24 frames reach 5.3 seconds, in the middle of
  // the fade, and 30 more reach 5.8, past the end at 5.5.
  StepFrames(60 * 5 - 6);
  EXPECT_EQ(marker.CanvasGroup().alpha, 1.0f) << "must not fade yet";
  StepFrames(24);
  EXPECT_LT(marker.CanvasGroup().alpha, 1.0f);
  StepFrames(30);
  EXPECT_TRUE(system->Indicators.empty());
  EXPECT_EQ(MarkerOf(attacker), nullptr);
}

TEST_F(DamageIndicatorTest, AMarkerOfADestroyedAttackerKeepsItsBearingAndEndsAsUsual) {
  engine::Node& attacker = Attacker({6, 0, 0});
  game::DI_System::CreateIndicator().Invoke(attacker);
  StepFrames(2);
  // A handle, because the marker itself is gone by the end and the handle can then be tested as
  // empty.
  engine::Handle<game::DamageIndicator> marker = MarkerOf(attacker);
  world.Destroy(attacker);
  StepFrames(30);
  ASSERT_TRUE(marker);
  // The attacker stood to the right, so the bearing to keep is 90.
  EXPECT_NEAR(TurnOf(*marker), 90.0f, 0.5f);
  StepFrames(60 * 6);
  EXPECT_FALSE(marker);
  EXPECT_TRUE(system->Indicators.empty());
}

TEST_F(DamageIndicatorTest, APausedGameHoldsTheMarkerAsItIs) {
  engine::Node& attacker = Attacker({0, 0, 5});
  game::DI_System::CreateIndicator().Invoke(attacker);
  StepFrames(6);
  game::DamageIndicator& marker = *MarkerOf(attacker);
  const float alpha = marker.CanvasGroup().alpha;
  world.clock().SetTimeScale(0.0);
  // Ten seconds of frames is longer than a marker's whole life, so one that ignored the time scale
  // would be gone.
  StepFrames(60 * 10);
  EXPECT_EQ(marker.CanvasGroup().alpha, alpha);
  EXPECT_EQ(system->Indicators.size(), 1u);
}

// The static calls stay usable with no system enabled. The sight check then answers false even for
// an attacker straight ahead, which the enabled system reports as in sight.
TEST_F(DamageIndicatorTest, WithNoSystemEnabledAnAttackersCallDoesNothing) {
  system->SetEnabled(false);
  game::DI_System::CreateIndicator().Invoke(Attacker({0, 0, 5}));
  EXPECT_TRUE(system->Indicators.empty());
  EXPECT_FALSE(game::DI_System::CheckIfObjectInSight(Attacker({0, 0, 5})));
}

TEST_F(DamageIndicatorTest, InSightOnlyInFrontAndInsideTheView) {
  EXPECT_TRUE(system->InSight(Attacker({0, 0, 5})));
  // One unit aside at depth 5 is about 11 degrees off the centre of the view; 50 aside is about
  // 84.
  EXPECT_TRUE(game::DI_System::CheckIfObjectInSight(Attacker({1, 0, 5})));
  EXPECT_FALSE(system->InSight(Attacker({0, 0, -5}))) << "behind";
  EXPECT_FALSE(system->InSight(Attacker({50, 0, 5}))) << "far to the side";
  EXPECT_FALSE(system->InSight(Attacker({0, 0, 0}))) << "at the eye, z is 0";
}

// The kit's attack component hurting the player is what makes a shooter with a TestIndicator
// show.
TEST_F(DamageIndicatorTest, AShooterWithATestIndicatorRegistersEachHitOnThePlayer) {
  engine::Node& shooter = Attacker({-6, 0, 0});
  kit::NPCAttack* attack = nullptr;
  testing_support::Built(world, [&] {
    attack = &shooter.AddComponent<kit::NPCAttack>();
    shooter.AddComponent<game::TestIndicator>();
  });
  EXPECT_TRUE(system->Indicators.empty());
  // The damage info is left at its defaults, so the registered target comes from the shooter's own
  // node and not from the hit.
  attack->onPlayerHit.Invoke(kit::DamageInfo{});
  ASSERT_EQ(system->Indicators.size(), 1u);
  EXPECT_EQ(system->Indicators[0].target.Get(), &shooter);
}

}  // namespace
}  // namespace mission_unit_test
