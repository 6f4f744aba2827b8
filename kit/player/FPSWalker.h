#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/math/Vector.h"
#include "kit/UpdateOrder.h"

namespace engine {
class CharacterController;
class Collider;
}  // namespace engine

namespace kit {

class InputControl;
class MouseLook;

// Stances the body can be in; each has its own speed, capsule and head height.
enum class Stance { Standing, Crouched, Prone };

// The player's movement body on the capsule controller: walking, sprinting, jumping, the
// three stances and leaning, wading and swimming in the world's water zones, with the flags
// and values the camera and the NPCs read. The node's origin is at the feet; the camera
// follows midPos above it.
class FPSWalker : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdatePlayer; }

  engine::Handle<InputControl> input;
  engine::Handle<MouseLook> look;                       // the player moves relative to its yaw
  engine::Handle<engine::CharacterController> capsule;  // the standing capsule, on this node
  // The part of the player that sticks out past a corner when leaning, with its own collider.
  engine::Handle<engine::Node> leanObj;
  engine::Handle<engine::Collider> leanCollider;
  engine::Handle<engine::Node> mainObj;  // the player's root object

  // Tuning (metres per second unless noted).
  float walkSpeed = 4.0f;
  float sprintSpeed = 7.0f;
  float crouchSpeed = 2.0f;
  float proneSpeed = 1.0f;
  float zoomSpeedFactor = 0.6f;  // share of the speed kept while aiming
  float jumpSpeed = 4.5f;        // upward speed at take-off
  float gravity = 9.81f;         // metres per second squared
  float standingHeight = 1.8f;   // capsule heights, metres
  float crouchingHeight = 1.2f;
  float proneHeight = 0.6f;
  float standingCamHeight = 1.62f;  // eye heights above the feet, metres
  float crouchingCamHeight = 1.05f;
  float proneCamHeight = 0.45f;
  float leanDistance = 0.45f;  // metres sideways at full lean
  float leanSpeed = 5.0f;      // lean amount per second

  // Water (depths are metres of water above the feet).
  float wadeDepth = 0.5f;        // deeper water slows walking
  float wadeSpeedFactor = 0.6f;  // share of the speed kept while wading, [0, 1]
  float swimDepth = 1.3f;        // water up to the chest: the body swims
  float floatDepth = 1.4f;       // how deep a still swimmer floats, head above the surface
  float swimSpeed = 2.5f;        // along the look, pitch included
  float swimUpSpeed = 2.5f;      // upward speed of a jump under water, easing off
  float buoyancySpeed = 0.8f;    // fastest drift toward the floating depth
  float climbOutHeight = 0.6f;   // metres above the surface an edge may stand to be climbed onto

  // Read by the camera and the NPCs.
  float inputX = 0.0f;  // sideways input, [-1, 1]
  float inputY = 0.0f;  // forward input, [-1, 1]
  bool moving = false;
  bool sprintActive = false;
  bool jumping = false;
  bool grounded = false;
  bool crouched = false;
  bool prone = false;
  bool swimming = false;         // in water of a WaterZone at least swimDepth deep
  float waterDepth = 0.0f;       // metres of water above the feet, 0 out of water
  bool zoomed = false;           // aiming, set by the player controller
  float fallingDistance = 0.0f;  // metres fallen since the top of this airborne spell
  float leanAmt = 0.0f;          // [-1, 1], right positive
  float leanPos = 0.0f;          // metres sideways of the lean, right positive
  float midPos = 1.62f;          // head height target above the feet, metres
  float camDampSpeed = 0.1f;     // smoothing time toward midPos, seconds
  float dropTime = 0.0f;         // scaled seconds when the player last put down a carried object
  float verticalSpeed = 0.0f;    // metres per second, up positive

  // Stops all motion input, for a dead or frozen player.
  bool inputEnabled = true;

  Stance stance() const;
  // Height of the capsule now, metres.
  float CapsuleHeight() const;
  // Records that a carried object was put down now (the NPCs listen for it).
  void NoteDrop();
  // Stops sprinting until the sprint button is let go and pressed again.
  void CancelSprint();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void FeelWater();
  void ReadInput();
  void ChangeStance();
  void JumpInWater();
  bool HasHeadroom(float height) const;
  void ApplyStance();
  void UpdateLean(float deltaSeconds);
  engine::Quaternion Heading() const;
  void Move(float deltaSeconds);
  void Swim(float deltaSeconds);
  bool ClimbOut(engine::Vector3 forward);
  void TrackFall();

  float fallTop_ = 0.0f;          // metres, highest feet height of this airborne spell
  bool sprintCancelled_ = false;  // the sprint button held now was cancelled
};

}  // namespace kit
