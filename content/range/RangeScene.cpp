#include "content/range/RangeScene.h"

#include <string>
#include <vector>

#include "content/player/PlayerBuilder.h"
#include "content/player/TouchInputBridge.h"
#include "content/range/PracticeTarget.h"
#include "content/range/RangeHud.h"
#include "content/range/RangeScore.h"
#include "content/range/TargetRail.h"
#include "content/scenes/MapStage.h"
#include "content/ui/KeyHelp.h"
#include "content/ui/TouchControlsLayout.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/ui/Canvas.h"
#include "kit/input/InputControl.h"
#include "kit/weapons/PlayerWeapons.h"
#include "kit/weapons/ScopeOverlay.h"

namespace content {
namespace {

constexpr float kRailSpeed = 2.2f;         // metres per second, the near rail
constexpr float kFarRailSpeed = 3.2f;      // the far rail runs faster
constexpr float kRailRespawnDelay = 2.0f;  // seconds; the carriage waits meanwhile

RangeScore& AddScore(engine::World& world, const PlayerRig& player) {
  engine::Node& node = world.CreateNode("RangeScore");
  auto& score = node.AddComponent<RangeScore>();
  RangeHud::Build(world, score, player);
  return score;
}

PracticeTarget& AddTarget(engine::World& world, const engine::MapPoint& point, RangeScore& score,
                          const char* name) {
  engine::Node& post = world.CreateNode(name);
  post.transform().SetPositionAndRotation(point.position, engine::Euler(0.0f, point.yaw, 0.0f));
  auto& target = post.AddComponent<PracticeTarget>();
  target.score = &score;
  return target;
}

void AddStandingTargets(engine::World& world, const engine::MapData& map, RangeScore& score) {
  for (const engine::MapPoint& point : PointSet(map, "targets")) {
    AddTarget(world, point, score, "Target");
  }
}

// One target per rail, its carriage from "railFrom" to the "railTo" point of the same index.
void AddRailTargets(engine::World& world, const engine::MapData& map, RangeScore& score) {
  const auto& starts = PointSet(map, "railFrom");
  const auto& ends = PointSet(map, "railTo");
  for (size_t i = 0; i < starts.size() && i < ends.size(); ++i) {
    PracticeTarget& target = AddTarget(world, starts[i], score, "RailTarget");
    target.respawnDelay = kRailRespawnDelay;
    auto& rail = target.node().AddComponent<TargetRail>();
    rail.from = starts[i].position;
    rail.to = ends[i].position;
    rail.speed = i == 0 ? kRailSpeed : kFarRailSpeed;
    rail.target = &target;
  }
}

// The on-screen controls over the view, fed into the player's input next to the keyboard,
// mouse and gamepad, so the range plays with any of them, or several at once.
void AddTouchControls(engine::World& world, const PlayerRig& player) {
  engine::Node& canvasNode = world.CreateNode("TouchCanvas");
  canvasNode.AddComponent<engine::Canvas>();
  // The range has no pause menu, so no pause button.
  engine::TouchControls& controls =
      BuildTouchControls(canvasNode, {.leftHanded = StoredLeftHanded(world), .pause = false});
  auto& bridge = player.player->AddComponent<TouchInputBridge>();
  bridge.controls = controls;
  bridge.input = player.input;
}

}  // namespace

void BuildRangeScene(engine::World& world) {
  const auto map = BuildMapStage(world, "range");
  if (!map) {
    return;
  }

  PlayerSetup setup;
  if (const auto& starts = PointSet(*map, "playerStart"); !starts.empty()) {
    setup.position = starts[0].position;
    setup.yaw = starts[0].yaw;
  }
  const PlayerRig player = BuildPlayer(world, setup);

  RangeScore& score = AddScore(world, player);
  AddStandingTargets(world, *map, score);
  AddRailTargets(world, *map, score);
  AddTouchControls(world, player);
  KeyHelpCard::ShowOnce(world);

  // The mouse turns the view, so the pointer is held in the window and hidden.
  engine::Input& input = engine::Input::Of(world);
  input.SetCursorLockMode(engine::CursorLockMode::Locked);
  input.SetCursorVisible(false);
}

}  // namespace content
