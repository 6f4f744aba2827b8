#pragma once

#include "engine/math/Vector.h"
#include "engine/render/ParticleSystem.h"

namespace kit {

// Ready-made looks for the kit's effects. Each is a starting point: callers change the
// colours, sizes or counts to suit. The one-shot presets do not loop and end by themselves
// (ParticleSystem::IsAlive turns false), so their nodes can be destroyed then.

// A bright, very short star of light at a barrel's end, along the node's forward.
engine::ParticleSettings MuzzleFlashParticles();
// One streak of light along the node's forward at `speed` (metres per second); it does not
// play by itself: the shot that it follows emits it and sets its lifetime to the shot's length.
engine::ParticleSettings TracerParticles(float speed);
// Hot specks flying off a hit on metal or stone, falling under gravity.
engine::ParticleSettings SparkParticles();
// A slow grey-brown puff kicked up by a bullet in dirt or concrete.
engine::ParticleSettings DustParticles();
// Wood chips: a few brown flecks thrown out of the hole that drop quickly.
engine::ParticleSettings SplinterParticles();
// A small dark-red cloud where a character is hit.
engine::ParticleSettings BloodPuffParticles();
// A fireball with smoke and sparks from a grenade, about four metres across.
engine::ParticleSettings ExplosionParticles();
// A soft pulsing glow rising round a pickup, looping for as long as the pickup lies there.
engine::ParticleSettings PickupGlowParticles(engine::Vector4 colour = {0.4f, 0.9f, 1.0f, 1.0f});

}  // namespace kit
