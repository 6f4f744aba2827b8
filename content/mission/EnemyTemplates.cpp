/*
 * Builds the enemy prefabs from one table, a row per kind. BuildEnemy makes a common soldier from
 * the row's look and voice, then adjusts the hit zones and attack that BuildSoldierNpc left on it.
 * PrepareEnemyModels walks the same table, so a new row is both prepared and offered as a
 * template.
 */
#include "content/mission/EnemyTemplates.h"

#include "content/models/SoldierModel.h"
#include "content/npc/SoldierNpc.h"
#include "content/sounds/SoundLibrary.h"
#include "engine/core/Node.h"
#include "game/mission/KillReport.h"
#include "game/mission/TestIndicator.h"
#include "game/npc/AI.h"
#include "kit/damage/LocationDamage.h"
#include "kit/npc/NPCAttack.h"

namespace content {
namespace {

struct EnemyKind {
  const char* name;
  SoldierLook look;
  float hitShare;  // factor on every hit zone's damage: lower is tougher
  const char* shotSound;
  int magazineSize;  // rounds
  float reloadTime;  // seconds
  float range;       // metres
  int voice;         // 1 or 2
};

// The enemy side's patch on both sleeves: the red of team 1.
constexpr engine::Vector3 kEnemyPatch{0.85f, 0.20f, 0.15f};

// clang-format off
const EnemyKind kKinds[] = {
    {"Rifleman", {{0.30f, 0.34f, 0.22f}, {0.20f, 0.23f, 0.15f}, {0.27f, 0.31f, 0.20f}, {0.78f, 0.60f, 0.46f}, kEnemyPatch, kSoldierHelmet},
     1.0f, "gun_rifle_ak47", 30, 2.0f, 200.0f, 1},
    {"Scout", {{0.70f, 0.60f, 0.42f}, {0.45f, 0.38f, 0.26f}, {0.55f, 0.47f, 0.33f}, {0.62f, 0.46f, 0.34f}, kEnemyPatch, kSoldierCap | kSoldierGoggles},
     1.25f, "gun_smg", 40, 1.6f, 80.0f, 2},
    {"Gunner", {{0.22f, 0.24f, 0.27f}, {0.12f, 0.13f, 0.15f}, {0.16f, 0.17f, 0.19f}, {0.84f, 0.68f, 0.55f}, kEnemyPatch, kSoldierHelmet | kSoldierBackpack},
     0.6f, "gun_rifle_m4", 30, 2.6f, 260.0f, 1},
};
// clang-format on

void BuildEnemy(engine::Node& root, const EnemyKind& kind) {
  SoldierNpcSetup setup;
  setup.look = kind.look;
  setup.faction = 2;
  setup.voice = kind.voice;
  setup.activeOnStart = false;
  BuildSoldierNpc(root, setup);

  // Multiplied rather than assigned, so that the zones keep their proportions to each other: at
  // the Gunner's 0.6, a zone of 2.0 becomes 1.2 and one of 1.0 becomes 0.6.
  for (kit::LocationDamage* part : root.GetComponentsInChildren<kit::LocationDamage>(true)) {
    part->damageMultiplier *= kind.hitShare;
  }
  // A soldier without an attack component is left as built.
  if (auto* attack = root.GetComponent<kit::NPCAttack>()) {
    attack->shotSound = Sound(kind.shotSound);
    attack->magazineSize = kind.magazineSize;
    attack->reloadTime = kind.reloadTime;
    attack->range = kind.range;
  }
  root.AddComponent<game::KillReport>();
  root.AddComponent<game::TestIndicator>();
}

}  // namespace

void PrepareEnemyModels() {
  for (const EnemyKind& kind : kKinds) {
    PrepareSoldierModel(kind.look);
  }
}

std::vector<engine::Prefab> EnemyTemplates() {
  std::vector<engine::Prefab> templates;
  for (const EnemyKind& kind : kKinds) {
    // The reference is to a row of kKinds, which lives as long as the program, so the template may
    // run long after this function returns. A local copy captured this way would dangle.
    templates.emplace_back(kind.name, [&kind](engine::Node& root) { BuildEnemy(root, kind); });
  }
  return templates;
}

}  // namespace content
