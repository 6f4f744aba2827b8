#include "content/player/WeaponHolds.h"

namespace content {
namespace {

struct ClassHold {
  kit::WeaponClass weaponClass;
  ViewModelHold hold;
};

// With the camera's 65 degree vertical view on a 16:9 screen, a point x metres right and y
// down at z metres out lands at 0.5 + 0.44 x / z across and 0.5 + 0.77 y / z down: the grips
// sit a little right of the middle and low, each weapon turned 6 degrees in, so that its near
// end, which perspective spreads the most, leaves the screen between the buttons. The pistol
// is held out on straighter arms, the left hand cupped under the right; a scope's eyepiece
// comes close to the eye.
// clang-format off
constexpr ClassHold kHolds[] = {
    {kit::WeaponClass::Pistol,  {.grip = {0.090f, -0.170f, 0.44f}, .sightDistance = 0.36f, .hipAngles = {0.0f, -6.0f, 0.0f}}},
    {kit::WeaponClass::Rifle,   {.grip = {0.090f, -0.190f, 0.44f}, .sightDistance = 0.32f, .hipAngles = {0.0f, -6.0f, 0.0f}}},
    {kit::WeaponClass::Shotgun, {.grip = {0.090f, -0.190f, 0.44f}, .sightDistance = 0.30f, .hipAngles = {0.0f, -6.0f, 0.0f}}},
    {kit::WeaponClass::Smg,     {.grip = {0.085f, -0.190f, 0.44f}, .sightDistance = 0.28f, .hipAngles = {0.0f, -6.0f, 0.0f}}},
    {kit::WeaponClass::Sniper,  {.grip = {0.085f, -0.190f, 0.46f}, .sightDistance = 0.08f, .hipAngles = {0.0f, -6.0f, 0.0f}}},
    {kit::WeaponClass::Grenade, {.grip = {0.070f, -0.160f, 0.36f}, .sightDistance = 0.25f, .hipAngles = {0.0f, -6.0f, 0.0f}}},
};
// clang-format on

}  // namespace

ViewModelHold WeaponHold(kit::WeaponClass weaponClass) {
  for (const ClassHold& entry : kHolds) {
    if (entry.weaponClass == weaponClass) {
      return entry.hold;
    }
  }
  return {};
}

}  // namespace content
