#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/math/Vector.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "kit/UpdateOrder.h"

namespace engine {
class Animator;
}

namespace kit {
class CamAndWeapAnims;
class FPSPlayer;
class FPSWalker;
class GunSway;
class InputControl;
class Ironsights;
class MouseLook;
class PlayerCharacter;
class PlayerWeapons;
class WeaponBehavior;
}  // namespace kit

namespace game {

// The player camera, on the main camera of a gameplay scene, whose parent node carries the
// kit's mouse-look and animated offsets. Every frame it places the view: in first person at the
// player's smoothed head with stance, bob, lean roll and the landing dip; in third person
// orbiting the player at a zoomable distance, pulled in front of whatever scenery comes between.
// It names the player body (playerObj) and the weapon holder (weaponObj), which the NPCs find
// through the main camera.
class CameraControl : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdateCamera; }

  engine::Handle<engine::Node> gun;
  engine::Handle<engine::Node> playerObj;  // the player body; the scene sets it
  engine::Handle<engine::Node> weaponObj;  // the weapon holder, from the player controller
  engine::Handle<engine::Node> myTransform;
  engine::Handle<kit::FPSWalker> FPSWalkerComponent;
  engine::Handle<kit::Ironsights> IronsightsComponent;
  engine::Handle<kit::MouseLook> MouseLookComponent;  // on the camera's parent
  engine::Handle<kit::FPSPlayer> FPSPlayerComponent;
  engine::Handle<kit::InputControl> InputComponent;
  engine::Handle<kit::GunSway> GunSwayComponent;                       // on weaponObj
  engine::Handle<kit::CamAndWeapAnims> CamAndWeapAnimsComponent;       // on the camera's parent
  engine::Handle<engine::Animator> AnimatorComponent;                  // the camera's own, optional
  engine::Handle<kit::PlayerWeapons> PlayerWeaponsComponent;           // on weaponObj
  engine::Handle<kit::WeaponBehavior> CurrentWeaponBehaviorComponent;  // every frame
  engine::Handle<engine::Node> PlayerCharacterObj;
  // The third-person body, told of each switch back to first person; optional.
  engine::Handle<kit::PlayerCharacter> PlayerCharacterComponent;

  bool constantLooking = false;  // third person never orbits freely while the player idles
  // Animated extra camera angles, degrees per frame step; zeroed when the camera's clip ends.
  engine::Vector3 CameraAnglesAnim{0.0f};
  engine::Vector3 bobAngles{0.0f};
  engine::Quaternion tempCamAngles = engine::kQuaternionIdentity;  // last first-person pose
  float deltaAmt = 0.0f;                                           // [0, 1]: 75 × the frame time
  float returnSpeedAmt = 4.0f;  // per second: how fast pitch and roll level out
  bool landState = false;
  float landStartTime = 0.0f;  // scaled seconds
  float landTime = 0.35f;      // seconds the landing dip lasts
  float landAmt = 1.0f;        // dip per second
  float landValue = 0.0f;
  float gunDown = 0.0f;  // the weapon's landing dip, handed to the aiming-and-bob
  float dampOriginX = 0.0f;
  float dampOriginY = 0.0f;
  bool allowThirdPerson = true;
  bool allowFirstPerson = true;    // third person may be left again
  bool thirdPersonActive = false;  // the kit's auto-fire reads it through the mouse-look
  engine::Vector3 dampVel{0.0f};
  float camSmoothSpeed = 0.075f;  // seconds: position smoothing of a player standing on its own
  float lerpSpeedAmt = 0.0f;      // seconds: the smoothing time now
  engine::Handle<engine::Node> playerObjTransform;
  engine::Handle<engine::Node> mainCameraTransform;
  // Scaled seconds of the last teleport of the player (whoever moves it sets this): for 0.75 s
  // the camera follows without smoothing and the weapon does not dip.
  float movingTime = -10.0f;
  engine::Vector3 targetPos{1.0f};    // the point followed
  engine::Vector3 targetPos2{0.0f};   // third-person pivot
  engine::Vector3 camPos{0.0f};       // first person: the eye; third person: the orbit centre
  engine::Vector3 tempLerpPos{1.0f};  // the smoothed follow point
  float rollAmt = 0.0f;               // roll per unit of sideways input
  float lookRollAmt = 0.0f;           // roll per unit of the weapon's sway side
  float horizontalRotateSpeed = 5.0f;
  float verticalRotateSpeed = 5.0f;
  engine::Vector2 offset{0.35f, 0.6f};  // third person, metres: x sideways, y upward
  engine::Vector2 offsetAmt{0.0f};      // the offset now
  float minZoom = 1.45f;                // metres: nearest third-person distance, and while aiming
  float maxZoom = 10.0f;                // metres
  float vertical = 0.0f;                // third-person pitch, degrees, up positive
  float horizontal = 0.0f;              // third-person yaw, degrees
  float verticalMin = -25.0f;
  float verticalMax = 85.0f;
  bool angleState = false;   // the view was handed back to the parent's pose
  bool tpState = false;      // the third-person set-up has been done
  float tpPressTime = 0.0f;  // scaled seconds of the last toggle press
  bool tpPressState = true;  // the current press has been handled
  bool rotating = false;     // the toggle is held: the player orbits the camera by hand
  bool idleRotating = false;
  bool rotated = false;           // the player moved while orbiting by hand
  float zoomDistance = 0.0f;      // metres wanted
  float previousZoomDist = 0.0f;  // metres before aiming began
  bool zoomState = false;
  float sphereSizeTpCol = 0.3f;   // metres: radius of the line-of-sight sphere
  float rayTestPadding = -0.5f;   // metres added to a pulled-in distance
  float smoothedDistance = 0.0f;  // metres
  float targetDistance = 0.0f;    // metres, ≤ 0: the line of sight's correction
  float currentDistance = 0.0f;   // metres: the smoothed correction
  engine::RaycastHit hit;
  engine::Vector3 direction{0.0f, 0.0f, -1.0f};  // from the orbit centre toward the camera
  engine::Quaternion camRotation = engine::kQuaternionIdentity;
  bool tpSwitching = false;
  bool tpScopeState = false;           // third person gave way to a scope
  float fpZoomHeadHeight = 1.27f;      // metres the offset rises to while switching back
  float tpModeSwitchZoomDist = 0.65f;  // metres: the switch back completes inside this
  float distanceVelocity = 0.0f;
  float dampVelocity = 0.0f;
  float dampOrg = 0.0f;  // metres: smoothed head height above the feet
  float stancePos = 0.0f;
  float stancePosAmt = 0.0f;
  bool viewUnderwater = false;                      // from the camera's under-water view
  engine::LayerMask clipMask = engine::kAllLayers;  // what the line of sight hits

  // The angle reduced modulo 360 keeping its sign, then clamped.
  static float ClampAngle(float angle, float min, float max);
  // The correction (≤ 0, metres) that keeps the camera in front of the first obstacle met by a
  // sphere swept from `target` along `direction` for zoomDistance; obstacles tagged "Usable" or
  // "NoHitMark" do not count.
  float AdjustLineOfSight(engine::Vector3 target, engine::Vector3 direction);

 protected:
  void Start() override;
  // After every Update, so the look and the body have moved for this frame.
  void LateUpdate() override;

 private:
  bool Paused() const;
  engine::Node* Parent() const;
  engine::Vector3 PlayerRight() const;
  bool Aiming() const;
  bool WeaponReady() const;
  void ToggleCamera();
  void ScopeInThirdPerson();
  void ResetAnimatedAngles();
  void SmoothPosition();
  void FollowHeadAndStance();
  void PlaceThirdPerson();
  void EnterThirdPerson();
  void SwitchBackToFirstPerson();
  void Orbit();
  void Zoom();
  bool PlayerIdle() const;
  void PlaceFirstPerson();
  void LeaveThirdPerson();
  void RollFirstPerson();
  void LandingDip();
};

}  // namespace game
