#pragma once

#include <vector>

#include "support/StoredWorldTest.h"
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "content/player/PlayerBuilder.h"
#include "content/player/WeaponsFile.h"
#include "engine/audio/AudioBackend.h"
#include "engine/physics/BoxCollider.h"
#include "engine/storage/KeyValueStore.h"
#include "kit/Layers.h"
#include "kit/damage/DamageInfo.h"
#include "kit/input/InputControl.h"
#include "kit/player/FPSPlayer.h"
#include "kit/weapons/PlayerWeapons.h"
#include "kit/weapons/WeaponBehavior.h"

namespace testing_support {

// Takes every hit and keeps it.
class DamageRecorder : public engine::Component, public kit::Damageable {
 public:
  void ApplyDamage(const kit::DamageInfo& damage) override { hits.push_back(damage); }
  float Total() const {
    float total = 0.0f;
    for (const kit::DamageInfo& hit : hits) {
      total += hit.amount;
    }
    return total;
  }
  std::vector<kit::DamageInfo> hits;
};

// A world with a store in a fresh folder, the null audio back end, a floor, and (on
// BuildPlayer) the player at the origin looking along +Z, driven by its on-screen controls.
class PlayerTest : public StoredWorldTest {
 public:
  // Each weapon's file index: the order of content/data/weapons.json.
  static constexpr int kPistol = 0;
  static constexpr int kAk47 = 1;
  static constexpr int kM4 = 2;
  static constexpr int kShotgun = 3;
  static constexpr int kSmg = 4;
  static constexpr int kSniper = 5;
  static constexpr int kGrenade = 6;

 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    UseNullAudio();
    Box("Floor", {0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f});
  }

  void BuildPlayer() {
    content::PlayerSetup setup;
    auto weapons = content::LoadWeaponsFile(content::DefaultWeaponsFile());
    ASSERT_TRUE(weapons.Ok()) << weapons.Error();
    setup.weapons = weapons.Value();
    setup.thirdPersonBody = false;
    rig = content::BuildPlayer(world, setup);
    rig.input->readDevices = false;
    // Let the body settle on the floor and the first weapon come out.
    StepFrames(60);
  }

  engine::Node& Box(const char* name, engine::Vector3 centre, engine::Vector3 size, int layer = 0) {
    engine::Node& node = world.CreateNode(name);
    node.SetLayer(layer);
    node.transform().SetPosition(centre);
    testing_support::AddAwake<engine::BoxCollider>(node).size = size;
    return node;
  }

  // A 1 m × 2 m × 1 m target whose face toward the player is `distance` metres along +Z.
  DamageRecorder& Target(float distance, int layer = 0) {
    engine::Node& node = Box("Target", {0.0f, 1.6f, distance + 0.5f}, {1.0f, 2.0f, 1.0f}, layer);
    return testing_support::AddAwake<DamageRecorder>(node);
  }

  kit::PlayerWeapons& weapons() { return *rig.weapons; }
  kit::WeaponBehavior& Weapon(int index) { return *weapons().weaponOrder.at(index); }
  kit::VirtualControls& controls() { return rig.input->virtualControls; }

  // Switches to a weapon and waits until it may fire.
  kit::WeaponBehavior& Hold(int index) {
    weapons().RequestSwitch(index + 1);
    StepFrames(90);
    EXPECT_EQ(weapons().currentWeapon, index);
    return Weapon(index);
  }

  // Aims dead straight: no spread of any kind.
  static void NoSpread(kit::WeaponBehavior& weapon) {
    weapon.config.spread = weapon.config.spreadPerShot = weapon.config.maxSpread = 0.0f;
  }

  content::PlayerRig rig;
};

}  // namespace testing_support
