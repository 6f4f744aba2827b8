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
//   ViewModel (Animator; at the camera, looking along +Z)
//     WeaponPivot        bone the clips sway, kick, lower and tilt
//       Weapon           the weapon's own model: origin at the grip, barrel along +Z
//       RightArm         sleeve and glove on the grip
//       LeftArm          bone: sleeve and glove on the fore-grip; reaches for the magazine
inline constexpr const char* kViewModelPivotPath = "WeaponPivot";
inline constexpr const char* kViewModelWeaponPath = "WeaponPivot/Weapon";
inline constexpr const char* kViewModelLeftArmPath = "WeaponPivot/LeftArm";

// Rest placements (metres): the pivot in camera space, low and to the right; the left hand
// on the fore-grip in the pivot's space.
inline constexpr engine::Vector3 kViewModelPivotRest{0.14f, -0.17f, 0.32f};
inline constexpr engine::Vector3 kViewModelLeftArmRest{0.0f, -0.035f, 0.22f};

struct ViewModelLook {
  engine::Vector3 sleeve{0.30f, 0.34f, 0.24f};  // sRGB [0, 1]
  engine::Vector3 glove{0.12f, 0.11f, 0.10f};
};

// Builds the weapon's meshes (and a "Muzzle" child, if it has one) below the Weapon node.
using ViewModelWeaponBuilder = std::function<void(engine::World&, engine::Node& weapon)>;

// The view model with the view-model controller, below parent (the camera). buildWeapon may
// be empty: then the arms hold the standard rifle.
engine::Node& BuildViewModel(engine::World& world, const ViewModelLook& look, engine::Node* parent,
                             const ViewModelWeaponBuilder& buildWeapon);

}  // namespace content
