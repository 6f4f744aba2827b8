#pragma once

#include "content/models/HandModels.h"
#include "engine/math/Vector.h"

namespace engine {
class Node;
class World;
}  // namespace engine

namespace content {

struct WeaponModel;

// The first-person view model: a pair of arms holding a weapon in front of the camera.
//
//   ViewModel (Animator; at the hold, looking along +Z)
//     WeaponPivot        bone the clips sway, kick, lower and tilt, about the grip
//       Weapon           the weapon's own model: origin at the grip, barrel along +Z
//       RightArm         sleeve and glove on the grip
//       LeftArm          bone: sleeve and glove where the weapon's model puts the left hand;
//                        reaches for the magazine
//
// The clips key both bones as offsets from their rest at the origin of their parents, so one
// controller moves every weapon whatever its hold.
inline constexpr const char* kViewModelPivotPath = "WeaponPivot";
inline constexpr const char* kViewModelWeaponPath = "WeaponPivot/Weapon";
inline constexpr const char* kViewModelLeftArmPath = "WeaponPivot/LeftArm";

// Where one weapon is held, in the camera's space. The barrel stays parallel to the view, so
// perspective runs it toward the crosshair.
//
// Aiming brings the weapon's "Sight" child (the rear sight, or the scope's eyepiece) onto the
// line of the eye, sightDistance in front of it: a rifle's rear sight sits a hand's breadth
// from the eye, a pistol's at the end of straight arms.
//
// At the hip a weapon may be turned a little (hipAngles, Euler degrees about the grip): in
// toward the crosshair it shows its near side, as a weapon held low does.
struct ViewModelHold {
  engine::Vector3 grip{0.09f, -0.19f, 0.36f};  // metres: the weapon's origin
  float sightDistance = 0.25f;                 // metres from the eye, aiming
  engine::Vector3 hipAngles{0.0f};
};
inline constexpr const char* kViewModelSightName = "Sight";

// The view model with the view-model controller, below parent (the camera): the weapon's
// model, its "Muzzle" and "Sight" children, and gloved hands on its grips with sleeves running
// back out of the bottom of the view. The arms' meshes are built once per weapon and look.
engine::Node& BuildViewModel(engine::World& world, const HandLook& look, engine::Node* parent,
                             const WeaponModel& weapon, const ViewModelHold& hold = {});

}  // namespace content
