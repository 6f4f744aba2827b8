// Navigation: nearest-point queries, a crowd of agents stepping, baking a large map, and
// loading a baked navmesh from its file.
#include <filesystem>
#include <vector>

#include "../tests/engine/nav/NavTestLevel.h"
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshData.h"

namespace {

using engine::Vector3;

constexpr float kMapSize = 120.0f;  // metres, square, centred on the origin
constexpr int kSolidCount = 300;

// A 120 × 120 m floor with 300 box solids on it: kerbs an agent steps onto, crates and walls.
engine::TriangleMesh LargeMap() {
  engine::Random random(7);
  engine::TriangleMesh map;
  const float half = kMapSize * 0.5f;
  nav_test::AppendBox(map, {-half, -0.4f, -half}, {half, 0.0f, half});
  for (int i = 0; i < kSolidCount; ++i) {
    const Vector3 centre{random.Range(-half, half), 0.0f, random.Range(-half, half)};
    const Vector3 halfSize{random.Range(0.5f, 4.0f), 0.0f, random.Range(0.5f, 4.0f)};
    const float height = i % 5 == 0 ? 0.3f : random.Range(1.0f, 4.0f);
    nav_test::AppendBox(map, centre - halfSize, centre + halfSize + Vector3{0.0f, height, 0.0f});
  }
  return map;
}

engine::NavMeshData BakeLargeMap() {
  engine::Result<engine::NavMeshData> baked = engine::NavMeshData::Bake(LargeMap(), {});
  if (!baked) {
    std::abort();
  }
  return std::move(baked.Value());
}

Vector3 RandomGroundPoint(engine::Random& random) {
  const float half = kMapSize * 0.5f - 1.0f;
  return {random.Range(-half, half), random.Range(0.0f, 1.0f), random.Range(-half, half)};
}

// The argument is the search distance in metres (the spawner's route points search up to ten).
void BM_SamplePosition(benchmark::State& state) {
  engine::World world;
  engine::NavMesh& mesh = engine::NavMesh::Of(world);
  mesh.SetData(BakeLargeMap());
  engine::Random random(11);
  std::vector<Vector3> points(1024);
  for (Vector3& point : points) {
    point = RandomGroundPoint(random);
  }
  const auto maxDistance = static_cast<float>(state.range(0));
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        mesh.SamplePosition(points[next++ % points.size()], maxDistance, engine::kWalkableArea));
  }
}
BENCHMARK(BM_SamplePosition)->Arg(2)->Arg(10)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// One frame of a 64-agent crowd walking between random points; arrivals get a new destination.
void BM_CrowdOf64Agents(benchmark::State& state) {
  engine::World world;
  engine::NavMesh& mesh = engine::NavMesh::Of(world);
  mesh.SetData(BakeLargeMap());
  engine::Random random(13);
  std::vector<engine::NavAgent*> agents;
  while (agents.size() < 64) {
    // On the floor or a kerb, not on top of a crate (an island of its own).
    Vector3 point = RandomGroundPoint(random);
    point.y = 0.0f;
    const auto spot = mesh.SamplePosition(point, 0.5f, engine::kAllAreas);
    if (!spot) {
      continue;
    }
    engine::Node& node = world.CreateNode("Agent");
    node.transform().SetPosition(spot->position);
    const engine::World::BuildScope scope(world);
    agents.push_back(&node.AddComponent<engine::NavAgent>());
  }
  const auto giveDestinations = [&] {
    for (engine::NavAgent* agent : agents) {
      for (int tries = 0; !agent->hasPath() && tries < 10; ++tries) {
        agent->SetDestination(RandomGroundPoint(random));
      }
    }
  };
  giveDestinations();
  for (int i = 0; i < 30; ++i) {
    world.Step(1.0 / 60.0);  // let the first paths be planned
  }
  double metres = 0.0;
  for (auto _ : state) {
    world.Step(1.0 / 60.0);
    for (const engine::NavAgent* agent : agents) {
      metres += glm::length(agent->velocity()) / 60.0;
    }
    giveDestinations();
  }
  // Kept as a check that the crowd really walks: metres per agent per second of game time.
  state.counters["speed"] = metres / (static_cast<double>(state.iterations()) / 60.0) /
                            static_cast<double>(agents.size());
}
BENCHMARK(BM_CrowdOf64Agents)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_BakeLargeMap(benchmark::State& state) {
  const engine::TriangleMesh map = LargeMap();
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::NavMeshData::Bake(map, {}));
  }
}
BENCHMARK(BM_BakeLargeMap)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

// Reading and checking the file alone, and with the mesh made active (Detour's mesh, the query
// and the crowd), as a scene load does.
void BM_LoadNavMeshFile(benchmark::State& state) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("skirmish-navbench-" + std::to_string(getpid()));
  if (!BakeLargeMap().Save(file)) {
    std::abort();
  }
  engine::World world;
  engine::NavMesh& mesh = engine::NavMesh::Of(world);
  const bool activate = state.range(0) != 0;
  for (auto _ : state) {
    engine::Result<engine::NavMeshData> loaded = engine::NavMeshData::Load(file);
    if (activate) {
      mesh.SetData(std::move(loaded.Value()));
    }
    benchmark::DoNotOptimize(loaded);
  }
  std::filesystem::remove(file);
}
BENCHMARK(BM_LoadNavMeshFile)
    ->ArgName("activate")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

}  // namespace
