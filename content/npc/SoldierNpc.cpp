/*
 * Puts a soldier NPC together on a given node: difficulty table, model with hit zones, navigation
 * agent, damage, attack and AI, then the switch-off for one that is to wait. BuildSoldierNpc goes
 * through these in order, and AddBehaviour and AddVoice fill in the AI. The attack and the AI both
 * point into the model, so the model has to be built before them. SoldierNpcPrefab wraps the same
 * call for nodes made later.
 */
#include "content/npc/SoldierNpc.h"

#include <string>

#include "content/npc/DifficultyFile.h"
#include "content/sounds/SoundLibrary.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "game/npc/AI.h"
#include "kit/Layers.h"
#include "kit/damage/CharacterDamage.h"
#include "kit/damage/HitZones.h"
#include "kit/npc/NPCAttack.h"

namespace content {
namespace {

// A rifleman on foot: the soldier model walks 1.4 m in a one-second cycle of two steps and
// runs 0.7 s cycles.
constexpr float kWalkSpeed = 1.4f;     // metres per second
constexpr float kRunSpeed = 4.5f;      // metres per second
constexpr float kWalkStepTime = 0.5f;  // seconds from one step to the next
// Half of the 0.7 s running cycle; at 4.5 m/s one step covers about 1.6 m.
constexpr float kRunStepTime = 0.35f;
constexpr float kEyeHeight = 1.5f;     // metres above the feet: where it looks from and is aimed at
constexpr float kAgentRadius = 0.35f;  // metres
constexpr float kShotDuration = 0.4f;  // seconds of recovery after a burst, at least

// Take("voice_reloading", 2) gives "voice_reloading_2".
std::string Take(const char* line, int voice) {
  return std::string(line) + "_" + std::to_string(voice);
}

void AddVoice(game::AI& ai, const SoldierNpcSetup& setup) {
  // Any number but 2 falls back to voice 1, so no sound name ends in a voice other than these two.
  const int voice = setup.voice == 2 ? 2 : 1;
  ai.alertSnds = {Sound(Take("voice_enemy_spotted", voice))};
  ai.tauntSnds = {Sound(Take("voice_take_that", voice)), Sound(Take("voice_cover_me", voice))};
  ai.reloadSnds = {Sound(Take("voice_reloading", voice))};
  ai.painSnds = {Sound("grunt_damage")};
  for (const char* step :
       {"footstep_walk_1", "footstep_walk_2", "footstep_walk_3", "footstep_walk_4"}) {
    ai.footSteps.push_back(Sound(step));
  }
  // The order lines have fixed names and sound the same for both voices; of the companion's lines
  // only the joke follows setup.voice.
  if (setup.companion) {
    ai.stayFx1 = Sound("voice_stay_here_1");
    ai.stayFx2 = Sound("voice_stay_here_2");
    ai.followFx1 = Sound("voice_follow_me_1");
    ai.followFx2 = Sound("voice_follow_me_2");
    ai.moveToFx1 = Sound("voice_moving_1");
    ai.moveToFx2 = Sound("voice_moving_2");
    ai.jokeFx = Sound(Take("voice_lets_go", voice));
  }
}

game::AI& AddBehaviour(engine::Node& root, engine::Node& soldier, const SoldierNpcSetup& setup) {
  auto& ai = root.AddComponent<game::AI>();
  ai.objectWithAnims = &soldier;
  // A companion is on side 1 whatever setup.faction says; the setup's default of 2 would set it
  // against the player.
  ai.factionNum = setup.companion ? 1 : setup.faction;
  ai.followOnUse = setup.companion;
  ai.eyeHeight = kEyeHeight;
  ai.walkSpeed = kWalkSpeed;
  ai.runSpeed = kRunSpeed;
  ai.walkStepTime = kWalkStepTime;
  ai.runStepTime = kRunStepTime;
  ai.shotDuration = kShotDuration;
  AddVoice(ai, setup);
  return ai;
}

}  // namespace

game::AI& BuildSoldierNpc(engine::Node& root, const SoldierNpcSetup& setup) {
  engine::World& world = root.world();
  // Their aim and reactions come with the level.
  ProvideDifficulty(world);
  root.SetLayer(kit::kNpcLayer);

  engine::Node& soldier = BuildSoldier(world, setup.look, &root);
  kit::AddHitZones(soldier, kit::HumanoidHitZones(), Sound("headshot_sting"));

  auto& agent = root.AddComponent<engine::NavAgent>();
  agent.radius = kAgentRadius;
  agent.speed = kRunSpeed;

  auto& damage = root.AddComponent<kit::CharacterDamage>();
  damage.hitPoints = setup.hitPoints;

  auto& attack = root.AddComponent<kit::NPCAttack>();
  attack.damage = setup.damage;
  // The path starts at the soldier model, not at root.
  attack.muzzle = soldier.FindChild(kSoldierMuzzlePath);
  attack.shotSound = Sound("gun_rifle_ak47");
  attack.reloadSound = Sound("weapon_reload");

  game::AI& ai = AddBehaviour(root, soldier, setup);
  // Only these three are switched off; the navigation agent stays as built. Whoever wakes the
  // soldier has to enable all three again.
  if (!setup.activeOnStart) {
    ai.SetEnabled(false);
    damage.SetEnabled(false);
    attack.SetEnabled(false);
  }
  return ai;
}

engine::Prefab SoldierNpcPrefab(std::string name, SoldierNpcSetup setup) {
  // The setup is captured by value, so the template outlives the caller's copy and each build
  // starts from the same settings.
  return engine::Prefab(std::move(name),
                        [setup](engine::Node& root) { BuildSoldierNpc(root, setup); });
}

}  // namespace content
