#pragma once

#include "content/models/ViewModelRig.h"
#include "engine/math/Vector.h"
#include "kit/weapons/WeaponConfig.h"

namespace content {

// How each kind of weapon is held in front of the camera.
ViewModelHold WeaponHold(kit::WeaponClass weaponClass);

// The part of the screen the weapon and the hands holding it keep to at the hip, as fractions
// of its width and height from the top-left corner: low, right of the middle, between the
// stick on the left and the buttons on the right, so no touch control is drawn over them.
struct ScreenRegion {
  engine::Vector2 min;
  engine::Vector2 max;
};
inline constexpr ScreenRegion kViewModelScreenRegion{{0.38f, 0.56f}, {0.76f, 1.0f}};

}  // namespace content
