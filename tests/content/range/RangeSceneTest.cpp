/*
 * Checks the range as it is built and how shots on its targets are counted. The first tests look
 * at the scene itself; the shot tests take out a weapon by number, fire at a computed point and
 * read the score straight away, with no frame stepped in between. The heads-up display needs one
 * more step before its texts can be compared.
 */
#include <string>
#include <string_view>

#include "content/range/RangeFixture.h"
#include "content/range/TargetRail.h"
#include "engine/core/Node.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Rotation.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"
#include "kit/weapons/PlayerWeapons.h"
#include "kit/weapons/WeaponBehavior.h"

namespace testing_support {
namespace {

TEST_F(RangeTest, BuildsThePlayerAtTheLineTheTargetsAndTheScore) {
  engine::Node* player = world.FindNode("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_LT(player->transform().position().z, -14.0f) << "behind the shooting line";
  ASSERT_NE(world.FindComponent<content::RangeScore>(), nullptr);

  const auto targets = Targets();
  EXPECT_EQ(targets.size(), 9u) << "seven standing, two on rails";
  for (content::PracticeTarget* target : targets) {
    ASSERT_NE(target->body(), nullptr);
    EXPECT_FALSE(target->IsDown());
    EXPECT_EQ(target->body()->hitPoints, target->hitPoints);
    EXPECT_NE(target->head(), nullptr);
  }
}

TEST_F(RangeTest, RailTargetsSlideAlongTheirRails) {
  auto rails = world.FindComponents<content::TargetRail>();
  ASSERT_EQ(rails.size(), 2u);
  const engine::Vector3 before = rails[0]->node().transform().position();
  StepFrames(60);
  const engine::Vector3 after = rails[0]->node().transform().position();
  EXPECT_GT(engine::Distance(before, after), 0.5f);
  // The rail runs across the range, so the target must keep the z of the rail's start while it
  // slides.
  EXPECT_NEAR(after.z, rails[0]->from.z, 1e-4f) << "along the rail only";
}

TEST_F(RangeShotTest, HeadHitsCountApartFromBodyHits) {
  content::PracticeTarget& target = NearTarget();
  // Hold also sets the spread to zero, without which a shot could miss the small zone it is aimed
  // at.
  kit::WeaponBehavior& pistol = Hold(kPistol);

  FireAt(pistol, HeadCentre(target));
  EXPECT_EQ(score().hits, 1);
  EXPECT_EQ(score().headHits, 1);
  EXPECT_TRUE(score().lastHitWasHead());

  // One head hit and one chest hit are not enough for the pistol to kill, so the target is still
  // standing and the counts show hits alone.
  FireAt(pistol, ChestCentre(target));
  EXPECT_EQ(score().hits, 2);
  EXPECT_EQ(score().headHits, 1) << "a chest hit is no head hit";
  EXPECT_EQ(score().kills, 0);
  EXPECT_FALSE(target.IsDown());
}

TEST_F(RangeShotTest, AHeadShotKillCountsTheHeadHitAndTheKill) {
  content::PracticeTarget& target = NearTarget();
  kit::WeaponBehavior& sniper = Hold(kSniper);

  FireAt(sniper, HeadCentre(target));
  EXPECT_TRUE(target.IsDown());
  EXPECT_EQ(score().hits, 1);
  EXPECT_EQ(score().headHits, 1);
  EXPECT_EQ(score().kills, 1);

  // The display calls it out and counts it in the next frame.
  world.Step(kStep);
  EXPECT_EQ(HudText("txt_CallOut"), "HEADSHOT KILL");
  // FindNode returns only active nodes, so finding the marker means that it is being shown.
  EXPECT_NE(world.FindNode("HitMarker"), nullptr);
  EXPECT_EQ(HudText("Status/Tally/Hits/Value"), "HITS 1");
  // The percentage is the share of hits that were head hits: one of one here.
  EXPECT_EQ(HudText("Status/Tally/HeadHits/Value"), "HEAD 1 (100%)");
  EXPECT_EQ(HudText("Status/Tally/Kills/Value"), "KILLS 1");

  // The fallen body takes no more: shots pass through it.
  FireAt(sniper, HeadCentre(target));
  // FireAt checks that the shot went off, so an unchanged count means that it struck no target,
  // not that the weapon failed to fire.
  EXPECT_EQ(score().hits, 1);
}

}  // namespace
}  // namespace testing_support
