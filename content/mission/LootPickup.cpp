/*
 * Makes the prefab of a drop: a trigger sphere, a set of glows and a turning set of reward models.
 * Each glow and model is created switched off and listed in the EnemyDeathWeapon component, which
 * holds them by name and number. The grenade and medical kit are always there; the weapons come
 * from the weapons file, so that their names and indices match it.
 */
#include "content/mission/LootPickup.h"

#include <memory>
#include <string>
#include <vector>

#include "content/models/WeaponModels.h"
#include "content/player/WeaponsFile.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/mission/EnemyDeathWeapon.h"
#include "game/mission/Rotate.h"
#include "kit/Layers.h"
#include "kit/effects/ParticlePresets.h"

namespace content {
namespace {

constexpr float kTriggerRadius = 1.1f;  // metres round the drop
constexpr float kModelHeight = 0.8f;    // metres above the ground the reward turns at
constexpr float kTurnPerFrame = 2.0f;   // degrees

// The weapons a drop may hold, by their names in the weapons file.
constexpr const char* kWeaponRewards[] = {"AK-47", "Shotgun", "SMG", "Sniper"};

const engine::Vector4 kGlowColours[] = {
    {0.35f, 1.0f, 0.45f, 1.0f}, {0.4f, 0.85f, 1.0f, 1.0f}, {1.0f, 0.8f, 0.3f, 1.0f}};

// A new material on each call, so changing one does not recolour another.
std::shared_ptr<engine::Material> Plain(engine::Vector4 colour) {
  auto material = std::make_shared<engine::Material>();
  material->baseColour = colour;
  return material;
}

// A white case with a red cross on each face.
void BuildMedicalKit(engine::Node& node) {
  // Both meshes are made for the first kit and shared by the later ones.
  static const auto kCase =
      std::make_shared<const engine::Mesh>(engine::MakeBox({0.42f, 0.3f, 0.16f}));
  // The bars are 0.18 m deep against the case's 0.16, so the cross stands 0.01 m proud at front
  // and back instead of lying in the same plane as the case.
  static const auto kCross = [] {
    const engine::Mesh across = engine::MakeBox({0.24f, 0.07f, 0.18f});
    const engine::Mesh upright = engine::MakeBox({0.07f, 0.24f, 0.18f});
    return std::make_shared<const engine::Mesh>(engine::Merge({&across, &upright}));
  }();
  node.AddComponent<engine::MeshRenderer>(kCase, Plain({0.95f, 0.95f, 0.93f, 1.0f}));
  engine::Node& cross = node.world().CreateNode("Cross", &node);
  cross.AddComponent<engine::MeshRenderer>(kCross, Plain({0.85f, 0.12f, 0.1f, 1.0f}));
}

engine::Node& RewardModel(engine::Node& models, const std::string& name) {
  engine::Node& model = models.world().CreateNode(name, &models);
  model.SetActive(false);
  return model;
}

}  // namespace

engine::Prefab LootPickupPrefab() {
  return engine::Prefab("WeaponPickup", [](engine::Node& root) {
    engine::World& world = root.world();
    root.SetLayer(kit::kPickupLayer);
    auto& trigger = root.AddComponent<engine::SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = kTriggerRadius;
    // With the centre at 0.55 m, the sphere reaches from 0.55 m below the drop's origin to 1.65 m
    // above it.
    trigger.center = {0.0f, kTriggerRadius * 0.5f, 0.0f};
    auto& drop = root.AddComponent<game::EnemyDeathWeapon>();

    // The glows, one shown per drop.
    for (const engine::Vector4& colour : kGlowColours) {
      engine::Node& glow = world.CreateNode("Glow", &root);
      glow.AddComponent<engine::ParticleSystem>(kit::PickupGlowParticles(colour));
      glow.SetActive(false);
      drop.particles.emplace_back(&glow);
    }

    // The rewards, turning above the glow.
    engine::Node& models = world.CreateNode("Models", &root);
    models.transform().SetLocalPosition({0.0f, kModelHeight, 0.0f});
    auto& turn = models.AddComponent<game::Rotate>();
    turn._axis = game::Rotate::axis::y;
    turn.speed = kTurnPerFrame;

    engine::Node& grenade = RewardModel(models, "Grenade");
    AddWeaponModel(world, grenade, GetWeaponModel(kit::WeaponClass::Grenade, 0), "Sight");
    // The last field is 0 for a reward that is not from the weapons file; weapons carry their
    // index plus one, so that index 0 stays distinct.
    drop.weapons.push_back({"Grenade", &grenade, 0});
    engine::Node& medicalKit = RewardModel(models, "MediKit");
    BuildMedicalKit(medicalKit);
    drop.weapons.push_back({"MediKit", &medicalKit, 0});

    const auto catalogue = LoadWeaponsFile(DefaultWeaponsFile());
    // Leaves a drop that still holds the grenade and medical kit added above.
    if (!catalogue) {
      return;  // the player's weapons were not built either; the loader has said why
    }
    int rifles = 0;
    for (const kit::WeaponConfig& weapon : catalogue.Value()) {
      // Every rifle in the file counts, whether or not it is a reward, so the variant depends on
      // file order alone: the first rifle gets 0, the second 1. Counting only the rewards would
      // shift the models.
      const int variant = weapon.weaponClass == kit::WeaponClass::Rifle ? rifles++ : 0;
      for (const char* reward : kWeaponRewards) {
        if (weapon.name == reward) {
          engine::Node& model = RewardModel(models, weapon.name);
          AddWeaponModel(world, model, GetWeaponModel(weapon.weaponClass, variant), "Sight");
          drop.weapons.push_back({weapon.name, &model, weapon.index + 1});
        }
      }
    }
  });
}

}  // namespace content
