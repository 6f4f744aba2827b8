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

namespace kit {
namespace {

// Downward speed that keeps the capsule pressed onto the ground, metres per second.
constexpr float kGroundStickSpeed = 2.0f;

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
  ReadInput();
  ChangeStance();
  UpdateLean(deltaSeconds);
  Move(deltaSeconds);
  TrackFall();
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
  // Sprinting is forward only, on the ground, upright and not aiming.
  sprintActive = control->sprintHold && inputY > 0.1f && grounded && !crouched && !prone && !zoomed;
}

void FPSWalker::ChangeStance() {
  const InputControl* control = input.Get();
  if (control == nullptr || !inputEnabled) {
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

bool FPSWalker::HasHeadroom(float height) const {
  const float current = CapsuleHeight();
  if (height <= current) {
    return true;
  }
  engine::RaycastHit hit;
  const engine::Vector3 head = node().transform().position() + engine::Vector3(0, current, 0);
  const engine::LayerMask solids = kPlayerBulletMask & ~engine::LayerBit(kNpcLayer);
  return !engine::PhysicsWorld::Of(world()).Raycast(head, engine::kVectorUp, hit, height - current,
                                                    solids);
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
  if (control != nullptr && inputEnabled && !prone && !sprintActive) {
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

  // Along the look's heading; diagonal input is no faster than straight.
  engine::Vector2 wish{inputX, inputY};
  if (glm::length(wish) > 1.0f) {
    wish = glm::normalize(wish);
  }
  const float yaw = look ? look->Yaw() : node().transform().eulerAngles().y;
  const engine::Quaternion heading = engine::AngleAxis(yaw, engine::kVectorUp);
  const engine::Vector3 horizontal =
      engine::Rotate(heading, engine::Vector3(wish.x, 0.0f, wish.y)) * speed;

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

void FPSWalker::TrackFall() {
  const float feet = node().transform().position().y;
  if (grounded) {
    fallingDistance = 0.0f;
    fallTop_ = feet;
    return;
  }
  fallTop_ = std::max(fallTop_, feet);
  fallingDistance = fallTop_ - feet;
}

}  // namespace kit
