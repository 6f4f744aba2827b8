#pragma once

#include "engine/math/Vector.h"
#include "engine/render/ParticleSystem.h"

namespace kit {

// Ready-made looks for the kit's effects. Each is a starting point: callers change the
// colours, sizes or counts to suit. The one-shot presets do not loop and end by themselves
// (ParticleSystem::IsAlive turns false), so their nodes can be destroyed then. Directions are
// about the node's forward: face it out of the barrel, or out of the surface that was hit.

// A bright, very short star of light at a barrel's end.
engine::ParticleSettings MuzzleFlashParticles();
// A wisp of grey smoke curling up from the barrel after the shot.
engine::ParticleSettings MuzzleSmokeParticles();
// One streak of light along the node's forward at `speed` (metres per second); it does not
// play by itself: the shot that it follows emits it and sets its lifetime to the shot's length.
engine::ParticleSettings TracerParticles(float speed);

// Hits, by what was hit.
// Hot sparks streaking off metal or stone, falling under gravity.
engine::ParticleSettings SparkParticles();
// A slow grey puff kicked up by a bullet in concrete or brick.
engine::ParticleSettings DustParticles();
// Chips of stone thrown out of the hole that drop quickly.
engine::ParticleSettings ChipParticles();
// Wood chips and splinters: a few brown flecks thrown out of the hole that drop quickly.
engine::ParticleSettings SplinterParticles();
// A spray of earth and bits of grass thrown up, with a brown puff.
engine::ParticleSettings DirtParticles();
// A plume of pale sand that hangs a moment and settles.
engine::ParticleSettings SandParticles();
// A burst of white powder.
engine::ParticleSettings SnowParticles();
// A small dark-red cloud where a character is hit.
engine::ParticleSettings BloodPuffParticles();
// Droplets flung out of the wound, falling fast.
engine::ParticleSettings BloodSprayParticles();

// A grenade's blast, its parts played together about the node (forward up).
// A fireball about four metres across that boils up and dies into smoke within a second.
engine::ParticleSettings ExplosionParticles();
// A column of dark smoke that rises and spreads for a few seconds after.
engine::ParticleSettings BlastSmokeParticles();
// Sparks and burning bits flung out in every direction.
engine::ParticleSettings BlastSparkParticles();
// Earth, stones and splinters thrown up and raining down.
engine::ParticleSettings BlastDebrisParticles();
// Dust thrown out round the blast, low over the ground.
engine::ParticleSettings BlastDustParticles();

// A soft pulsing glow rising round a pickup, looping for as long as the pickup lies there.
engine::ParticleSettings PickupGlowParticles(engine::Vector4 colour = {0.4f, 0.9f, 1.0f, 1.0f});

}  // namespace kit
