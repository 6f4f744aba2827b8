/*
 * Runs each particle preset of the kit in a world of its own system and checks three things:
 * particles appear, they fly roughly along the emission cone, and the effect stops or goes on as
 * its kind requires. A table pairs the presets with the expected ending, and one loop takes every
 * row through the same steps.
 */
#include <utility>

#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/render/ParticleSystem.h"
#include "kit/effects/ParticlePresets.h"

namespace {

using engine::ParticleSettings;
using engine::ParticleSystem;

class ParticlePresetsTest : public testing_support::WorldTest {
 protected:
  // Takes the settings by value and moves them into the component, so the table keeps its own copy
  // for the cone check.
  ParticleSystem& AddSystem(ParticleSettings settings) {
    engine::World::BuildScope scope(world);
    return world.CreateNode("Effect").AddComponent<ParticleSystem>(std::move(settings));
  }
};

TEST_F(ParticlePresetsTest, PresetsOfOneShotEffectsEndByThemselvesAndGlowsKeepGoing) {
  const struct {
    const char* name;
    ParticleSettings settings;
    // True for bursts that must be over after the wait below, false for the glow that must still
    // be alive.
    bool endsByItself;
  } presets[] = {
      {"muzzle flash", kit::MuzzleFlashParticles(), true},
      {"muzzle smoke", kit::MuzzleSmokeParticles(), true},
      {"sparks", kit::SparkParticles(), true},
      {"dust", kit::DustParticles(), true},
      {"chips", kit::ChipParticles(), true},
      {"splinters", kit::SplinterParticles(), true},
      {"dirt", kit::DirtParticles(), true},
      {"sand", kit::SandParticles(), true},
      {"snow", kit::SnowParticles(), true},
      {"blood", kit::BloodPuffParticles(), true},
      {"blood spray", kit::BloodSprayParticles(), true},
      {"explosion", kit::ExplosionParticles(), true},
      {"blast smoke", kit::BlastSmokeParticles(), true},
      {"blast sparks", kit::BlastSparkParticles(), true},
      {"blast debris", kit::BlastDebrisParticles(), true},
      {"blast dust", kit::BlastDustParticles(), true},
      {"pickup glow", kit::PickupGlowParticles(), false},
  };
  for (const auto& preset : presets) {
    SCOPED_TRACE(preset.name);
    ParticleSystem& system = AddSystem(preset.settings);
    // Bursts come at once, a steady glow within a few frames.
    for (int frame = 0; frame < 30 && system.particles().empty(); ++frame) {
      // Waits at most 30 frames, half a second, and stops at the first particle.
      StepFrames(1);
    }
    ASSERT_FALSE(system.particles().empty());
    // Within the cone about the emission axis.
    for (const ParticleSystem::Particle& particle : system.particles()) {
      // A particle almost at rest has no meaningful direction to measure.
      if (glm::length(particle.velocity) > 1e-3f) {
        EXPECT_LE(engine::Angle(particle.velocity, preset.settings.coneAxis),
                  preset.settings.coneAngle + 25.0f);  // gravity and drag bend the path
      }
    }
    // Three more seconds, by which time a one-shot effect must have no life left.
    StepFrames(180);
    EXPECT_EQ(system.IsAlive(), !preset.endsByItself);
  }
}

}  // namespace
