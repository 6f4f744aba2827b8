/*
 * Pins the arithmetic that turns a source, a listener and spatial settings into the position,
 * velocity and gain of a voice. PlaceVoice is checked for axis conversion, blending and Doppler,
 * and DistanceGain on its own for the roll-off curves. Everything here is a pure calculation on
 * values, so no audio device or world is set up and the tests share nothing but the constant
 * settings.
 */
#include <gtest/gtest.h>

#include "engine/audio/internal/VoicePlacement.h"
#include "engine/math/Rotation.h"

namespace {

using engine::AudioRolloff;
using engine::DistanceGain;
using engine::ListenerPose;
using engine::PlaceVoice;
using engine::SpatialSettings;
using engine::Vector3;

// Fully positional settings; tests that need another blend, curve or Doppler level change a copy.
constexpr SpatialSettings k3D{.spatialBlend = 1.0f, .minDistance = 1.0f, .maxDistance = 100.0f};

// Compares by component with a small tolerance, since rotating and normalising leave rounding
// errors; the label tells which table row failed.
void ExpectNear(Vector3 actual, Vector3 expected, const char* label) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << label;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << label;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << label;
}

// OpenAL's listener space is right-handed, looking down -Z; ours is left-handed
// with +Z forward. A sign slip here swaps front and back for every sound.
TEST(VoicePlacementTest, DirectionIsInOpenALListenerSpace) {
  struct Case {
    const char* label;
    Vector3 listenerEuler;  // degrees
    Vector3 listenerPosition;
    Vector3 source;
    Vector3 expected;
  };
  // Sources stand 4 m from the listener, yet the expected vectors have length 1: position carries
  // direction alone, and distance shows up in the gain. With a yaw of 90 degrees the listener
  // faces world +X, so a source at +Z lies to its left, at -X.
  const Case cases[] = {
      {"right", {0, 0, 0}, {0, 0, 0}, {4, 0, 0}, {1, 0, 0}},
      {"ahead", {0, 0, 0}, {0, 0, 0}, {0, 0, 4}, {0, 0, -1}},
      {"behind", {0, 0, 0}, {0, 0, 0}, {0, 0, -4}, {0, 0, 1}},
      {"above", {0, 0, 0}, {0, 0, 0}, {0, 4, 0}, {0, 1, 0}},
      {"turned right, world ahead is on the left", {0, 90, 0}, {0, 0, 0}, {0, 0, 4}, {-1, 0, 0}},
      {"moved past the source", {0, 0, 0}, {10, 0, 0}, {6, 0, 0}, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    const ListenerPose listener{c.listenerPosition, engine::Euler(c.listenerEuler)};
    ExpectNear(PlaceVoice(k3D, c.source, {}, listener).position, c.expected, c.label);
  }
}

TEST(VoicePlacementTest, DistanceGainFollowsTheRolloffCurve) {
  struct Case {
    AudioRolloff rolloff;
    float distance, minDistance, maxDistance;  // metres
    float expected;
  };
  // Logarithmic gain is minimum over distance, with the distance held between the two limits: 1/2
  // = 0.5 at 2 m, and 1/10 = 0.1 at 40 m. Linear gain is (maximum - distance) / (maximum -
  // minimum): (11 - 6) / (11 - 1) = 0.5 at 6 m.
  const Case cases[] = {
      {AudioRolloff::Logarithmic, 0.5f, 1, 10, 1.0f},  // inside the minimum distance
      {AudioRolloff::Logarithmic, 2, 1, 10, 0.5f},
      {AudioRolloff::Logarithmic, 40, 1, 10, 0.1f},  // held at min/max beyond the maximum
      {AudioRolloff::Linear, 6, 1, 11, 0.5f},
      {AudioRolloff::Linear, 11, 1, 11, 0.0f},
      {AudioRolloff::Linear, 30, 1, 11, 0.0f},
      {AudioRolloff::Linear, 6, 5, 5, 0.0f},  // no range to fade over
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(DistanceGain(c.rolloff, c.distance, c.minDistance, c.maxDistance), c.expected,
                1e-5f)
        << (c.rolloff == AudioRolloff::Linear ? "linear" : "logarithmic") << " at " << c.distance;
  }
}

TEST(VoicePlacementTest, SpatialBlendMixesFlatAndPositionalSound) {
  const Vector3 farRight{50, 0, 0};  // linear roll-off to 100 m: half the gain
  SpatialSettings settings = k3D;
  settings.rolloff = AudioRolloff::Linear;
  // A minimum of zero keeps the sum simple: (100 - 50) / 100 = 0.5.
  settings.minDistance = 0.0f;

  settings.spatialBlend = 0.0f;
  const auto flat = PlaceVoice(settings, farRight, {0, 0, -30}, {});
  EXPECT_FLOAT_EQ(flat.gain, 1.0f);
  ExpectNear(flat.position, {0, 0, 0}, "a flat voice sits on the listener");
  ExpectNear(flat.velocity, {0, 0, 0}, "a flat voice has no Doppler");

  settings.spatialBlend = 0.5f;
  const auto half = PlaceVoice(settings, farRight, {}, {});
  // Half way between the flat gain of 1 and the positional gain of 0.5.
  EXPECT_FLOAT_EQ(half.gain, 0.75f);
  // Ahead is (0, 0, -1) and the source's direction is (1, 0, 0); their midpoint (0.5, 0, -0.5),
  // scaled to length 1, gives 0.70711 on both axes.
  ExpectNear(half.position, {0.70711f, 0, -0.70711f}, "half way between ahead and the source");
}

TEST(VoicePlacementTest, DopplerSeesRelativeMotionScaledByItsLevel) {
  SpatialSettings settings = k3D;
  const Vector3 source{0, 0, 10};
  const ListenerPose still{};
  // The third field is the listener's velocity, here equal to the source's in the second check, so
  // the difference is zero.
  const ListenerPose alongside{{}, engine::kQuaternionIdentity, {0, 0, 5}};

  ExpectNear(PlaceVoice(settings, source, {0, 0, -5}, still).velocity, {0, 0, 5},
             "approaching along our +Z is OpenAL's +Z towards the listener");
  ExpectNear(PlaceVoice(settings, source, {0, 0, 5}, alongside).velocity, {0, 0, 0},
             "moving together, no shift");
  // The same approaching source as in the first check, so the zero can come from the level alone.
  settings.dopplerLevel = 0.0f;
  ExpectNear(PlaceVoice(settings, source, {0, 0, -5}, still).velocity, {0, 0, 0}, "level 0");
}

}  // namespace
