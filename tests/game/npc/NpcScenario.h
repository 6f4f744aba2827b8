#pragma once

#include <optional>
#include <string>
#include <vector>

#include "support/StoredWorldTest.h"
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "content/npc/SoldierNpc.h"
#include "content/player/PlayerBuilder.h"
#include "content/player/WeaponsFile.h"
#include "content/scenes/MapStage.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Prefab.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavAgent.h"
#include "engine/storage/KeyValueStore.h"
#include "game/npc/AI.h"
#include "kit/damage/CharacterDamage.h"
#include "kit/input/InputControl.h"
#include "kit/npc/NPCRegistry.h"
#include "kit/player/FPSPlayer.h"
#include "kit/player/FPSWalker.h"

namespace npc_test {

using engine::Vector3;

// A real map headless at 60 Hz: its colliders and baked navigation mesh, the player built as
// a gameplay scene builds it (camera controller included) and driven by its on-screen
// controls, the "NPC Manager" with the registry, and soldiers made from the real template.
class NpcScenario : public testing_support::StoredWorldTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    UseNullAudio();
  }

  // The map, and the player standing at `playerAt` looking along yaw degrees.
  void BuildStage(const std::string& mapName, Vector3 playerAt, float playerYaw = 0.0f) {
    testing_support::Built(world, [&] {
      map = content::BuildMapStage(world, mapName);
      registry = &world.CreateNode("NPC Manager").AddComponent<kit::NPCRegistry>();
    });
    ASSERT_TRUE(map.has_value());
    content::PlayerSetup setup;
    auto weapons = content::LoadWeaponsFile(content::DefaultWeaponsFile());
    ASSERT_TRUE(weapons.Ok()) << weapons.Error();
    setup.weapons = weapons.Value();
    setup.position = playerAt;
    setup.yaw = playerYaw;
    setup.cameraControl = true;
    rig = content::BuildPlayer(world, setup);
    rig.input->readDevices = false;
    StepFrames(2);
  }

  // A soldier standing at `at`, facing yaw degrees; `configure` sets its fields before it
  // wakes.
  template <typename Configure>
  game::AI& Soldier(Vector3 at, float yaw, content::SoldierNpcSetup setup, Configure configure) {
    game::AI* ai = nullptr;
    testing_support::Built(world, [&] {
      engine::Node& root = world.CreateNode("Soldier NPC");
      root.transform().SetPositionAndRotation(at, engine::Euler(0.0f, yaw, 0.0f));
      ai = &content::BuildSoldierNpc(root, setup);
      configure(*ai);
    });
    return *ai;
  }
  game::AI& Soldier(Vector3 at, float yaw, content::SoldierNpcSetup setup = {}) {
    return Soldier(at, yaw, setup, [](game::AI&) {});
  }
  // A hostile soldier told to stand watch where it is.
  game::AI& Watcher(Vector3 at, float yaw, int faction = 2) {
    content::SoldierNpcSetup setup;
    setup.faction = faction;
    return Soldier(at, yaw, setup, [](game::AI& ai) { ai.standWatch = true; });
  }

  void StepSeconds(double seconds) { StepFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

  // Steps until `done` holds, for at most `seconds`; whether it came to hold.
  template <typename Done>
  bool StepUntil(double seconds, Done done) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
      if (done()) {
        return true;
      }
      StepFrames(1);
    }
    return done();
  }

  static void Kill(game::AI& ai) {
    kit::DamageInfo blow;
    blow.amount = 10000.0f;
    ai.GetComponent<kit::CharacterDamage>()->ApplyDamage(blow);
  }

  static Vector3 Where(const game::AI& ai) { return ai.node().transform().position(); }
  Vector3 PlayerAt() const { return rig.player->transform().position(); }

  // Whether the reason log holds a switch to `mode` for `reason`.
  static bool Logged(const game::AI& ai, game::AIMode mode, const std::string& reason) {
    const game::AIReasonLog& log = ai.reasonLog();
    for (size_t i = 0; i < log.size(); ++i) {
      if (log.Recent(i).mode == mode && reason == log.Recent(i).reason) {
        return true;
      }
    }
    return false;
  }

  std::optional<engine::MapData> map;
  kit::NPCRegistry* registry = nullptr;
  content::PlayerRig rig;
};

}  // namespace npc_test
