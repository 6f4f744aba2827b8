#pragma once

#include <cstdint>

#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"

namespace engine {

// What a CharacterController::Move touched.
enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
  return a = a | b;
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
  return (flags & flag) != CollisionFlags::None;
}

// An upright capsule moved by sweeps rather than by the simulation: Move slides
// along walls, climbs ledges up to stepOffset, keeps off slopes steeper than
// slopeLimit and moves the node. Its driver supplies gravity and jumps in the
// motion it passes, or uses SimpleMove, which adds gravity itself. Other
// queries see it as a solid collider; dynamic bodies are pushed out of it.
// The capsule ignores the node's rotation; center is in the node's space.
class CharacterController : public Collider {
 public:
  float radius = 0.4f;       // metres
  float height = 1.8f;       // metres, end to end
  float stepOffset = 0.35f;  // metres: the tallest ledge it walks onto
  float slopeLimit = 45.0f;  // degrees from level: the steepest ground it walks up
  float skinWidth = 0.02f;   // metres kept between the capsule and what it touches

  // motion: metres this frame, world axes. Returns what the move touched.
  CollisionFlags Move(Vector3 motion);
  // horizontalSpeed: metres per second (its Y is ignored); falls under the
  // physics world's gravity while not grounded. Returns isGrounded().
  bool SimpleMove(Vector3 horizontalSpeed);

  bool isGrounded() const { return grounded_; }
  CollisionFlags collisionFlags() const { return flags_; }
  // Metres per second of the last move (zero while the clock stands still).
  Vector3 velocity() const { return velocity_; }
  // Crouching and standing; the new capsule is used from the next move on.
  void SetHeight(float metres);

  ColliderShape Shape() const override;

 private:
  bool grounded_ = false;
  bool onWalkableGround_ = false;  // the last move ended on ground it may climb from
  CollisionFlags flags_ = CollisionFlags::None;
  Vector3 velocity_ = kVectorZero;
  float fallSpeed_ = 0.0f;  // metres per second, SimpleMove's own gravity (negative = down)
};

}  // namespace engine
