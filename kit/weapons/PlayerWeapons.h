#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "kit/UpdateOrder.h"

namespace kit {

class CamAndWeapAnims;
class FPSPlayer;
class FPSWalker;
class InputControl;
class MouseLook;
class ShotEffects;
class WeaponBehavior;

// The player's weapon set, on the weapon holder: the weapons by index (weaponOrder) and by
// 1-based number (index + 1), which of them is out, switching with a holster and a draw, the
// off-hand grenade throw, and the melee button, which swings the weapon out (never while a
// switch or an off-hand throw is under way). It starts with the weapon whose index the store keeps
// under "selectedWeapon".
class PlayerWeapons : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdateWeapons; }

  std::vector<engine::Handle<WeaponBehavior>> weaponOrder;

  engine::Handle<InputControl> input;
  engine::Handle<FPSPlayer> player;
  engine::Handle<FPSWalker> walker;
  engine::Handle<MouseLook> mouseLook;  // takes the recoil; its third-person flag hides the arms
  engine::Handle<CamAndWeapAnims> camAnims;
  engine::Handle<engine::Node> cameraObj;  // bullets leave from its position along its forward
  engine::Handle<ShotEffects> effects;

  float holsterTime = 0.35f;         // seconds to put the old weapon away
  float offhandThrowDelay = 0.25f;   // seconds from the button to the grenade leaving the hand
  float offhandRecoverTime = 0.45f;  // seconds after the release before the gun is back

  // State the camera and the heads-up display read.
  int firstWeapon = 0;     // index the set started with
  int currentWeapon = -1;  // index of the weapon out, -1 for none
  int grenadeWeapon = -1;  // index of the weapon named "Grenade", -1 for none
  bool switching = false;
  float switchTime = 0.0f;  // scaled seconds when the weapon now out was taken out
  bool offhandThrowActive = false;

  WeaponBehavior* CurrentWeapon() const;
  WeaponBehavior* WeaponByNumber(int number) const;  // 1-based; null when out of range
  WeaponBehavior* GrenadeWeapon() const;

  // Switches to the weapon with this 1-based number: the old weapon goes away, the new one
  // comes out. A weapon that is not carried, or the one already out, is ignored. Returns
  // whether a switch began.
  bool RequestSwitch(int number);
  // The same as a routine that ends once the new weapon is out (start it on any component).
  engine::Routine SelectWeapon(int number);
  // Holds the starting weapon again: the store's "selectedWeapon", marked carried (after a
  // respawn). Also what Start does.
  void Reinitialize();
  // Whether the weapon out may be aimed now.
  bool CanAim() const;
  // Throws a grenade without putting the gun away; false when none is left, one is flying or
  // the gun is being swung.
  bool ThrowOffhandGrenade();

  // Shot plumbing for the weapons.
  void AddRecoil(float degrees);

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void ReadWeaponButtons();
  void FinishSwitch();
  void TickCurrentWeapon();
  void ShowViewModels();
  int NextCarried(int step) const;

  int pendingWeapon_ = -1;
  float switchStart_ = 0.0f;
  float offhandStart_ = 0.0f;
  bool offhandReleased_ = false;
  bool grenadeWasHeld_ = false;
};

}  // namespace kit
