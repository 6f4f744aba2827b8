/*
 * Places the view each frame, either at the player's head or on an orbit behind the player. Start
 * gathers the components; LateUpdate then settles which view is wanted, smooths the followed point
 * and hands over to PlaceThirdPerson or PlaceFirstPerson, with the landing dip last. The wanted
 * view is thirdPersonActive, while tpState tells which view has been set up; when they differ,
 * EnterThirdPerson or LeaveThirdPerson runs once. The mouse look, gun sway and ironsights
 * components are written to as well as read, so both handovers must leave them fit for the other
 * view.
 */
#include "game/camera/CameraControl.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "kit/camera/CamAndWeapAnims.h"
#include "kit/camera/MouseLook.h"
#include "kit/input/InputControl.h"
#include "kit/player/FPSPlayer.h"
#include "kit/player/FPSWalker.h"
#include "kit/player/PlayerCharacter.h"
#include "kit/player/UnderwaterView.h"
#include "kit/weapons/GunSway.h"
#include "kit/weapons/Ironsights.h"
#include "kit/weapons/PlayerWeapons.h"
#include "kit/weapons/WeaponBehavior.h"

namespace game {
namespace {

using engine::Vector3;

constexpr float kTeleportCalmSeconds = 0.75f;  // no smoothing and no weapon dip after a teleport
constexpr float kLandingFall = 1.25f;          // metres: a fall shorter than this is standing
constexpr float kLevelStartSeconds = 1.0f;     // the view levels out fast this long after a load
constexpr float kLevelStartReturnSpeed = 32.0f;
constexpr float kHoldToOrbitSeconds = 0.2f;  // the toggle held this long orbits by hand
constexpr int kTapFrames = 30;               // a release within this many frames is a tap

float Yaw(const engine::Node& node) {
  return engine::EulerAngles(node.transform().rotation()).y;
}

}  // namespace

float CameraControl::ClampAngle(float angle, float min, float max) {
  return kit::ClampLookAngle(angle, min, max);
}

// Returns what to add to the zoom distance to clear the scenery, or zero when the way is free.
// With a zoom of 4, a hit at 2.5 and padding of 0.25 the result is -1.25.
float CameraControl::AdjustLineOfSight(Vector3 target, Vector3 lineDirection) {
  if (zoomDistance <= 0.0f) {
    return 0.0f;
  }
  const bool blocked = engine::PhysicsWorld::Of(world()).SphereCast(
      target, sphereSizeTpCol, lineDirection, hit, zoomDistance, clipMask);
  if (!blocked || !hit.node || hit.node->CompareTag("Usable") ||
      hit.node->CompareTag("NoHitMark")) {
    return 0.0f;
  }
  return hit.distance - zoomDistance + rayTestPadding;
}

void CameraControl::Start() {
  myTransform = &node();
  playerObjTransform = playerObj;
  if (engine::Camera* main = engine::Camera::Main(world())) {
    mainCameraTransform = &main->node();
  } else {
    mainCameraTransform = &node();
  }
  // The weapon holder is found through FPSPlayer, so the player's components have to be fetched
  // before the holder's.
  if (engine::Node* player = playerObj.Get()) {
    FPSPlayerComponent = player->GetComponent<kit::FPSPlayer>();
    FPSWalkerComponent = player->GetComponent<kit::FPSWalker>();
    IronsightsComponent = player->GetComponent<kit::Ironsights>();
    InputComponent = player->GetComponent<kit::InputControl>();
    PlayerCharacterComponent = player->GetComponent<kit::PlayerCharacter>();
  }
  if (FPSPlayerComponent) {
    weaponObj = FPSPlayerComponent->weaponObj;
  }
  if (engine::Node* parent = Parent()) {
    MouseLookComponent = parent->GetComponent<kit::MouseLook>();
    CamAndWeapAnimsComponent = parent->GetComponent<kit::CamAndWeapAnims>();
  }
  if (engine::Node* holder = weaponObj.Get()) {
    GunSwayComponent = holder->GetComponent<kit::GunSway>();
    PlayerWeaponsComponent = holder->GetComponent<kit::PlayerWeapons>();
  }
  AnimatorComponent = GetComponent<engine::Animator>();
  zoomDistance = 0.0f;
  currentDistance = 0.0f;
  // The working copy is eased towards the head while switching views and back again in Orbit;
  // offset itself stays the goal.
  offsetAmt = offset;
  // The player has just been put where it starts: follow it there at once.
  movingTime = engine::Time::time();
}

engine::Node* CameraControl::Parent() const {
  return node().parent();
}

bool CameraControl::Paused() const {
  // Later steps divide by the time scale and smooth over the frame time, so a zero in either skips
  // the whole placement.
  return engine::Time::timeScale() <= 0.0f || engine::Time::deltaTime() <= 0.0f ||
         engine::Time::smoothDeltaTime() <= 0.0f || engine::Time::time() <= 0.0f;
}

// The player's body does not turn with the look; its right is the look's, kept level.
Vector3 CameraControl::PlayerRight() const {
  const float yaw = MouseLookComponent ? MouseLookComponent->Yaw() : 0.0f;
  return engine::Rotate(engine::AngleAxis(yaw, engine::kVectorUp), engine::kVectorRight);
}

bool CameraControl::Aiming() const {
  return FPSPlayerComponent && FPSPlayerComponent->zoomed;
}

bool CameraControl::WeaponReady() const {
  const kit::WeaponBehavior* weapon = CurrentWeaponBehaviorComponent.Get();
  const float switchTime = PlayerWeaponsComponent ? PlayerWeaponsComponent->switchTime : 0.0f;
  // Zoom uses the weapon without a null check once this returns true, so the null test has to
  // stay. A switch at 10 s with a ready time of 0.6 is ready after 10.6 s.
  return weapon != nullptr && switchTime + weapon->readyTime < engine::Time::time();
}

void CameraControl::LateUpdate() {
  const kit::FPSWalker* walker = FPSWalkerComponent.Get();
  // The methods below use these components without checking them again, so this guard covers them
  // all. Ironsights, the weapons and the animations may be absent and are tested where used.
  if (walker == nullptr || !playerObj || !MouseLookComponent || !InputComponent) {
    return;
  }
  if (const auto* underwater = GetComponent<kit::UnderwaterView>()) {
    viewUnderwater = underwater->underwater();
  }
  if (!Paused()) {
    // Fetched again each running frame, before the helpers that read it, so a weapon switch is
    // picked up at once.
    CurrentWeaponBehaviorComponent =
        PlayerWeaponsComponent ? PlayerWeaponsComponent->CurrentWeapon() : nullptr;
    // Both calls can change thirdPersonActive, so they come before it picks the followed point and
    // the placement; one frame then never mixes the two views.
    ToggleCamera();
    ScopeInThirdPerson();
    ResetAnimatedAngles();

    // The point followed: the feet, and in first person the lean past a corner.
    const Vector3 feet = playerObj->transform().position();
    targetPos = thirdPersonActive ? feet : feet + PlayerRight() * walker->leanPos;
    SmoothPosition();
    FollowHeadAndStance();
    if (thirdPersonActive) {
      camPos = tempLerpPos + engine::kVectorUp * stancePosAmt;
      PlaceThirdPerson();
    } else {
      const engine::Vector2 camAnim =
          CamAndWeapAnimsComponent ? CamAndWeapAnimsComponent->camPosAnim : engine::Vector2(0.0f);
      // A missing Ironsights leaves the animated movement at full strength, since the bob is a
      // multiplier.
      const engine::Vector2 bob =
          IronsightsComponent ? IronsightsComponent->bobAmtPos : engine::Vector2(1.0f);
      camPos = tempLerpPos + PlayerRight() * (camAnim.x * bob.x) +
               Vector3(0.0f, dampOrg + camAnim.y * bob.y, 0.0f);
      PlaceFirstPerson();
    }
  }
  // Also runs while paused; a frame time of zero then adds nothing to the dip.
  LandingDip();
}

// A press in first person goes to third at once; a tap in third starts the way back; a hold
// orbits the camera by hand.
void CameraControl::ToggleCamera() {
  if (!allowThirdPerson) {
    return;
  }
  const kit::InputControl& input = *InputComponent;
  const float now = engine::Time::time();
  if (input.toggleCameraPress) {
    // tpPressState says that this press has had its effect. It is cleared here and set at once
    // when the press itself opens third person, so the release does not also start the way back.
    tpPressTime = now;
    tpPressState = false;
    if (!thirdPersonActive) {
      thirdPersonActive = true;
      tpPressState = true;
    }
  }
  if (!input.toggleCameraHold) {
    // The tap window is counted in frames of the current length: at 60 frames per second it is
    // half a second.
    if (now < tpPressTime + kTapFrames * engine::Time::deltaTime() && !tpPressState) {
      if (!thirdPersonActive) {
        thirdPersonActive = true;
      } else if (allowFirstPerson && !tpSwitching) {
        tpSwitching = true;
      }
    }
    rotating = false;
    // An orbit made while standing still keeps its heading when let go. After an orbit made while
    // walking, rotated stays set and PlaceThirdPerson takes the heading back from the rig.
    if (idleRotating) {
      rotated = false;
    }
    // Set on each frame the toggle is up, so a release is judged once.
    tpPressState = true;
  } else if (now > tpPressTime + kHoldToOrbitSeconds && !Aiming()) {
    rotating = true;
  }
}

// A scope cannot be looked through from behind the player: aiming one hands over to first
// person, and letting go comes back.
void CameraControl::ScopeInThirdPerson() {
  const kit::WeaponBehavior* weapon = CurrentWeaponBehaviorComponent.Get();
  if (weapon == nullptr || !weapon->scopeForcesFirstPerson) {
    // Changing to a weapon without such a scope drops the pending return, so the view stays in
    // first person.
    tpScopeState = false;
    return;
  }
  // The view changes at once, without the closing-in that a tap gives. tpScopeState records that
  // aiming took the view away, so a player who was in first person already is not moved to third
  // on letting go.
  if (Aiming() && thirdPersonActive && WeaponReady()) {
    thirdPersonActive = false;
    tpScopeState = true;
  } else if (tpScopeState && !Aiming()) {
    tpScopeState = false;
    thirdPersonActive = true;
  }
}

void CameraControl::ResetAnimatedAngles() {
  const engine::Animator* animator = AnimatorComponent.Get();
  // RollFirstPerson adds these angles each frame, so a value left after the animation has played
  // out would hold the view tilted.
  if (animator != nullptr && animator->controller() &&
      animator->GetCurrentStateInfo().normalizedTime > 0.99f) {
    CameraAnglesAnim = Vector3(0.0f);
  }
}

void CameraControl::SmoothPosition() {
  const float now = engine::Time::time();
  float smoothTime = 0.0f;
  if (now < movingTime + kTeleportCalmSeconds) {
    // Despite its name this is a smoothing time. Starting again from zero lets the smoothing build
    // up after the calm period rather than set in at full.
    lerpSpeedAmt = 0.0f;
  } else {
    // Riding something that moves (no parent of its own, or its template's root) needs a
    // tight follow, or the view lags behind the ride.
    const engine::Node* player = playerObj.Get();
    const bool detaches = !FPSPlayerComponent || FPSPlayerComponent->removePrefabRoot;
    // What counts as standing on nothing depends on whether the player leaves its template: then
    // it has no parent, otherwise its parent is the walker's mainObj.
    const bool standsOnOwn = detaches ? player->parent() == nullptr
                                      : player->parent() == FPSWalkerComponent->mainObj.Get();
    const float goal = standsOnOwn ? camSmoothSpeed : 0.01f;
    // The smoothing time changes by at most one second per second, so going from 0 to 0.1 takes a
    // tenth of a second.
    lerpSpeedAmt = engine::MoveTowards(lerpSpeedAmt, goal, engine::Time::deltaTime());
    smoothTime = lerpSpeedAmt;
  }
  tempLerpPos = engine::SmoothDamp(tempLerpPos, targetPos, dampVel, smoothTime,
                                   engine::Time::smoothDeltaTime());
}

void CameraControl::FollowHeadAndStance() {
  const kit::FPSWalker& walker = *FPSWalkerComponent;
  // The head height serves first person and the stance third, yet both are updated in either view,
  // so neither is stale at a switch.
  dampOrg = engine::SmoothDamp(dampOrg, walker.midPos, dampVelocity, walker.camDampSpeed,
                               engine::Time::smoothDeltaTime());
  // A crouched player who stands still gets no crouch offset. With offsetAmt.y at 0.4 the cases
  // give 0.2, -0.28 and -0.12.
  if (walker.crouched && walker.moving) {
    stancePos = 0.5f * offsetAmt.y;
  } else if (walker.prone) {
    stancePos = -0.7f * offsetAmt.y;
  } else if (walker.swimming && Aiming()) {
    stancePos = -0.3f * offsetAmt.y;
  } else {
    stancePos = 0.0f;
  }
  stancePosAmt = engine::Lerp(stancePosAmt, stancePos, 4.0f * engine::Time::deltaTime());
}

void CameraControl::PlaceThirdPerson() {
  kit::MouseLook& look = *MouseLookComponent;
  engine::Node* parent = Parent();
  engine::Node& mainCamera = mainCameraTransform ? *mainCameraTransform : node();
  const float smoothDelta = engine::Time::smoothDeltaTime();
  if (!tpState) {
    EnterThirdPerson();
  }
  // Takes the camera's rotation as it stands before this frame's pose is worked out.
  if (engine::Node* holder = weaponObj.Get()) {
    holder->transform().SetRotation(mainCamera.transform().rotation());
  }
  look.thirdPerson = true;

  horizontal = ClampAngle(look.rotationX, -360.0f, 360.0f);
  // Recoil is added before the clamp, so shots cannot push the view past the pitch limits.
  vertical = ClampAngle(look.rotationY + look.recoilY, verticalMin, verticalMax);
  smoothedDistance = engine::Lerp(smoothedDistance, zoomDistance, 9.0f * smoothDelta);
  targetPos2 = camPos + engine::kVectorUp * offsetAmt.y * 1.25f;
  // At 60 frames per second and normal speed the blend is 0.35 a frame. Dividing by the time scale
  // raises it in slow motion, so turning does not slow down with the world.
  camRotation = engine::Slerp(camRotation, engine::Euler(-vertical, horizontal, 0.0f),
                              smoothDelta * 0.35f * 60.0f / engine::Time::timeScale());
  // The distance is zero after a finished switch; the old direction is then kept instead of
  // dividing by zero.
  if (smoothedDistance != 0.0f) {
    // The sideways part is divided by the distance because the result is later multiplied by it:
    // an offset of 0.3 at distance 2 gives 0.15 here and 0.3 again in the end, unless scenery
    // pulls the camera in.
    direction =
        engine::Rotate(camRotation, -engine::kVectorForward -
                                        engine::kVectorRight * offsetAmt.x / smoothedDistance);
  }

  if (tpSwitching) {
    SwitchBackToFirstPerson();
  } else {
    Orbit();
  }

  // Idle, or orbited by hand: the camera circles on its own pose. Otherwise the whole rig
  // (and the aim) turns with it.
  engine::Node* placed = nullptr;
  if (rotating || PlayerIdle()) {
    // angleState is true while the rig carries the camera. On the first circling frame the rig
    // takes the camera's rotation, then stays put while the camera moves alone.
    if (angleState && parent != nullptr) {
      parent->transform().SetRotation(mainCamera.transform().rotation());
      angleState = false;
    }
    idleRotating = true;
    // Walking during a hand orbit marks the look's heading as borrowed, to be put back to the
    // rig's own when the orbit ends.
    if (rotating && (InputComponent->moveX != 0.0f || InputComponent->moveY != 0.0f)) {
      rotated = true;
      idleRotating = false;
    }
    look.idleRotate = true;
    mainCamera.transform().SetRotation(camRotation);
    placed = &mainCamera;
  } else {
    if (!angleState && parent != nullptr) {
      if (rotated) {
        look.rotationX = Yaw(*parent);
        rotated = false;
      }
      // The camera is put back on the rig's pose first, because from here on it is the rig that
      // gets turned and placed.
      mainCamera.transform().SetPositionAndRotation(parent->transform().position(),
                                                    parent->transform().rotation());
      angleState = true;
    }
    idleRotating = false;
    look.idleRotate = false;
    if (parent != nullptr) {
      parent->transform().SetRotation(camRotation);
    }
    placed = parent != nullptr ? parent : &mainCamera;
  }
  // currentDistance is the pull-in from scenery and mostly zero or negative: a smoothed distance
  // of 4 with -1.25 puts the camera 2.75 away.
  placed->transform().SetPosition(camPos + direction * (currentDistance + smoothedDistance) +
                                  engine::kVectorUp * offsetAmt.y);

  if (!FPSWalkerComponent->moving && IronsightsComponent) {
    IronsightsComponent->side = 0.0f;
    IronsightsComponent->raise = 0.0f;
  }
}

void CameraControl::EnterThirdPerson() {
  kit::MouseLook& look = *MouseLookComponent;
  look.lastMovedTime = engine::Time::time();
  if (engine::Node* parent = Parent()) {
    // Starting from the rig's heading and rotation keeps the view from swinging over from the pose
    // of an earlier orbit.
    look.rotationX = Yaw(*parent);
    camRotation = parent->transform().rotation();
  }
  currentDistance = 0.0f;
  // The goal is 65 percent of the largest zoom, 2.6 for a maximum of 4, while the smoothed
  // distance starts close to the head, so the camera draws back instead of jumping.
  zoomDistance = 0.65f * maxZoom;
  smoothedDistance = tpModeSwitchZoomDist - (FPSWalkerComponent->sprintActive ? 0.35f : 0.2f);
  if (GunSwayComponent) {
    GunSwayComponent->SetEnabled(false);
  }
  tpState = true;
}

// The camera closes in on the head, then first person takes over.
void CameraControl::SwitchBackToFirstPerson() {
  const float smoothDelta = engine::Time::smoothDeltaTime();
  offsetAmt.x = engine::Lerp(offsetAmt.x, 0.0f, 6.0f * smoothDelta);
  offsetAmt.y = engine::Lerp(offsetAmt.y, fpZoomHeadHeight, 6.0f * smoothDelta);
  zoomDistance = tpModeSwitchZoomDist;
  currentDistance =
      engine::SmoothDamp(currentDistance, 0.0f, distanceVelocity, 0.075f, smoothDelta);
  // The smoothed distance only creeps up on its goal, so the handover comes 0.2 before it: with a
  // switch distance of 0.5, once it is under 0.7.
  if (smoothedDistance >= tpModeSwitchZoomDist + 0.2f) {
    return;
  }
  // The caller still places the camera this frame, now with no distance at all; first person takes
  // over on the next one.
  smoothedDistance = targetDistance = currentDistance = zoomDistance = 0.0f;
  if (kit::PlayerCharacter* character = PlayerCharacterComponent.Get()) {
    character->lastFirstPersonTime = engine::Time::time();
  }
  thirdPersonActive = false;
  tpSwitching = false;
}

// Scenery between the player and the camera pulls it in at once; it eases back out.
void CameraControl::Orbit() {
  const float smoothDelta = engine::Time::smoothDeltaTime();
  // A pull-in is negative, so the smaller value below is the closer camera. If a wall asks for -2
  // while the camera is at 0, it goes to -1.5 or nearer at once and eases over the rest. Easing
  // out, the damped value is the smaller and wins.
  targetDistance = AdjustLineOfSight(targetPos2, direction);
  currentDistance = std::min(
      targetDistance + 0.5f,
      engine::SmoothDamp(currentDistance, targetDistance, distanceVelocity, 0.15f, smoothDelta));
  offsetAmt.x = engine::Lerp(offsetAmt.x, offset.x, 6.0f * smoothDelta);
  offsetAmt.y = engine::Lerp(offsetAmt.y, offset.y, 6.0f * smoothDelta);
  Zoom();
}

void CameraControl::Zoom() {
  if (Aiming()) {
    // The distance is saved on the first aiming frame alone; saving it again would store the
    // aiming zoom and lose the player's own.
    if (!zoomState) {
      previousZoomDist = zoomDistance;
      zoomState = true;
    }
    const kit::WeaponBehavior* weapon = CurrentWeaponBehaviorComponent.Get();
    // A weapon with a melee swing delay keeps the distance as it is.
    if (WeaponReady() && weapon->meleeSwingDelay == 0.0f) {
      zoomDistance = minZoom;
    }
    return;
  }
  if (zoomState) {
    zoomState = false;
    zoomDistance = previousZoomDist;
  }
  if (rotating) {
    const float scroll = engine::Input::Of(world()).GetAxis("Mouse Scroll Wheel");
    // The wheel works during a hand orbit; a scroll of 0.1 brings the camera 0.5 closer, within
    // the zoom limits.
    zoomDistance = engine::Clamp(zoomDistance - 5.0f * scroll, minZoom, maxZoom);
  }
}

bool CameraControl::PlayerIdle() const {
  const kit::InputControl& input = *InputComponent;
  const kit::WeaponBehavior* weapon = CurrentWeaponBehaviorComponent.Get();
  // For a tenth of a second after the weapon's release time the player does not count as idle.
  const bool released = weapon == nullptr || weapon->releaseTime + 0.1f < engine::Time::time();
  const bool throwing = PlayerWeaponsComponent && PlayerWeaponsComponent->offhandThrowActive;
  return input.moveX == 0.0f && input.moveY == 0.0f && !input.fireHold && !input.grenadeHold &&
         !input.meleePress && released && !throwing && !constantLooking && !Aiming();
}

void CameraControl::PlaceFirstPerson() {
  if (tpState) {
    LeaveThirdPerson();
  }
  // The parent is moved before the camera, since moving it afterwards would carry along a camera
  // that hangs below it.
  if (engine::Node* parent = Parent()) {
    parent->transform().SetPosition(camPos);
  }
  if (engine::Node* mainCamera = mainCameraTransform.Get()) {
    mainCamera->transform().SetPosition(camPos);
  }
  MouseLookComponent->thirdPerson = false;

  if (engine::Time::timeSinceLevelLoad() < kLevelStartSeconds) {
    returnSpeedAmt = kLevelStartReturnSpeed;
  } else if (IronsightsComponent) {
    returnSpeedAmt = viewUnderwater ? IronsightsComponent->rollReturnSpeedSwim
                                    : IronsightsComponent->rollReturnSpeed;
  }
  RollFirstPerson();
}

// The look takes over again where the orbit left the view.
void CameraControl::LeaveThirdPerson() {
  kit::MouseLook& look = *MouseLookComponent;
  look.lastMovedTime = engine::Time::time();
  look.SetEnabled(false);
  // Built from the look's clamped angles, because camRotation trails behind them and would leave
  // the view short of where the player is looking.
  const engine::Quaternion view = engine::Euler(-vertical, horizontal, 0.0f);
  if (engine::Node* parent = Parent()) {
    parent->transform().SetRotation(view);
  }
  if (engine::Node* mainCamera = mainCameraTransform.Get()) {
    mainCamera->transform().SetRotation(view);
  }
  look.SetEnabled(true);
  // The vertical angle already contains the recoil, so the recoil is cleared below or it would
  // count twice: 10 plus a recoil of 3 is stored as 13.
  look.rotationX = horizontal;
  look.rotationY = vertical;
  look.horizontalDelta = 0.0f;
  look.recoilX = 0.0f;
  look.recoilY = 0.0f;
  look.ResetReferenceRotations();
  // Left while circling idle, the look would otherwise never turn the view again.
  look.idleRotate = false;
  idleRotating = false;
  if (GunSwayComponent) {
    GunSwayComponent->SetEnabled(true);
    GunSwayComponent->localRaise = 0.0f;
    GunSwayComponent->localSide = 0.0f;
  }
  tpState = false;
}

// Pitch and roll settle back to level while the step bob, the shots' jolts, the lean, the
// strafe and the weapon's sway tilt the view.
void CameraControl::RollFirstPerson() {
  const kit::FPSWalker& walker = *FPSWalkerComponent;
  const kit::Ironsights* sights = IronsightsComponent.Get();
  const float deltaTime = engine::Time::deltaTime();
  const float timeScale = engine::Time::timeScale();
  if (sights != nullptr) {
    if (walker.sprintActive) {
      rollAmt = sights->sprintStrafeRoll;
      // At normal speed this is zero, so sprinting gives no look roll; at half speed it is -500
      // times slowLookRoll.
      lookRollAmt = (1.0f - timeScale) * -1000.0f * sights->slowLookRoll;
    } else {
      rollAmt = sights->walkStrafeRoll;
      if (viewUnderwater) {
        lookRollAmt = -100.0f * sights->swimLookRoll;
      } else if (timeScale < 1.0f) {
        lookRollAmt = (1.0f - timeScale) * -500.0f * sights->slowLookRoll;
      } else {
        lookRollAmt = -100.0f * sights->lookRoll;
      }
    }
  }

  engine::Transform& view = node().transform();
  // The pull towards level comes first and the tilts are added to its result, so a lasting tilt
  // comes to rest where the two balance.
  view.SetLocalRotation(
      engine::Slerp(view.localRotation(), engine::kQuaternionIdentity, deltaTime * returnSpeedAmt));
  // A full step down to 75 frames per second and less above it: at 150 the frame adds half the
  // angles.
  deltaAmt = engine::Clamp(75.0f * deltaTime, 0.0f, 1.0f);

  const Vector3 angles = view.localEulerAngles();
  const Vector3 animated =
      CamAndWeapAnimsComponent ? CamAndWeapAnimsComponent->camAngleAnim : Vector3(0.0f);
  const Vector3 bob = sights != nullptr ? sights->bobAmtAngles : Vector3(1.0f);
  const float side = sights != nullptr ? sights->side : 0.0f;
  // The same factor as the pull to level, so lean, strafe and sway settle at a size that does not
  // depend on the return speed: a leanAmt of 1 comes to rest at a roll of -3.
  const float k = deltaTime * returnSpeedAmt;
  // Pitch takes the y of the camera animation and yaw its x, each scaled by the bob of the same
  // letter; CameraAnglesAnim is added without that swap.
  const Vector3 next{angles.x - animated.y * bob.y * deltaAmt + deltaAmt * CameraAnglesAnim.x,
                     angles.y - animated.x * bob.x * deltaAmt + deltaAmt * CameraAnglesAnim.y,
                     angles.z - animated.z * bob.z * deltaAmt + deltaAmt * CameraAnglesAnim.z -
                         3.0f * walker.leanAmt * k - walker.inputX * rollAmt * k -
                         side * lookRollAmt * k};
  view.SetLocalEulerAngles(next);
  tempCamAngles = view.localRotation();
}

// The weapon dips when the player lands: down for half the dip, back up for the other half.
void CameraControl::LandingDip() {
  const kit::FPSWalker& walker = *FPSWalkerComponent;
  const float now = engine::Time::time();
  if (walker.fallingDistance < kLandingFall && !walker.jumping) {
    // Starts one dip for each landing. The flag clears once the dip is over and the player is off
    // the ground again, so standing does not repeat it.
    if (!landState) {
      landStartTime = now;
      landState = true;
    }
  } else if (landState && landStartTime + landTime < now) {
    landState = false;
  }
  if (now < landStartTime + landTime) {
    // The frame time is capped at 0.1 s, so one long frame cannot throw the weapon far down.
    const float step = landAmt * std::min(0.1f, engine::Time::deltaTime());
    landValue += now < landStartTime + landTime * 0.5f ? -step : step;
  } else {
    // The two halves rarely cancel exactly with uneven frames, so what remains is dropped.
    landValue = 0.0f;
  }
  // With a landAmt of 1 and a landTime of 0.4 the lowest point is about -0.2, which gives -0.06,
  // or -0.02 while aiming.
  gunDown = landValue * (Aiming() ? 0.1f : 0.3f);
  if (IronsightsComponent) {
    IronsightsComponent->jumpAmt = now < movingTime + kTeleportCalmSeconds ? 0.0f : gunDown;
  }
}

}  // namespace game
