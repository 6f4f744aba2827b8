#pragma once

#include "engine/render/ParticleSystem.h"

namespace engine {

// Ready-made looks for the shooter's effects. Each is a starting point: callers change the
// colours, sizes or counts to suit. The one-shot presets do not loop and end by themselves
// (ParticleSystem::IsAlive turns false), so their nodes can be destroyed then.

// A bright, very short star of light at a barrel's end, along the node's forward.
ParticleSettings MuzzleFlashParticles();
// Hot specks flying off a hit on metal or stone, falling under gravity.
ParticleSettings SparkParticles();
// A slow grey-brown puff kicked up by a bullet in dirt or concrete.
ParticleSettings DustParticles();
// A small dark-red cloud where a character is hit.
ParticleSettings BloodPuffParticles();
// A fireball with smoke and sparks from a grenade, about four metres across.
ParticleSettings ExplosionParticles();
// A soft pulsing glow rising round a pickup, looping for as long as the pickup lies there.
ParticleSettings PickupGlowParticles(Vector4 colour = {0.4f, 0.9f, 1.0f, 1.0f});

}  // namespace engine
