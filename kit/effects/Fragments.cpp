/*
 * Moves a fixed ring of mesh nodes by hand, with no physics bodies. Awake builds the nodes hidden,
 * Throw restarts the next one in the ring, and LateUpdate carries the shown ones through flight,
 * bounce and rest until their age ends them. One ray at the throw finds the landing height, so the
 * flight itself needs no collision test.
 */
#include "kit/effects/Fragments.h"

#include <cmath>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/MeshRenderer.h"

namespace kit {
namespace {

constexpr float kGravity = 9.81f;      // metres per second squared
constexpr float kRestingSpeed = 0.4f;  // metres per second: slower off the ground, it lies still

}  // namespace

void Fragments::Awake() {
  for (int i = 0; i < poolSize; ++i) {
    engine::Node& bit = world().CreateNode("Fragment" + std::to_string(i), &node());
    auto& renderer = bit.AddComponent<engine::MeshRenderer>(mesh, material);
    renderer.castShadows = false;
    renderer.SetEnabled(false);
    bits_.push_back({&renderer});
  }
}

void Fragments::Throw(engine::Vector3 position, engine::Vector3 velocity, float spinDegrees) {
  if (bits_.empty()) {
    return;
  }
  Bit& bit = bits_[next_];
  // Wraps in throw order: with 12 bits, 11 is followed by 0. The empty check above also keeps this
  // modulo from dividing by zero.
  next_ = (next_ + 1) % bits_.size();
  engine::MeshRenderer* renderer = bit.renderer.Get();
  if (renderer == nullptr) {
    return;
  }
  engine::Random& random = world().random();
  bit.velocity = velocity;
  // The small offset keeps a random point at the very centre from being normalized as a zero
  // vector, which has no direction.
  bit.spinAxis = engine::Normalized(random.InsideUnitSphere() + engine::Vector3(0.0f, 0.0f, 1e-3f));
  bit.spin = spinDegrees * random.Range(0.5f, 1.0f);
  bit.age = 0.0f;
  bit.shown = true;
  // Where it will land: the ground below the throw, or far below when there is none.
  engine::RaycastHit ground;
  // Taken once and kept for the whole flight, however far the bit drifts sideways.
  bit.groundY = engine::PhysicsWorld::Of(world()).Raycast(position, -engine::kVectorUp, ground,
                                                          groundSearch, groundMask)
                    ? ground.point.y
                    : position.y - groundSearch;
  renderer->node().transform().SetPositionAndRotation(
      position, engine::AngleAxis(random.Range(0.0f, 360.0f), bit.spinAxis));
  renderer->SetEnabled(true);
}

int Fragments::ShownCount() const {
  int shown = 0;
  for (const Bit& bit : bits_) {
    shown += bit.shown ? 1 : 0;
  }
  return shown;
}

void Fragments::LateUpdate() {
  const auto seconds = static_cast<float>(world().clock().deltaTime());
  if (seconds <= 0.0f) {
    return;
  }
  for (Bit& bit : bits_) {
    engine::MeshRenderer* renderer = bit.renderer.Get();
    if (!bit.shown || renderer == nullptr) {
      continue;
    }
    bit.age += seconds;
    if (bit.age >= lifetime) {
      bit.shown = false;
      renderer->SetEnabled(false);
      continue;
    }
    engine::Transform& transform = renderer->node().transform();
    engine::Vector3 position = transform.position();
    // A bounce leaves the bit exactly at groundY, so its speed decides. With bounce 0.35, landing
    // at 1 m/s leaves 0.35, under the limit, and it rests from the next frame; landing at 2 m/s
    // leaves 0.7 and it hops again. Its age has already advanced above, so a resting bit still
    // expires.
    const bool resting = position.y <= bit.groundY && std::abs(bit.velocity.y) < kRestingSpeed;
    if (resting) {
      continue;
    }
    // Fall, tumble, and bounce off the ground, losing speed and most of the spin.
    bit.velocity.y -= kGravity * seconds;
    position += bit.velocity * seconds;
    if (position.y < bit.groundY) {
      position.y = bit.groundY;
      bit.velocity =
          engine::Vector3(bit.velocity.x * 0.5f, -bit.velocity.y * bounce, bit.velocity.z * 0.5f);
      bit.spin *= 0.4f;
    }
    transform.SetPositionAndRotation(
        position, engine::AngleAxis(bit.spin * seconds, bit.spinAxis) * transform.rotation());
  }
}

}  // namespace kit
