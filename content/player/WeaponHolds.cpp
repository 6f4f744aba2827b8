#include "content/player/WeaponHolds.h"

namespace content {

// With the camera's 65 degree vertical view on a 16:9 screen, a point x metres right and y
// down at z metres out lands at 0.5 + 0.44 x / z across and 0.5 + 0.77 y / z down: the grips
// sit a little right of the middle and near the bottom, so that the near end of the weapon,
// which perspective spreads the most, still ends left of the buttons.
ViewModelHold WeaponHold(kit::WeaponClass weaponClass) {
  switch (weaponClass) {
    case kit::WeaponClass::Pistol:
      // Held out on straighter arms, the left hand cupped under the right.
      return {.grip = {0.090f, -0.170f, 0.44f},
              .sightDistance = 0.36f,
              .hipAngles = {0.0f, -6.0f, 0.0f}};
    case kit::WeaponClass::Rifle:
      return {.grip = {0.090f, -0.190f, 0.44f},
              .sightDistance = 0.32f,
              .hipAngles = {0.0f, -6.0f, 0.0f}};
    case kit::WeaponClass::Shotgun:
      return {.grip = {0.090f, -0.190f, 0.44f},
              .sightDistance = 0.30f,
              .hipAngles = {0.0f, -6.0f, 0.0f}};
    case kit::WeaponClass::Smg:
      return {.grip = {0.085f, -0.190f, 0.44f},
              .sightDistance = 0.28f,
              .hipAngles = {0.0f, -6.0f, 0.0f}};
    case kit::WeaponClass::Sniper:
      return {.grip = {0.085f, -0.190f, 0.46f},
              .sightDistance = 0.08f,
              .hipAngles = {0.0f, -6.0f, 0.0f}};
    case kit::WeaponClass::Grenade:
      return {.grip = {0.070f, -0.160f, 0.36f}, .hipAngles = {0.0f, -6.0f, 0.0f}};
  }
  return {};
}

}  // namespace content
