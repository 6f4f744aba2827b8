#include "content/mission/GameplayScene.h"

#include <string>
#include <vector>

#include "content/mission/CareerFile.h"
#include "content/mission/CompanionTemplate.h"
#include "content/mission/EnemyTemplates.h"
#include "content/mission/LootPickup.h"
#include "content/mission/MatchHud.h"
#include "content/mission/MissionControls.h"
#include "content/mission/MissionHud.h"
#include "content/player/PlayerBuilder.h"
#include "content/promo/PromotionFeedNode.h"
#include "content/scenes/GameStateObject.h"
#include "content/scenes/MapStage.h"
#include "content/sounds/SoundLibrary.h"
#include "content/teamdeathmatch/TeamsFile.h"
#include "content/ui/IconSet.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/ui/Image.h"
#include "engine/ui/TouchControls.h"
#include "game/camera/CameraControl.h"
#include "game/mission/EnemySpawner.h"
#include "game/mission/GameController.h"
#include "game/mission/LevelMusic.h"
#include "kit/camera/MouseLook.h"
#include "kit/input/InputControl.h"
#include "kit/npc/NPCRegistry.h"
#include "kit/npc/WaypointGroup.h"
#include "kit/weapons/PlayerWeapons.h"
#include "kit/weapons/WeaponBehavior.h"

namespace content {
namespace {

// Enemies: every one of a level alike in hit points and the damage of its shots (their kind
// changes how much of a hit counts, EnemyTemplates). They hunt the player from wherever they
// appear, so a level is a fight from its first wave on rather than a search of a 100 m map;
// their aim tightens with the level (the NPC difficulty table). The route settings are for a
// spawner told to patrol instead: five points from where each appears, 6 to 13 m apart.
constexpr float kEnemyHitPoints = 100.0f;
constexpr float kEnemyDamage = 3.0f;  // hit points per shot that lands
constexpr int kRoutePoints = 5;
constexpr int kRouteStepMin = 6;       // metres
constexpr int kRouteStepMax = 14;      // metres, exclusive
constexpr float kSpawnSpacing = 2.0f;  // seconds between two enemies of a wave
constexpr float kAmbienceVolume = 0.45f;
constexpr float kMusicVolume = 0.35f;

// One node per point of a set, under a root named for the set.
std::vector<engine::Handle<engine::Node>> PointNodes(engine::World& world,
                                                     const engine::MapData& map,
                                                     const std::string& set,
                                                     const std::string& rootName) {
  engine::Node& root = world.CreateNode(rootName);
  std::vector<engine::Handle<engine::Node>> nodes;
  for (const engine::MapPoint& point : PointSet(map, set)) {
    engine::Node& node = world.CreateNode(set, &root);
    node.transform().SetPositionAndRotation(point.position, engine::Euler(0.0f, point.yaw, 0.0f));
    nodes.emplace_back(&node);
  }
  return nodes;
}

PlayerRig AddPlayer(engine::World& world, const engine::MapData& map) {
  PlayerSetup setup;
  setup.cameraControl = true;
  if (const auto& starts = PointSet(map, "playerStart"); !starts.empty()) {
    setup.position = starts[0].position;
    setup.yaw = starts[0].yaw;
  }
  PlayerRig rig = BuildPlayer(world, setup);
  if (rig.cameraControl != nullptr) {
    rig.cameraControl->playerObj = rig.player;
  }
  return rig;
}

game::EnemySpawner& AddSpawner(engine::World& world) {
  auto& spawner = world.CreateNode("EnemySpawner").AddComponent<game::EnemySpawner>();
  spawner.itemPoint = engine::Prefab("WayPoint", [](engine::Node&) {});
  spawner.wayPointGroup = engine::Prefab(
      "WaypointGroup", [](engine::Node& root) { root.AddComponent<kit::WaypointGroup>(); });
  spawner.min_PointOffset = kRouteStepMin;
  spawner.max_PointOffset = kRouteStepMax;
  spawner.waypointsCount = kRoutePoints;
  spawner.huntPlayer = true;
  spawner.hitPoints = kEnemyHitPoints;
  spawner.damage = kEnemyDamage;
  return spawner;
}

std::vector<engine::AudioClipRef> Sounds(std::initializer_list<const char*> names) {
  std::vector<engine::AudioClipRef> clips;
  for (const char* name : names) {
    clips.push_back(Sound(name));
  }
  return clips;
}

game::GameController& AddController(engine::World& world, const engine::MapData& map,
                                    const PlayerRig& player, game::EnemySpawner& spawner) {
  engine::Node& node = world.CreateNode("GameController");
  node.AddComponent<engine::AudioSource>();
  auto& controller = node.AddComponent<game::GameController>();
  controller.player = player.player;
  controller.lvl_StartPositions = PointNodes(world, map, "playerStart", "PlayerStarts");
  controller.enemySpawningPosiiton = PointNodes(world, map, "enemySpawn", "EnemySpawnPoints");
  controller.tdmPlayerTeamPoints = PointNodes(world, map, "teamA", "TeamAPoints");
  controller.tdmEnemyTeamPoints = PointNodes(world, map, "teamB", "TeamBPoints");
  controller.enemies = EnemyTemplates();
  controller.playerCompanian = CompanionTemplate();
  for (const engine::Handle<kit::WeaponBehavior>& weapon : player.weapons->weaponOrder) {
    controller.playerWeapons.push_back(weapon);
    controller.playerWeaponIcons.emplace_back(weapon ? WeaponIcon(weapon->config.weaponClass)
                                                     : "weapon_rifle");
  }
  controller.enemySpawner = spawner;
  controller.timeOffset = kSpawnSpacing;
  controller.weaponPickup = LootPickupPrefab();
  // Death cries, the last the head-shot call.
  controller.enemyDeathSound = Sounds({"death_1", "death_2", "voice_headshot_1"});
  controller.boostUpSounds = Sounds({"voice_lets_go_1", "voice_lets_go_2"});
  controller.enemyDown = Sounds({"voice_enemy_down_1", "voice_enemy_down_2"});
  controller.lastLevel = TheCareer().levels;
  return controller;
}

void AddControls(engine::World& world, game::GameController& controller, const MissionHudParts& hud,
                 const PlayerRig& player) {
  auto& controls = world.CreateNode("MissionControls").AddComponent<MissionControls>();
  controls.controller = controller;
  controls.touchControls = hud.touchControls;
  controls.touchCanvas = hud.touchCanvas;
  controls.playerInput = player.input;
  controls.look = player.mouseLook;
  controls.pauseMenu = hud.pauseMenu;
  controls.menus = {hud.pauseMenu, hud.completeMenu, hud.failMenu, hud.loading};
  controls.pauseAutoShootSwitch = hud.pauseAutoShootSwitch;
}

// The environment's own sound all round, and the level's music when the player wants it.
void AddSound(engine::World& world, const Environment& environment) {
  auto& ambience = world.CreateNode("Ambience").AddComponent<engine::AudioSource>();
  ambience.clip = Sound(environment.ambience);
  ambience.loop = true;
  ambience.playOnAwake = true;
  ambience.volume = kAmbienceVolume;

  engine::Node& musicNode = world.CreateNode("Music");
  auto& music = musicNode.AddComponent<engine::AudioSource>();
  music.clip = Sound(environment.music);
  music.volume = kMusicVolume;
  musicNode.AddComponent<game::LevelMusic>().music = music;
}

// A staged load reads and bakes what the build would otherwise wait for, in the order of their
// weights (measured shares of a first load on llvmpipe, the build the rest).
constexpr float kBuildWeight = 3.0f;
std::vector<engine::SceneLoadStep> GameplayLoadSteps(const Environment& environment) {
  return {
      {3.0f, [map = environment.map] { PrepareMapStage(map); }},
      {2.0f, PrepareEnemyModels},
      {2.0f,
       [] {
         for (std::string_view name : SoundNames()) {
           Sound(name);
         }
       }},
  };
}

}  // namespace

void BuildGameplayScene(engine::World& world, const Environment& environment) {
  const auto map = BuildMapStage(world, environment.map);
  if (!map) {
    return;
  }
  AddGameStateObject(world);
  // The pause menu's promotions; the feed is already running unless the run began here.
  AddPromotionFeed(world);
  // The match's records name their flags; the atlas paints them.
  IconLookupFromAtlas(world);
  world.CreateNode("NPC Manager").AddComponent<kit::NPCRegistry>();

  const PlayerRig player = AddPlayer(world, *map);
  game::EnemySpawner& spawner = AddSpawner(world);
  game::GameController& controller = AddController(world, *map, player, spawner);
  const MissionHudParts hud = BuildMissionHud(world, controller, player);
  BuildMatchHud(world, controller, *hud.hudCanvas, *hud.menuCanvas, TheTeams());
  AddControls(world, controller, hud, player);
  AddSound(world, environment);
}

void RegisterGameplayScenes(engine::SceneRegistry& scenes) {
  const std::vector<Environment>& environments = TheCareer().environments;
  for (size_t index = 0; index < environments.size(); ++index) {
    const Environment& environment = environments[index];
    scenes.Register(
        kFirstGameplaySceneIndex + static_cast<int>(index), environment.scene,
        [environment](engine::World& world) { BuildGameplayScene(world, environment); },
        [environment] { return GameplayLoadSteps(environment); }, kBuildWeight);
  }
}

}  // namespace content
