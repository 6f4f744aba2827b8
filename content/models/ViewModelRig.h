#pragma once

#include <functional>

#include "engine/math/Vector.h"

namespace engine {
class Node;
class World;
}  // namespace engine

namespace content {

// The first-person view model: a pair of arms holding a weapon in front of the camera.
//
//   ViewModel (Animator; at the hold, looking along +Z)
//     WeaponPivot        bone the clips sway, kick, lower and tilt, about the grip
//       Weapon           the weapon's own model: origin at the grip, barrel along +Z
//       RightArm         sleeve and glove on the grip
//       LeftArm          bone: sleeve and glove where the weapon's hold puts the left hand;
//                        reaches for the magazine
//
// The clips key both bones as offsets from their rest at the origin of their parents, so one
// controller moves every weapon whatever its hold.
inline constexpr const char* kViewModelPivotPath = "WeaponPivot";
inline constexpr const char* kViewModelWeaponPath = "WeaponPivot/Weapon";
inline constexpr const char* kViewModelLeftArmPath = "WeaponPivot/LeftArm";

// Where one weapon is held. Shooters put the weapon low on the right, the grip about a third
// of the way in from the screen's right edge and near its bottom, and far enough out that the
// weapon fills only a modest part of the view: with the camera's 65 degree vertical view, a
// grip 0.4 m out, 0.17 m right and 0.17 m down lands at about 70 % across and 85 % down a
// 16:9 screen. The barrel stays parallel to the view, so perspective runs it toward the
// crosshair.
//
// Aiming brings the weapon's "Sight" child (the rear sight, or the scope's eyepiece) onto the
// line of the eye, sightDistance in front of it: a rifle's rear sight sits a hand's breadth
// from the eye, a pistol's at the end of straight arms.
struct ViewModelHold {
  engine::Vector3 grip{0.17f, -0.17f, 0.40f};      // camera space, metres
  engine::Vector3 leftHand{0.0f, -0.065f, 0.22f};  // the left glove's centre, weapon space
  float sightDistance = 0.25f;                     // metres from the eye, aiming
};
inline constexpr const char* kViewModelSightName = "Sight";

struct ViewModelLook {
  engine::Vector3 sleeve{0.30f, 0.34f, 0.24f};  // sRGB [0, 1]
  engine::Vector3 glove{0.12f, 0.11f, 0.10f};
};

// Builds the weapon's meshes (and a "Muzzle" child, if it has one) below the Weapon node.
using ViewModelWeaponBuilder = std::function<void(engine::World&, engine::Node& weapon)>;

// The view model with the view-model controller, below parent (the camera). buildWeapon may
// be empty: then the arms hold the standard rifle.
engine::Node& BuildViewModel(engine::World& world, const ViewModelLook& look, engine::Node* parent,
                             const ViewModelWeaponBuilder& buildWeapon,
                             const ViewModelHold& hold = {});

}  // namespace content
