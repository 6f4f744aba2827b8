#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "engine/audio/AudioBackend.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "kit/Layers.h"
#include "kit/damage/CharacterDamage.h"
#include "kit/damage/DamageInfo.h"
#include "kit/npc/NPCRegistry.h"
#include "kit/npc/NPCSpawner.h"
#include "kit/npc/NpcBehaviour.h"
#include "kit/npc/RegisteredNpc.h"
#include "kit/npc/WaypointGroup.h"

namespace kit_npc_test {

using engine::Vector3;

// Stands in for the game's NPC behaviour: a side and an eye height, registered with the registry.
class TestNpc : public engine::Component, public kit::RegisteredNpc {
 public:
  int faction = 2;
  float eyeHeight = 1.6f;
  std::vector<Vector3> moveOrders;
  bool takesOrders = false;
  int spokenLines = 0;

  int Faction() const override { return faction; }
  float EyeHeight() const override { return eyeHeight; }
  bool TakeMoveOrder(Vector3 point, bool speaks) override {
    if (!takesOrders) {
      return false;
    }
    moveOrders.push_back(point);
    spokenLines += speaks ? 1 : 0;
    return true;
  }
};

inline std::string Describe(Vector3 point) {
  std::ostringstream text;
  text << "(" << point.x << ", " << point.y << ", " << point.z << ")";
  return text.str();
}

// Stands in for the game's behaviour component where the kit gives it orders: every call and
// its own enabling go into `calls`, in order; reads answer from the public fields. The
// spawner comes from the orders it was readied with.
class OrderedNpc : public TestNpc, public kit::NpcBehaviour {
 public:
  std::vector<std::string> calls;
  engine::Handle<kit::NPCSpawner> spawner;
  bool followed = false;
  float pickNextDestDist = 2.5f;
  bool playerIsBehind = false;
  bool followOnUse = false;
  engine::Handle<engine::AudioSource> vocalFx;

  // One line for the orders, naming the spawner and the route by their nodes.
  void Ready(const kit::SpawnOrders& orders) override {
    spawner = orders.spawner;
    std::ostringstream call;
    call << std::boolalpha << "Ready spawner " << NameOf(orders.spawner.Get()) << ", hunt "
         << orders.huntPlayer << ", route " << NameOf(orders.waypointGroup.Get()) << " from "
         << orders.firstWaypoint << ", walk on patrol " << orders.walkOnPatrol << ", stand watch "
         << orders.standWatch;
    calls.push_back(call.str());
  }
  engine::Handle<kit::NPCSpawner> Spawner() const override { return spawner; }
  // A routine can only start on an awake, enabled component.
  void StartSpawnNPC() override {
    calls.push_back(IsActiveAndEnabled() ? "StartSpawnNPC" : "StartSpawnNPC while asleep");
  }
  void GoToPosition(Vector3 position, bool runToPos) override {
    calls.push_back("GoToPosition " + Describe(position) + (runToPos ? " run" : " walk"));
  }
  bool Followed() const override { return followed; }
  void SetFollowed(bool newFollowed) override {
    followed = newFollowed;
    Note("SetFollowed", newFollowed);
  }
  float PickNextDestDist() const override { return pickNextDestDist; }
  void SetCancelRotate(bool cancelRotate) override { Note("SetCancelRotate", cancelRotate); }
  void StartRotateTowards(Vector3 position, float rotationSpeed, float turnTimer,
                          bool attacking) override {
    std::ostringstream call;
    call << "StartRotateTowards " << Describe(position) << " " << rotationSpeed << " " << turnTimer
         << (attacking ? " attacking" : " not attacking");
    calls.push_back(call.str());
  }
  bool FollowOnUse() const override { return followOnUse; }
  void CommandNPC() override { calls.emplace_back("CommandNPC"); }
  bool PlayerIsBehind() const override { return playerIsBehind; }
  engine::AudioSource* VocalFx() const override { return vocalFx.Get(); }

 protected:
  void OnEnable() override { calls.emplace_back("OnEnable"); }

 private:
  static std::string NameOf(const engine::Component* component) {
    return component != nullptr ? component->node().name() : "none";
  }
  void Note(const char* call, bool value) {
    calls.push_back(std::string(call) + (value ? " true" : " false"));
  }
};

// The player's body as the NPC side sees it: a box on the player's layer that records its hits.
class PlayerTarget : public engine::Component, public kit::Damageable {
 public:
  std::vector<kit::DamageInfo> hits;
  bool ignoresHits = false;  // as the player's body while invulnerable or dead
  void ApplyDamage(const kit::DamageInfo& damage) override {
    if (!ignoresHits) {
      hits.push_back(damage);
    }
  }
  bool TakesDamage(const kit::DamageInfo&) const override { return !ignoresHits; }
};

class NpcTest : public testing_support::WorldTest {
 protected:
  NpcTest() {
    engine::AudioBackend::Install(world, std::make_unique<engine::NullAudioBackend>());
    registry = &testing_support::AddAwake<kit::NPCRegistry>(world.CreateNode("NPC Manager"));
  }

  engine::PhysicsWorld& physics() { return engine::PhysicsWorld::Of(world); }
  engine::NullAudioBackend& audio() {
    return static_cast<engine::NullAudioBackend&>(engine::AudioBackend::Of(world));
  }

  // An NPC root with a body box on the NPC layer, its damage component and a registered stand-in.
  struct Npc {
    engine::Node* node;
    kit::CharacterDamage* damage;
    TestNpc* behaviour;
  };
  Npc MakeNpc(const std::string& name, Vector3 position, int faction = 2,
              float hitPoints = 100.0f) {
    engine::Node& node = world.CreateNode(name);
    node.transform().SetPosition(position);
    node.SetLayer(kit::kNpcLayer);
    Npc npc{&node, nullptr, nullptr};
    {
      engine::World::BuildScope scope(world);
      auto& body = node.AddComponent<engine::BoxCollider>();
      body.size = Vector3(0.5f, 1.8f, 0.5f);
      body.center = Vector3(0.0f, 0.9f, 0.0f);
      npc.damage = &node.AddComponent<kit::CharacterDamage>();
      npc.damage->hitPoints = hitPoints;
      npc.behaviour = &node.AddComponent<TestNpc>();
      npc.behaviour->faction = faction;
    }
    registry->Register(*npc.behaviour);
    return npc;
  }

  PlayerTarget& MakePlayer(Vector3 position) {
    engine::Node& node = world.CreateNode("Player");
    node.transform().SetPosition(position);
    node.SetLayer(kit::kPlayerLayer);
    engine::World::BuildScope scope(world);
    auto& capsule = node.AddComponent<engine::BoxCollider>();
    capsule.size = Vector3(0.6f, 1.8f, 0.6f);
    capsule.center = Vector3(0.0f, 0.9f, 0.0f);
    return node.AddComponent<PlayerTarget>();
  }

  static kit::DamageInfo PlayerShot(float amount, Vector3 from, engine::Node* player = nullptr) {
    kit::DamageInfo shot;
    shot.amount = amount;
    shot.attackerPosition = from;
    shot.attacker = player;
    shot.fromPlayer = true;
    return shot;
  }

  kit::NPCRegistry* registry = nullptr;
};

}  // namespace kit_npc_test
