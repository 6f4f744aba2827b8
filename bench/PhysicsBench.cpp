// Ray queries in a yard of about 300 crates, as sight and shot rays make them in a
// match, and the cost of a physics frame there.
#include <cmath>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::Vector3;

constexpr float kYard = 60.0f;  // metres a side
constexpr int kCrates = 300;
constexpr int kRays = 1024;
constexpr float kRayLength = 100.0f;  // metres

struct Ray {
  Vector3 origin;
  Vector3 direction;
};

// A seeded yard: a floor, then crates of 0.5 to 3 m across and 1 to 4 m tall,
// turned at random; rays from eye height in every direction, a little up or down.
class Yard {
 public:
  Yard() {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-kYard * 0.5f, kYard * 0.5f);
    std::uniform_real_distribution<float> width(0.5f, 3.0f);
    std::uniform_real_distribution<float> tall(1.0f, 4.0f);
    std::uniform_real_distribution<float> turn(0.0f, 360.0f);
    std::uniform_real_distribution<float> pitch(-10.0f, 10.0f);

    engine::World::BuildScope scope(world_);
    AddBox(Vector3(0.0f, -0.5f, 0.0f), Vector3(kYard, 1.0f, kYard), 0.0f);
    for (int i = 0; i < kCrates; ++i) {
      const Vector3 size(width(random), tall(random), width(random));
      AddBox(Vector3(across(random), size.y * 0.5f, across(random)), size, turn(random));
    }
    for (int i = 0; i < kRays; ++i) {
      const Vector3 origin(across(random), 1.6f, across(random));
      const Vector3 direction =
          engine::Rotate(engine::Euler(pitch(random), turn(random), 0.0f), engine::kVectorForward);
      rays_.push_back({origin, direction});
    }
  }

  // A few frames, so that the broadphase files the crates as unmoving.
  void Settle() {
    for (int i = 0; i < 10; ++i) {
      world_.Step(1.0 / 60.0);
    }
  }

  engine::World& world() { return world_; }
  engine::PhysicsWorld& physics() { return engine::PhysicsWorld::Of(world_); }
  const Ray& ray(size_t index) const { return rays_[index % rays_.size()]; }

 private:
  void AddBox(Vector3 position, Vector3 size, float yawDegrees) {
    engine::Node& node = world_.CreateNode("Crate");
    node.transform().SetPosition(position);
    node.transform().SetRotation(engine::Euler(0.0f, yawDegrees, 0.0f));
    node.AddComponent<engine::BoxCollider>().size = size;
  }

  engine::World world_;
  std::vector<Ray> rays_;
};

void Raycast(benchmark::State& state) {
  Yard yard;
  yard.Settle();
  engine::PhysicsWorld& physics = yard.physics();
  size_t next = 0;
  int hits = 0;
  for (auto _ : state) {
    const Ray& ray = yard.ray(next++);
    engine::RaycastHit hit;
    hits += physics.Raycast(ray.origin, ray.direction, hit, kRayLength) ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(next);
}
BENCHMARK(Raycast)->Repetitions(9)->ReportAggregatesOnly(true);

void RaycastAll(benchmark::State& state) {
  Yard yard;
  yard.Settle();
  engine::PhysicsWorld& physics = yard.physics();
  size_t next = 0;
  size_t hits = 0;
  for (auto _ : state) {
    const Ray& ray = yard.ray(next++);
    const auto all = physics.RaycastAll(ray.origin, ray.direction, kRayLength);
    hits += all.size();
    benchmark::DoNotOptimize(all.data());
  }
  state.counters["hits per ray"] = static_cast<double>(hits) / static_cast<double>(next);
}
BENCHMARK(RaycastAll)->Repetitions(9)->ReportAggregatesOnly(true);

// A frame with nothing moving: taking ~300 node poses, one step, no triggers.
void PhysicsFrame(benchmark::State& state) {
  Yard yard;
  yard.Settle();
  for (auto _ : state) {
    yard.world().Step(1.0 / 60.0);
  }
}
BENCHMARK(PhysicsFrame)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
