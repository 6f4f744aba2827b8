#pragma once

namespace engine {
struct RaycastHit;
}

namespace kit {

// What a bullet or a swing met, for the sound, the particles and the mark of the hit.
enum class ImpactSurface { Hard, Metal, Wood, Flesh, Dirt, Sand, Snow };
inline constexpr int kImpactSurfaceCount = 7;

// Flesh for the colliders of characters (an NPC's hit zones and capsule, the player's body);
// otherwise what the collider says it is made of ("metal", "wood", "dirt" or "grass", "sand",
// "snow"), and hard (stone, concrete and anything unsaid) for the rest, including things that
// take damage but do not bleed.
ImpactSurface SurfaceOf(const engine::RaycastHit& hit);

}  // namespace kit
