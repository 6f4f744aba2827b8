/*
 * Drives a particle system through a stepped test world and checks how many particles live, where
 * they are and how they look after a known number of frames. Each test fills in settings, attaches
 * a system through the fixture, steps frames of about a sixtieth of a second, then reads the live
 * particles back. The first step starts playback, so expected times count from there.
 */
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "engine/math/MathUtil.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace {

using engine::ParticleSettings;
using engine::ParticleSystem;

class ParticleSystemTest : public testing_support::WorldTest {
 protected:
  ParticleSystem& AddSystem(ParticleSettings settings) {
    return testing_support::AddAwake<ParticleSystem>(world.CreateNode("Effect"),
                                                     std::move(settings));
  }
};

TEST_F(ParticleSystemTest, EmitsBurstsOnTimeAndAtItsSteadyRate) {
  ParticleSettings settings;
  settings.emissionRate = 20.0f;
  settings.duration = 10.0f;
  // Outlives the whole run, so no particle dies and the live count equals the number emitted so
  // far.
  settings.lifetime = 100.0f;
  settings.bursts = {{0.0f, 5}, {0.5f, 3}};
  ParticleSystem& system = AddSystem(settings);
  StepFrames(1);  // starts playing: the burst at 0
  EXPECT_EQ(system.particles().size(), 5u);
  StepFrames(29);  // 0.48 s: not yet the second burst
  EXPECT_LT(system.particles().size(), 5u + 3u + 11u);
  StepFrames(1);
  StepFrames(30);  // one second in: both bursts and about 20 steady ones
  EXPECT_NEAR(static_cast<double>(system.particles().size()), 5 + 3 + 20, 1.0);
}

TEST_F(ParticleSystemTest, ParticlesDieOfOldAgeAndAOneShotSystemEnds) {
  ParticleSettings settings;
  settings.looping = false;
  // Shorter than the lifetime, so there is a stretch in which emission has finished but the four
  // burst particles still live: isPlaying() is already false while IsAlive() stays true until the
  // last one dies.
  settings.duration = 0.2f;
  settings.emissionRate = 0.0f;
  settings.bursts = {{0.0f, 4}};
  settings.lifetime = 0.5f;
  ParticleSystem& system = AddSystem(settings);
  StepFrames(1);
  EXPECT_EQ(system.particles().size(), 4u);
  StepFrames(28);  // just short of half a second of life
  EXPECT_EQ(system.particles().size(), 4u);
  EXPECT_FALSE(system.isPlaying());
  EXPECT_TRUE(system.IsAlive());
  StepFrames(2);
  EXPECT_TRUE(system.particles().empty());
  EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, PausedGameFreezesParticles) {
  ParticleSettings settings;
  settings.emissionRate = 30.0f;
  settings.speed = 2.0f;
  ParticleSystem& system = AddSystem(settings);
  StepFrames(10);
  const size_t count = system.particles().size();
  const engine::Vector3 where = system.particles().front().position;
  // With time stopped, the 30 steps below must change nothing. At normal speed they would cover
  // half a second, enough to emit about 15 more particles and move the first one.
  world.clock().SetTimeScale(0.0);
  StepFrames(30);
  EXPECT_EQ(system.particles().size(), count);
  EXPECT_EQ(system.particles().front().position, where);
}

TEST_F(ParticleSystemTest, MovesUnderGravityAndFadesAndGrowsOverItsLife) {
  ParticleSettings settings;
  settings.speed = 0.0f;
  settings.gravity = {0.0f, -10.0f, 0.0f};
  settings.lifetime = 2.0f;
  settings.startSize = 0.2f;
  settings.endSize = 1.0f;
  settings.startColour = {1, 1, 1, 1};
  settings.endColour = {1, 0, 0, 0};
  // No steady emission, so the particle from Emit(1) is the only one and front() is sure to be it.
  settings.emissionRate = 0.0f;
  ParticleSystem& system = AddSystem(settings);
  system.Emit(1);
  StepFrames(60);
  const ParticleSystem::Particle& particle = system.particles().front();
  // One second of fall from rest: about 5 m (stepwise integration lands a little past).
  EXPECT_NEAR(particle.position.y, -5.0f, 0.2f);
  // One second is half of the two-second life, so each value is midway: size 0.2 + 0.5 * (1.0 -
  // 0.2) = 0.6, and green and alpha fall from 1 to 0.5.
  EXPECT_NEAR(system.SizeOf(particle), 0.6f, 0.02f);
  EXPECT_NEAR(system.ColourOf(particle).y, 0.5f, 0.02f);
  EXPECT_NEAR(system.ColourOf(particle).w, 0.5f, 0.02f);
}

TEST_F(ParticleSystemTest, NeverHoldsMoreThanItsMaximum) {
  ParticleSettings settings;
  settings.maxParticles = 16;
  // Half a second at this rate asks for about 500 particles and none reaches its ten-second life,
  // so only the cap can hold the count at 16.
  settings.emissionRate = 1000.0f;
  settings.lifetime = 10.0f;
  ParticleSystem& system = AddSystem(settings);
  StepFrames(30);
  EXPECT_EQ(system.particles().size(), 16u);
}

}  // namespace

namespace {

TEST_F(ParticleSystemTest, ParticleDensityThinsBurstsSteadyEmissionAndTheLiveCap) {
  engine::Renderer::Of(world).settings().particleDensity = 0.25f;
  ParticleSettings settings;
  settings.emissionRate = 40.0f;
  settings.duration = 100.0f;
  settings.lifetime = 100.0f;
  settings.bursts = {{0.0f, 20}};
  settings.maxParticles = 70;
  ParticleSystem& system = AddSystem(settings);
  StepFrames(1);
  EXPECT_EQ(system.particles().size(), 5u) << "a quarter of the burst";
  StepFrames(60);  // a second of steady emission: a quarter of 40, one at a time
  EXPECT_NEAR(static_cast<double>(system.particles().size()), 5 + 10, 1.0);
  // Ten more seconds at 10 a second would pass 100 particles, so the thinned cap decides: 70 *
  // 0.25 = 17.5, rounded up to 18.
  StepFrames(600);
  EXPECT_EQ(system.particles().size(), 18u) << "a quarter of the cap, rounded up";
}

}  // namespace
