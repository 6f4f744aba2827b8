#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/math/Vector.h"
#include "kit/UpdateOrder.h"

namespace engine {
class Camera;
}

namespace kit {

class CamAndWeapAnims;
class FPSPlayer;
class FPSWalker;
class MouseLook;
class PlayerWeapons;

// Aiming and bob, on the player: places the weapon holder at the hip or at the sights, bobs
// it with the steps, lets it sway against the look and dip on landing, and narrows the
// camera's view while aiming. A scope's tube would fill the narrowed view, so once a scoped
// weapon is fully aimed its model is not drawn and the view is the scope's picture. The camera
// controller reads the bob amounts and roll settings and writes side, raise and jumpAmt.
class Ironsights : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdateWeapons; }

  engine::Handle<FPSPlayer> player;
  engine::Handle<FPSWalker> walker;
  engine::Handle<MouseLook> mouseLook;
  engine::Handle<PlayerWeapons> playerWeapons;
  engine::Handle<CamAndWeapAnims> camAnims;
  engine::Handle<engine::Node> weaponObj;  // the weapon holder, a child of the camera
  engine::Handle<engine::Camera> camera;

  // Where the holder sits at the hip, metres in camera space; aiming takes it to the current
  // weapon's aimPosition, which brings that weapon's sights to the eye.
  engine::Vector3 hipPosition{0.0f, 0.0f, 0.0f};
  float aimSpeed = 10.0f;    // per second
  float defaultFov = 65.0f;  // degrees

  // Bob amounts the camera multiplies the animated offsets by: x sideways, y up; angles x
  // yaw, y pitch, z roll.
  engine::Vector2 bobAmtPos{1.0f, 1.0f};
  engine::Vector3 bobAmtAngles{1.0f, 1.0f, 1.0f};
  // Roll of the camera (degrees per unit of input) and how fast it levels (per second).
  float walkStrafeRoll = 1.0f;
  float sprintStrafeRoll = 1.6f;
  float lookRoll = 0.015f;
  float slowLookRoll = 0.01f;
  float swimLookRoll = 0.01f;
  float rollReturnSpeed = 4.0f;
  float rollReturnSpeedSwim = 2.0f;

  float side = 0.0f;          // sway sideways against the look, [-1, 1]
  float raise = 0.0f;         // sway up and down against the look, [-1, 1]
  float jumpAmt = 0.0f;       // the weapon's dip on landing, metres (the camera writes it)
  float aimBlend = 0.0f;      // [0, 1]: 0 at the hip, 1 at the sights
  bool throughScope = false;  // looking through a scope: the weapon is not drawn

 protected:
  void LateUpdate() override;
  // The weapon hidden for a scope is drawn again: nothing else would bring it back.
  void OnDisable() override;

 private:
  void UpdateBobAmounts(bool aiming);
  void UpdateSway(float deltaSeconds);
  void PlaceWeapon();
  void ZoomCamera();
  void UpdateScopeView();
  static void DrawModel(engine::Node* model, bool drawn);

  engine::Handle<engine::Node> hiddenModel_;  // the view model not drawn while scoped
};

}  // namespace kit
