#include "kit/npc/NPCSpawner.h"

#include <algorithm>
#include <cassert>

#include "engine/core/World.h"
#include "kit/npc/NpcBehaviour.h"

namespace kit {

void NPCSpawner::OnEnable() {
  // The first run starts in Start, once the scene (and its player) is complete.
  if (started_ && !spent_) {
    StartRoutine("SpawnWaves", SpawnWaves());
  }
}

void NPCSpawner::Start() {
  assert(npcsPerWave > 0 && maxAlive > 0 &&
         "an NPCSpawner needs npcsPerWave and maxAlive of at least 1");
  started_ = true;
  StartRoutine("SpawnWaves", SpawnWaves());
}

int NPCSpawner::AliveCount() const {
  return static_cast<int>(
      std::count_if(alive_.begin(), alive_.end(), [](const auto& npc) { return npc.IsLive(); }));
}

void NPCSpawner::ReportDeath(const engine::Node& npcNode) {
  std::erase_if(alive_, [&](const engine::Handle<engine::Node>& npc) {
    return !npc || npc.Get() == &npcNode;
  });
}

engine::Routine NPCSpawner::SpawnWaves() {
  while (waveCount <= 0 || wavesDone_ < waveCount) {
    co_await SpawnWave();
    // A wave is over when its last NPC has fallen.
    while (AliveCount() > 0) {
      co_await engine::NextFrame{};
    }
    ++wavesDone_;
    spawnedThisWave_ = 0;
    if (waveCount > 0 && wavesDone_ >= waveCount) {
      break;
    }
    co_await engine::WaitSeconds{waveDelay};
  }
  spent_ = true;
  onSpent.Invoke(*this);
}

engine::Routine NPCSpawner::SpawnWave() {
  while (spawnedThisWave_ < npcsPerWave) {
    while (AliveCount() >= maxAlive) {
      co_await engine::NextFrame{};
    }
    SpawnNpc();
    ++spawnedThisWave_;
    if (spawnedThisWave_ < npcsPerWave) {
      co_await engine::WaitSeconds{spawnDelay};
    }
  }
}

void NPCSpawner::SpawnNpc() {
  PruneGone();
  const engine::Transform& place = node().transform();
  engine::Node* npcNode = nullptr;
  NpcBehaviour* npc = nullptr;
  {
    // Readied before the build ends and the NPC wakes, so that its enable set-up already sees
    // it as spawned and does not start a spawn routine of its own.
    engine::World::BuildScope scope(world());
    npcNode = &engine::Instantiate(npcPrefab, place.position(), place.rotation());
    npc = npcNode->GetComponent<NpcBehaviour>();
    assert(npc != nullptr && "an NPCSpawner's npcPrefab needs an NpcBehaviour on its root");
    if (npc != nullptr) {
      npc->Ready(Orders());
    }
  }
  alive_.emplace_back(*npcNode);
  if (npc == nullptr) {
    return;
  }
  npc->StartSpawnNPC();
  if (const auto destination = Destination()) {
    npc->GoToPosition(*destination, true);
  }
}

SpawnOrders NPCSpawner::Orders() {
  return SpawnOrders{.spawner = this,
                     .huntPlayer = huntPlayer,
                     .waypointGroup = waypointGroup,
                     .firstWaypoint = firstWaypoint,
                     .walkOnPatrol = false,
                     .standWatch = false};
}

// The player for a hunter; else the route's first waypoint. None when that is missing, and
// the NPC then stands watch where it appeared.
std::optional<engine::Vector3> NPCSpawner::Destination() const {
  if (huntPlayer) {
    if (const engine::Node* player = world().FindWithTag("Player")) {
      return player->transform().position();
    }
    return std::nullopt;
  }
  if (!waypointGroup || firstWaypoint < 1 ||
      firstWaypoint > static_cast<int>(waypointGroup->wayPoints.size())) {
    return std::nullopt;
  }
  if (const engine::Node* waypoint = waypointGroup->wayPoints[firstWaypoint - 1].Get()) {
    return waypoint->transform().position();
  }
  return std::nullopt;
}

// NPCs destroyed without dying (removed by their spawn chance, or with the scene) leave gaps.
void NPCSpawner::PruneGone() {
  std::erase_if(alive_, [](const engine::Handle<engine::Node>& npc) { return !npc; });
}

}  // namespace kit
