#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/StoredWorldTest.h"
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "content/range/PracticeTarget.h"
#include "content/range/RangeScene.h"
#include "content/range/RangeScore.h"
#include "engine/audio/AudioBackend.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Rotation.h"
#include "engine/physics/SphereCollider.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "kit/input/InputControl.h"
#include "kit/weapons/PlayerWeapons.h"
#include "kit/weapons/WeaponBehavior.h"

namespace testing_support {

// The range built headless with a store in a fresh folder and the null audio back end; the
// player's input reads only its on-screen controls, which the tests leave alone.
class RangeTest : public StoredWorldTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    UseNullAudio();
    testing_support::Built(world, [this] { content::BuildRangeScene(world); });
    if (auto* input = world.FindComponent<kit::InputControl>()) {
      input->readDevices = false;
    }
    // The player settles at the line and the first weapon comes out.
    StepFrames(60);
  }

  content::RangeScore& score() { return *world.FindComponent<content::RangeScore>(); }
  std::vector<content::PracticeTarget*> Targets() {
    return world.FindComponents<content::PracticeTarget>();
  }
  // The standing target straight down the range from the player, 10 m past the line.
  content::PracticeTarget& NearTarget() {
    for (content::PracticeTarget* target : Targets()) {
      const engine::Vector3 post = target->node().transform().position();
      if (target->node().name() == "Target" && post.x == 0.0f && post.z < 0.0f) {
        return *target;
      }
    }
    ADD_FAILURE() << "no target in the middle of the 10 m lane";
    return *Targets().front();
  }
};

inline constexpr int kPistol = 1;  // weapon numbers, 1-based, in the order of weapons.json
inline constexpr int kSniper = 6;

// The range with shots aimed by hand: a weapon taken out by number, the camera turned onto a
// point for each shot.
class RangeShotTest : public RangeTest {
 protected:
  // Takes out a weapon by number, with no spread, ready to fire.
  kit::WeaponBehavior& Hold(int number) {
    auto& weapons = *world.FindComponent<kit::PlayerWeapons>();
    weapons.RequestSwitch(number);
    StepFrames(90);
    kit::WeaponBehavior& weapon = *weapons.CurrentWeapon();
    weapon.config.spread = weapon.config.spreadPerShot = weapon.config.maxSpread = 0.0f;
    return weapon;
  }

  // Turns the camera onto a point and fires once.
  void FireAt(kit::WeaponBehavior& weapon, engine::Vector3 point) {
    engine::Node& camera = *world.FindWithTag("MainCamera");
    const engine::Vector3 eye = camera.transform().position();
    camera.transform().SetRotation(engine::LookRotation(engine::Normalized(point - eye)));
    weapon.lastShotTime = -1e9f;  // no fire-rate wait between the test's shots
    ASSERT_TRUE(weapon.Fire());
  }

  static engine::Vector3 HeadCentre(content::PracticeTarget& target) {
    engine::Node& head = *target.head();
    return head.transform().TransformPoint(head.GetComponent<engine::SphereCollider>()->center);
  }

  static engine::Vector3 ChestCentre(content::PracticeTarget& target) {
    engine::Node& chest = *target.body()->node().FindChild("Body/Hips/Spine/Chest");
    return chest.transform().TransformPoint({0.0f, 0.11f, 0.0f});
  }

  // A part of the heads-up display, by its path under the HUD's canvas.
  engine::Node& HudPart(std::string_view path) {
    engine::Node* node = world.FindNode("HudCanvas")->FindChild(path);
    EXPECT_NE(node, nullptr) << path;
    return *node;
  }
  const std::string& HudText(std::string_view path) {
    return HudPart(path).GetComponent<engine::Text>()->text;
  }
};

}  // namespace testing_support
