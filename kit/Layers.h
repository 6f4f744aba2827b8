#pragma once

#include "engine/physics/LayerMask.h"

namespace kit {

// Physics layers the kit and the scenes agree on.
inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kPlayerLayer = 11;     // the player's capsule
inline constexpr int kDeadBodyLayer = 12;   // bodies of the fallen: rays pass through
inline constexpr int kNpcLayer = 13;        // every collider of a computer-controlled fighter
inline constexpr int kPickupLayer = 14;     // loot triggers
inline constexpr int kViewModelLayer = 15;  // the first-person weapon, never hit

// What the player's bullets can hit: everything solid but the player and the loot.
inline const engine::LayerMask kPlayerBulletMask =
    engine::kAllLayers & ~(engine::LayerBit(kIgnoreRaycastLayer) | engine::LayerBit(kPlayerLayer) |
                           engine::LayerBit(kDeadBodyLayer) | engine::LayerBit(kPickupLayer) |
                           engine::LayerBit(kViewModelLayer));
// What NPC bullets can hit: the same, but the player too.
inline const engine::LayerMask kNpcBulletMask = kPlayerBulletMask | engine::LayerBit(kPlayerLayer);

}  // namespace kit
