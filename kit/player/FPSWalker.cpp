#include "kit/player/FPSWalker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Rotation.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "kit/Layers.h"
#include "kit/camera/MouseLook.h"
#include "kit/input/InputControl.h"
#include "kit/player/WaterZone.h"

namespace kit {
namespace {

// Downward speed that keeps the capsule pressed onto the ground, metres per second.
constexpr float kGroundStickSpeed = 2.0f;

// Swimming ends a little shallower than it starts, so that a swimmer over a sloping floor does
// not flicker between swimming and wading.
constexpr float kSwimExitMargin = 0.3f;  // metres
// The water is felt a little above the soles, so that feet on the pool's floor count as in the
// water even where the zone's floor lies level with it.
constexpr float kFeetProbeHeight = 0.1f;  // metres
// Drift speed toward the floating depth per metre off it (per second), and the rate at which
// the water takes up any other vertical speed (a fall, a stroke): damped enough that a still
// swimmer settles after one small bob.
constexpr float kBuoyancyRate = 2.0f;
constexpr float kWaterDrag = 3.0f;
// A swimmer this close to its floating depth is at the surface: it can jump and climb out.
constexpr float kSurfaceBand = 0.3f;  // metres
// Climbing out looks for the edge this far beyond the capsule, and lifts the feet this far
// over it, so that the forward push carries the body onto it.
constexpr float kEdgeReach = 0.3f;        // metres
constexpr float kClimbClearance = 0.3f;   // metres
constexpr float kEdgeProbeSlack = 0.05f;  // metres
// Ground flatter than this (the up component of its normal) can be stood on after a climb.
constexpr float kStandableNormalY = 0.7f;

// What the body stands on, bumps its head on and climbs onto: everything solid but the NPCs.
engine::LayerMask Solids() {
  return kPlayerBulletMask & ~engine::LayerBit(kNpcLayer);
}

engine::Vector2 ClampedWish(float inputX, float inputY) {
  const engine::Vector2 wish{inputX, inputY};
  return glm::length(wish) > 1.0f ? glm::normalize(wish) : wish;
}

}  // namespace

Stance FPSWalker::stance() const {
  if (prone) {
    return Stance::Prone;
  }
  return crouched ? Stance::Crouched : Stance::Standing;
}

float FPSWalker::CapsuleHeight() const {
  const engine::CharacterController* controller = capsule.Get();
  return controller != nullptr ? controller->height : standingHeight;
}

void FPSWalker::NoteDrop() {
  dropTime = engine::Time::time();
}

void FPSWalker::Awake() {
  if (!capsule) {
    capsule = GetComponent<engine::CharacterController>();
  }
  if (!mainObj) {
    mainObj = &node();
  }
  ApplyStance();
}

void FPSWalker::Update() {
  const float deltaSeconds = engine::Time::deltaTime();
  if (deltaSeconds <= 0.0f || !capsule) {
    return;
  }
  FeelWater();
  ReadInput();
  ChangeStance();
  UpdateLean(deltaSeconds);
  if (swimming) {
    Swim(deltaSeconds);
  } else {
    Move(deltaSeconds);
  }
  TrackFall();
}

void FPSWalker::FeelWater() {
  const engine::Vector3 feet = node().transform().position();
  const WaterZone* zone = WaterZone::At(world(), feet + engine::Vector3(0, kFeetProbeHeight, 0));
  waterDepth = zone != nullptr ? zone->SurfaceHeight() - feet.y : 0.0f;
  // A body rising from a jump or a climb out is leaving the water, not entering it.
  const bool leaving = jumping && verticalSpeed > 0.0f;
  if (!swimming && waterDepth >= swimDepth && !leaving) {
    swimming = true;
    jumping = false;
    // Swimmers are upright: the water lifts a crouching or prone body where it has room.
    if (HasHeadroom(standingHeight)) {
      crouched = prone = false;
      ApplyStance();
    }
  } else if (swimming && waterDepth < swimDepth - kSwimExitMargin) {
    swimming = false;
  }
}

void FPSWalker::ReadInput() {
  const InputControl* control = input.Get();
  if (control == nullptr || !inputEnabled) {
    inputX = inputY = 0.0f;
    sprintActive = false;
    return;
  }
  inputX = control->moveX;
  inputY = control->moveY;
  moving = std::abs(inputX) > 0.1f || std::abs(inputY) > 0.1f;
  // Sprinting is forward only, on the ground, upright, not aiming and not swimming.
  sprintCancelled_ = sprintCancelled_ && control->sprintHold;
  sprintActive = control->sprintHold && !sprintCancelled_ && inputY > 0.1f && grounded &&
                 !crouched && !prone && !zoomed && !swimming;
}

void FPSWalker::CancelSprint() {
  sprintActive = false;
  sprintCancelled_ = true;
}

void FPSWalker::ChangeStance() {
  const InputControl* control = input.Get();
  if (control == nullptr || !inputEnabled) {
    return;
  }
  if (swimming) {
    if (control->jumpPress) {
      JumpInWater();
    }
    return;
  }
  if (control->crouchPress) {
    if (crouched) {
      crouched = !HasHeadroom(standingHeight);
    } else if (!prone || HasHeadroom(crouchingHeight)) {
      crouched = true;
      prone = false;
    }
  }
  if (control->pronePress) {
    if (prone) {
      prone = !HasHeadroom(standingHeight);
    } else {
      prone = true;
      crouched = false;
    }
  }
  // A jump from a low stance stands up instead of leaving the ground.
  if (control->jumpPress && (crouched || prone) && HasHeadroom(standingHeight)) {
    crouched = prone = false;
  } else if (control->jumpPress && grounded) {
    verticalSpeed = jumpSpeed;
    jumping = true;
  }
  ApplyStance();
}

// Under water a jump is a stroke toward the surface; at the surface it lifts the body out as
// far as a jump from the ground would.
void FPSWalker::JumpInWater() {
  if (waterDepth - floatDepth <= kSurfaceBand) {
    verticalSpeed = jumpSpeed;
    jumping = true;
    swimming = false;
  } else {
    verticalSpeed = std::max(verticalSpeed, swimUpSpeed);
  }
}

bool FPSWalker::HasHeadroom(float height) const {
  const float current = CapsuleHeight();
  if (height <= current) {
    return true;
  }
  engine::RaycastHit hit;
  const engine::Vector3 head = node().transform().position() + engine::Vector3(0, current, 0);
  return !engine::PhysicsWorld::Of(world()).Raycast(head, engine::kVectorUp, hit, height - current,
                                                    Solids());
}

void FPSWalker::ApplyStance() {
  float height = standingHeight;
  midPos = standingCamHeight;
  if (prone) {
    height = proneHeight;
    midPos = proneCamHeight;
  } else if (crouched) {
    height = crouchingHeight;
    midPos = crouchingCamHeight;
  }
  engine::CharacterController* controller = capsule.Get();
  if (controller != nullptr && controller->height != height) {
    // The feet stay where they are: the capsule grows or shrinks from the ground up.
    controller->center = {0.0f, height * 0.5f, 0.0f};
    controller->SetHeight(height);
  }
}

void FPSWalker::UpdateLean(float deltaSeconds) {
  const InputControl* control = input.Get();
  float target = 0.0f;
  if (control != nullptr && inputEnabled && !prone && !sprintActive && !swimming) {
    target = (control->leanRightHold ? 1.0f : 0.0f) - (control->leanLeftHold ? 1.0f : 0.0f);
  }
  leanAmt = engine::MoveTowards(leanAmt, target, leanSpeed * deltaSeconds);
  leanPos = leanAmt * leanDistance;

  if (engine::Node* lean = leanObj.Get()) {
    lean->transform().SetLocalPosition({leanPos, midPos - 0.25f, 0.0f});
  }
  if (engine::Collider* collider = leanCollider.Get()) {
    // Only a lean that reaches out gives the NPCs something to shoot at.
    collider->SetEnabled(std::abs(leanAmt) > 0.1f);
  }
}

engine::Quaternion FPSWalker::Heading() const {
  const float yaw = look ? look->Yaw() : node().transform().eulerAngles().y;
  return engine::AngleAxis(yaw, engine::kVectorUp);
}

void FPSWalker::Move(float deltaSeconds) {
  float speed = walkSpeed;
  if (prone) {
    speed = proneSpeed;
  } else if (crouched) {
    speed = crouchSpeed;
  } else if (sprintActive) {
    speed = sprintSpeed;
  }
  if (zoomed) {
    speed *= zoomSpeedFactor;
  }
  if (waterDepth > wadeDepth) {
    speed *= wadeSpeedFactor;
  }

  // Along the look's heading; diagonal input is no faster than straight.
  const engine::Vector2 wish = ClampedWish(inputX, inputY);
  const engine::Vector3 horizontal =
      engine::Rotate(Heading(), engine::Vector3(wish.x, 0.0f, wish.y)) * speed;

  if (grounded && !jumping) {
    verticalSpeed = -kGroundStickSpeed;
  } else {
    verticalSpeed -= gravity * deltaSeconds;
  }
  capsule->Move((horizontal + engine::Vector3(0.0f, verticalSpeed, 0.0f)) * deltaSeconds);

  const bool wasGrounded = grounded;
  grounded = capsule->isGrounded();
  if (grounded && verticalSpeed <= 0.0f) {
    jumping = false;
  }
  if (HasFlag(capsule->collisionFlags(), engine::CollisionFlags::Above) && verticalSpeed > 0.0f) {
    verticalSpeed = 0.0f;  // a head against a ceiling ends the rise
  }
  if (!wasGrounded && grounded) {
    verticalSpeed = -kGroundStickSpeed;
  }
}

void FPSWalker::Swim(float deltaSeconds) {
  // Along the look, pitch included: pushing forward while looking down dives.
  const engine::Vector2 wish = ClampedWish(inputX, inputY);
  float pitch = 0.0f;
  if (const MouseLook* view = look.Get()) {
    pitch = view->Pitch();
  }
  const engine::Quaternion heading = Heading();
  const engine::Quaternion view = heading * engine::AngleAxis(-pitch, engine::kVectorRight);
  const float speed = swimSpeed * (zoomed ? zoomSpeedFactor : 1.0f);
  engine::Vector3 stroke = engine::Rotate(view, engine::Vector3(wish.x, 0.0f, wish.y)) * speed;

  // No gravity: the body drifts toward its floating depth, and the water takes up whatever
  // vertical speed it came with.
  const float belowFloating = waterDepth - floatDepth;
  const float drift = engine::Clamp(belowFloating * kBuoyancyRate, -buoyancySpeed, buoyancySpeed);
  verticalSpeed += (drift - verticalSpeed) * (1.0f - std::exp(-kWaterDrag * deltaSeconds));
  // Strokes do not lift the head further out than floating does; a jump does.
  if (belowFloating <= 0.0f) {
    stroke.y = std::min(stroke.y, 0.0f);
  }

  if (inputY > 0.1f && ClimbOut(engine::Rotate(heading, engine::kVectorForward))) {
    Move(deltaSeconds);
    return;
  }
  capsule->Move((stroke + engine::Vector3(0.0f, verticalSpeed, 0.0f)) * deltaSeconds);
  grounded = capsule->isGrounded();
  const bool headAgainstCeiling =
      HasFlag(capsule->collisionFlags(), engine::CollisionFlags::Above) && verticalSpeed > 0.0f;
  if (headAgainstCeiling || (grounded && verticalSpeed < 0.0f)) {
    verticalSpeed = 0.0f;
  }
}

// At the surface, pushing forward against an edge no higher than climbOutHeight above the
// water: the body is lifted over it, as a swimmer pulls itself out of a pool, and the forward
// push carries it on.
bool FPSWalker::ClimbOut(engine::Vector3 forward) {
  if (waterDepth - floatDepth > kSurfaceBand) {
    return false;
  }
  const engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(world());
  const engine::Vector3 feet = node().transform().position();
  const float probeHeight = feet.y + waterDepth + climbOutHeight + kEdgeProbeSlack;
  const float reach = capsule->radius + kEdgeReach;
  engine::RaycastHit hit;
  // Open above the edge: anything solid ahead at that height is a wall too high to climb.
  const engine::Vector3 over{feet.x, probeHeight, feet.z};
  if (physics.Raycast(over, forward, hit, reach, Solids())) {
    return false;
  }
  // The edge's top, higher than the capsule steps up on its own.
  const float drop = probeHeight - (feet.y + capsule->stepOffset);
  if (!physics.Raycast(over + forward * reach, -engine::kVectorUp, hit, drop, Solids()) ||
      hit.normal.y < kStandableNormalY) {
    return false;
  }
  // Room to stand up there.
  engine::RaycastHit ceiling;
  if (physics.Raycast(hit.point + engine::Vector3(0, kEdgeProbeSlack, 0), engine::kVectorUp,
                      ceiling, standingHeight, Solids())) {
    return false;
  }
  const float lift = hit.point.y - feet.y + kClimbClearance;
  verticalSpeed = std::sqrt(2.0f * gravity * lift);
  jumping = true;
  swimming = false;
  return true;
}

void FPSWalker::TrackFall() {
  const float feet = node().transform().position().y;
  // Water breaks a fall: only the drop since the body last stood or swam counts.
  if (grounded || swimming) {
    fallingDistance = 0.0f;
    fallTop_ = feet;
    return;
  }
  fallTop_ = std::max(fallTop_, feet);
  fallingDistance = fallTop_ - feet;
}

}  // namespace kit
