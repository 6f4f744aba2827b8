#pragma once

#include "content/models/ViewModelRig.h"
#include "kit/weapons/WeaponConfig.h"

namespace content {

// A view-model weapon for each kind, in the Weapon node's space (origin at the grip, barrel
// along +Z), with a "Muzzle" child where shots leave and, on guns, a "Sight" child on the line
// of its sights: a pistol, two rifles told apart by their furniture, a pump shotgun, a
// compact SMG, a scoped rifle and a grenade in the hand. `variant` tells weapons of one kind
// apart (0 for the first).
ViewModelWeaponBuilder WeaponModelBuilder(kit::WeaponClass weaponClass, int variant);

// How each kind is held in front of the camera.
ViewModelHold WeaponHold(kit::WeaponClass weaponClass);

}  // namespace content
