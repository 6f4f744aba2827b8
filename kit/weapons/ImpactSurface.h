#pragma once

namespace engine {
class Node;
}

namespace kit {

// What a bullet or a swing met, for the sound and the particles of the hit.
enum class ImpactSurface { Hard, Flesh };

// Flesh for the colliders of characters (an NPC's hit zones and capsule, the player's body),
// hard for everything else, including things that take damage but do not bleed.
ImpactSurface SurfaceOf(const engine::Node& node);

}  // namespace kit
