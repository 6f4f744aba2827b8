/*
 * Checks the sound that OpenALAudioBackend really mixes, by rendering it into memory and measuring
 * it. Listen steps the world and then renders the same length of sound, so game time and sound
 * time advance together. Measure turns the samples into loudness per side, while SoundingTicks and
 * DominantHz derive duration and pitch from them. Most tests change a source or the listener, let
 * one tick pass for the gain to settle, and compare loudness.
 */
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenALAudioBackend.h"
#include "engine/math/Rotation.h"

namespace {

using engine::AudioClip;
using engine::AudioClipRef;
using engine::AudioListener;
using engine::AudioRolloff;
using engine::AudioSource;
using engine::OpenALAudioBackend;
using engine::Vector3;

constexpr int kRate = 24000;  // Hz: 400 frames per tick
// The division must come out whole: a rate that is not a multiple of 60 would render slightly less
// sound than the world's time at each tick.
constexpr int kFramesPerTick = kRate / 60;
constexpr float kSilence = 1e-4f;  // RMS

AudioClipRef Tone(const char* name, double seconds, double hz = 440.0, float amplitude = 0.5f) {
  // At the tests' lengths and pitches a tone holds whole cycles, such as 880 for 2 s at 440 Hz, so
  // a looping clip joins its own start without a jump.
  std::vector<float> samples(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / kRate));
  }
  return std::make_shared<AudioClip>(name, std::move(samples), kRate);
}

struct Loudness {
  float left = 0.0f;  // RMS
  float right = 0.0f;
  // Gives the louder side, not a sum, so a result below kSilence means that both sides are silent.
  float Both() const { return std::max(left, right); }
};

Loudness Measure(const std::vector<float>& stereo) {
  double left = 0.0;
  double right = 0.0;
  // Samples alternate left and right, so 800 floats are 400 frames. At least one frame is needed,
  // since zero frames would divide 0 by 0 and give NaN. A sine of amplitude 0.5 at full gain
  // measures 0.5 / sqrt(2), about 0.354.
  const size_t frames = stereo.size() / 2;
  for (size_t frame = 0; frame < frames; ++frame) {
    left += stereo[2 * frame] * stereo[2 * frame];
    right += stereo[2 * frame + 1] * stereo[2 * frame + 1];
  }
  return {static_cast<float>(std::sqrt(left / frames)),
          static_cast<float>(std::sqrt(right / frames))};
}

// The world renders through an OpenAL loopback device: each tick of the world
// mixes exactly one tick of sound, so what the player would hear is checked
// sample by sample, without a sound card.
class OpenALLoopbackTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    auto opened = OpenALAudioBackend::OpenLoopback(kRate);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a null
    // back end.
    ASSERT_TRUE(opened) << opened.Error();
    // The world owns the installed back end; this pointer only borrows it, with its concrete type,
    // to reach Render and bufferCount.
    backend = static_cast<OpenALAudioBackend*>(
        &engine::AudioBackend::Install(world, std::move(opened.Value())));
    listener = &testing_support::AddAwake<AudioListener>(world.CreateNode("Camera"));
    source = MakeSource("Speaker", {0, 0, 0});
  }

  AudioSource* MakeSource(const char* name, Vector3 position) {
    auto& made = testing_support::AddAwake<AudioSource>(world.CreateNode(name));
    made.node().transform().SetPosition(position);
    // These defaults suit the tests of place and distance: a fully spatial tone that fades out
    // linearly by 20 m. Tests that are not about place set spatialBlend to 0.
    made.clip = Tone("tone", 2.0);
    made.spatialBlend = 1.0f;
    made.rolloff = AudioRolloff::Linear;
    made.maxDistance = 20.0f;
    return &made;
  }

  // Steps the world `ticks` times and returns the interleaved stereo it made.
  std::vector<float> Listen(int ticks) {
    std::vector<float> heard;
    for (int i = 0; i < ticks; ++i) {
      // The step comes first so that changes made by the test reach the back end before the tick
      // is mixed.
      StepFrames(1);
      const std::vector<float> tick = backend->Render(kFramesPerTick);
      heard.insert(heard.end(), tick.begin(), tick.end());
    }
    return heard;
  }

  // OpenAL fades a change of gain over one mix so that it does not click: the
  // first tick after a change is left out.
  Loudness ListenToLoudness(int ticks = 6) {
    // The tick has to be rendered even though its sound is thrown away, because the fade advances
    // only as sound is mixed. A default call therefore uses up seven ticks of the clip and
    // measures six, or 0.1 s.
    Listen(1);
    return Measure(Listen(ticks));
  }

  OpenALAudioBackend* backend = nullptr;
  AudioListener* listener = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(OpenALLoopbackTest, PanningFollowsTheListenersPlaceAndTurn) {
  struct Case {
    const char* label;
    Vector3 listenerPosition;
    float listenerYaw;  // degrees
    Vector3 sourcePosition;
    bool louderOnTheRight;
  };
  // At yaw 0, +z is ahead and +x is on the right; a yaw of 90 faces +x, which puts +z on the left.
  // In the last case the source is at 7 - 10 = -3 from the listener, so it is on the left although
  // its own x is positive.
  const Case cases[] = {
      {"on the right", {0, 0, 0}, 0, {3, 0, 0}, true},
      {"on the left", {0, 0, 0}, 0, {-3, 0, 0}, false},
      {"ahead of a listener turned right is on its left", {0, 0, 0}, 90, {0, 0, 3}, false},
      {"behind a listener turned right is on its right", {0, 0, 0}, 90, {0, 0, -3}, true},
      {"a listener that walked past it", {10, 0, 0}, 0, {7, 0, 0}, false},
  };
  source->loop = true;
  for (const Case& c : cases) {
    listener->node().transform().SetPosition(c.listenerPosition);
    listener->node().transform().SetRotation(engine::Euler(0, c.listenerYaw, 0));
    source->node().transform().SetPosition(c.sourcePosition);
    source->Play();
    const Loudness heard = ListenToLoudness();
    // Near is the side expected to be louder, so swapped channels fail both checks.
    const float near = c.louderOnTheRight ? heard.right : heard.left;
    const float far = c.louderOnTheRight ? heard.left : heard.right;
    EXPECT_GT(near, 0.05f) << c.label;
    EXPECT_GT(near, 3.0f * far) << c.label;
  }
}

TEST_F(OpenALLoopbackTest, FlatSourceIsCentredAndFullWhereverItIs) {
  source->Play();
  const Loudness beside = ListenToLoudness();
  source->spatialBlend = 0.0f;
  // 500 m is far beyond the 20 m at which the linear curve is silent, so only a source that
  // ignores distance can still be heard.
  source->node().transform().SetPosition({500, 0, 0});
  source->Play();
  const Loudness flat = ListenToLoudness();
  EXPECT_NEAR(flat.left, flat.right, 1e-4f);
  EXPECT_GT(flat.left, 0.1f) << "a flat source knows no distance";
  EXPECT_NEAR(beside.left, flat.left, 0.01f) << "a 3D source on the listener is flat too";
}

TEST_F(OpenALLoopbackTest, DistanceRollsOffByTheSourcesCurve) {
  struct Case {
    AudioRolloff rolloff;
    float distance;  // metres ahead; min 1, max 20
    bool audible;
  };
  // Held at 1/20, the logarithmic tone still has an RMS of roughly 0.35 / 20, or 0.018, which is
  // far above kSilence.
  const Case cases[] = {
      {AudioRolloff::Linear, 10.0f, true},
      {AudioRolloff::Linear, 20.5f, false},
      {AudioRolloff::Linear, 80.0f, false},
      {AudioRolloff::Logarithmic, 80.0f, true},  // held at 1/20 past the maximum
  };
  source->loop = true;
  for (const Case& c : cases) {
    source->rolloff = c.rolloff;
    source->node().transform().SetPosition({0, 0, c.distance});
    source->Play();
    EXPECT_EQ(ListenToLoudness().Both() > kSilence, c.audible)
        << (c.rolloff == AudioRolloff::Linear ? "linear" : "logarithmic") << " at " << c.distance;
  }
}

TEST_F(OpenALLoopbackTest, VolumeScalesAndMuteSilences) {
  source->spatialBlend = 0.0f;
  source->loop = true;
  source->Play();
  const float full = ListenToLoudness().Both();
  // There is no new Play here, so the change has to reach the voice that is already sounding.
  source->volume = 0.5f;
  EXPECT_NEAR(ListenToLoudness().Both(), full / 2, full * 0.02f) << "changes apply while playing";
  source->mute = true;
  EXPECT_LT(ListenToLoudness().Both(), kSilence);
}

TEST_F(OpenALLoopbackTest, DisabledListenerSilencesTheScene) {
  source->loop = true;
  source->node().transform().SetPosition({1, 0, 2});
  source->Play();
  EXPECT_GT(ListenToLoudness().Both(), 0.05f);

  listener->SetEnabled(false);
  EXPECT_LT(ListenToLoudness().Both(), kSilence);
  source->PlayOneShot(Tone("shot", 0.5));
  EXPECT_LT(ListenToLoudness().Both(), kSilence) << "sounds started while muted stay muted";

  // Nothing calls Play again after this, so the sound heard next comes from voices that kept
  // running while muted.
  listener->SetEnabled(true);
  EXPECT_GT(ListenToLoudness().Both(), 0.05f) << "the looping clip carried on unheard";
}

// In the background nothing sounds, not even a sound started meanwhile, and a clip that was
// playing goes on from where it was when the application comes back.
TEST_F(OpenALLoopbackTest, TheBackgroundHoldsEverySoundAndTheForegroundGoesOn) {
  source->spatialBlend = 0.0f;
  // The clip lasts 30 ticks, and the first measurement uses four of them. The background then
  // lasts 68 ticks, far more than the 26 left, so a clip that ran on while paused would be over by
  // the time the application returns.
  source->clip = Tone("short", 0.5);
  source->Play();
  EXPECT_GT(ListenToLoudness(3).Both(), 0.05f);

  world.SetApplicationPaused(true);
  EXPECT_LT(ListenToLoudness(60).Both(), kSilence) << "a second in the background";
  source->PlayOneShot(Tone("shot", 0.3));
  EXPECT_LT(ListenToLoudness().Both(), kSilence) << "sounds started meanwhile wait too";

  world.SetApplicationPaused(false);
  EXPECT_GT(ListenToLoudness(3).Both(), 0.05f)
      << "the half-second clip was four ticks in, so it still had most of itself to play";
}

TEST_F(OpenALLoopbackTest, ListenersLowPassCutsHighTonesAndLetsGoWhenOpenedAgain) {
  struct Case {
    const char* label;
    double hz;
    engine::AudioLowPass lowPass;
    bool bypass;     // the source bypasses listener effects
    float minRatio;  // muffled RMS over open RMS
    float maxRatio;
  };
  // The same filter has to cut 7000 Hz and pass 200 Hz. The bypassing source gets an overall gain
  // of 0.8 as well, so a filter applied by mistake would show up even apart from its effect on
  // high tones.
  const Case cases[] = {
      {"a high tone is cut", 7000.0, {.gain = 1.0f, .gainHF = 0.1f}, false, 0.0f, 0.2f},
      {"a low tone passes", 200.0, {.gain = 1.0f, .gainHF = 0.1f}, false, 0.93f, 1.01f},
      {"the overall gain scales it", 200.0, {.gain = 0.5f, .gainHF = 1.0f}, false, 0.47f, 0.51f},
      {"a bypassing source is untouched",
       7000.0,
       {.gain = 0.8f, .gainHF = 0.1f},
       true,
       0.99f,
       1.01f},
  };
  source->spatialBlend = 0.0f;
  // Both ways of starting a sound are covered, since a filter could reach one and miss the other.
  for (const bool oneShot : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.label) + (oneShot ? ", one-shot" : ", looping"));
      source->bypassListenerEffects = c.bypass;
      source->clip = Tone("tone", 2.0, c.hz);
      source->loop = !oneShot;
      const auto start = [&] {
        // Stop also ends earlier one-shots; without it they would go on sounding under the new one
        // and spoil its loudness.
        source->Stop();
        oneShot ? source->PlayOneShot(source->clip) : source->Play();
      };
      // The previous case ends with its filter still set, so the listener is opened before the
      // reference loudness is taken.
      listener->lowPass = {};
      start();
      const float open = ListenToLoudness().Both();
      // The ratios below divide by this value, so a silent reference ends the test here.
      ASSERT_GT(open, 0.1f);

      // Muffled while it plays, opened again, then started while muffled.
      listener->lowPass = c.lowPass;
      const float muffled = ListenToLoudness().Both();
      listener->lowPass = {};
      const float reopened = ListenToLoudness().Both();
      // The filter is set before the start this time, so the new voice has to pick it up from the
      // beginning rather than from a later change.
      listener->lowPass = c.lowPass;
      start();
      const float startedMuffled = ListenToLoudness().Both();

      EXPECT_GE(muffled / open, c.minRatio);
      EXPECT_LE(muffled / open, c.maxRatio);
      EXPECT_NEAR(reopened, open, open * 0.01f) << "no filter is left on the voice";
      EXPECT_NEAR(startedMuffled, muffled, open * 0.01f);
    }
  }
}

// Sounding time of a clip: ticks until the output falls silent.
int SoundingTicks(const std::vector<float>& heard) {
  // Searches from the end, so that the zero crossings inside a tone do not count as its end. The
  // variable frame is one more than the index, which lets the unsigned loop stop at 0 without
  // wrapping. The division rounds down: a last loud frame at count 12000 gives 30 ticks, one at
  // 11999 gives 29, hence the tolerance of one tick in the test below.
  for (size_t frame = heard.size() / 2; frame > 0; --frame) {
    if (std::abs(heard[2 * frame - 2]) + std::abs(heard[2 * frame - 1]) > 1e-3f) {
      return static_cast<int>(frame) / kFramesPerTick;
    }
  }
  return 0;
}

TEST_F(OpenALLoopbackTest, PitchTwoHalvesTheClipsDuration) {
  source->spatialBlend = 0.0f;
  source->clip = Tone("half-second", 0.5);
  source->Play();
  // 60 ticks are twice the clip's length, so the first play is over before the second begins. At
  // pitch 2 the 0.5 s clip lasts 0.25 s, or 15 ticks.
  const int normal = SoundingTicks(Listen(60));
  source->pitch = 2.0f;
  source->Play();
  const int doubled = SoundingTicks(Listen(60));
  EXPECT_NEAR(normal, 30, 1);
  EXPECT_NEAR(doubled, 15, 1);
}

// Frequency of the left channel from its rising zero crossings.
double DominantHz(const std::vector<float>& heard) {
  int crossings = 0;
  for (size_t frame = 1; frame < heard.size() / 2; ++frame) {
    // Compares the left samples of two neighbouring frames and counts a step from below zero to
    // zero or above, which happens once per cycle.
    crossings += heard[2 * frame - 2] < 0.0f && heard[2 * frame] >= 0.0f ? 1 : 0;
  }
  // Crossings per frame times frames per second. The 25 ticks kept by the Doppler test are 10000
  // frames, so one crossing is worth 2.4 Hz and 183 of them give 439.2 Hz.
  return crossings * static_cast<double>(kRate) / (heard.size() / 2);
}

TEST_F(OpenALLoopbackTest, ApproachingSourceRisesInPitchByItsDopplerLevel) {
  source->loop = true;
  // The source travels from z = 100 to z = 80, where the linear curve from MakeSource would leave
  // nothing to count.
  source->maxDistance = 200.0f;
  source->rolloff = AudioRolloff::Logarithmic;
  const auto approach = [this](float dopplerLevel) {
    source->dopplerLevel = dopplerLevel;
    source->node().transform().SetPosition({1, 0, 100});
    source->Play();
    std::vector<float> heard;
    for (int tick = 0; tick < 30; ++tick) {
      // The source moves a little before each tick, 0.67 m at a time, because its speed has to
      // show as a change of place between ticks. The second run also starts with a jump from 80
      // back to 100, which the skipped ticks keep out of the count.
      source->node().transform().Translate({0, 0, -40.0f / 60});  // 40 m/s towards the ears
      const std::vector<float> sound = Listen(1);
      if (tick >= 5) {  // once the velocity is known
        heard.insert(heard.end(), sound.begin(), sound.end());
      }
    }
    return DominantHz(heard);
  };
  EXPECT_NEAR(approach(0.0f), 440.0, 5.0);
  // The classic formula for a source approaching a still listener, with sound at 343.3 m/s: 440 *
  // 343.3 / 303.3 is about 498 Hz, well clear of the unshifted tone.
  EXPECT_NEAR(approach(1.0f), 440.0 * 343.3 / (343.3 - 40.0), 8.0);
}

TEST_F(OpenALLoopbackTest, StopEndsTheClipAndItsOneShots) {
  source->loop = true;
  source->Play();
  // The shot lasts 90 ticks and the clip loops, so neither can end by itself within the 14 ticks
  // measured; only Stop explains the silence.
  source->PlayOneShot(Tone("shot", 1.5, 660.0));
  EXPECT_GT(ListenToLoudness().Both(), 0.05f);
  source->Stop();
  EXPECT_LT(ListenToLoudness().Both(), kSilence);
}

TEST_F(OpenALLoopbackTest, OneShotsLayerAndTheOldestGivesWayWhenThePoolIsFull) {
  // Fill every pooled voice with silence, then one more audible shot must still sound.
  const AudioClipRef hush =
      std::make_shared<AudioClip>("hush", std::vector<float>(kRate, 0.0f), kRate);
  // Each hush lasts 60 ticks, so the whole pool is still busy when the tone arrives and through
  // its measurement. The tone can be heard only by taking over a voice.
  for (int i = 0; i < OpenALAudioBackend::kOneShotVoices; ++i) {
    source->PlayOneShot(hush);
  }
  source->PlayOneShot(Tone("shot", 0.5));
  EXPECT_GT(ListenToLoudness().Both(), 0.05f);
}

TEST_F(OpenALLoopbackTest, ClipsUploadOnceAndGoWhenNoOneHoldsThem) {
  AudioClipRef shared = Tone("shared", 0.2);
  AudioSource* other = MakeSource("Other", {0, 0, 1});
  // The tones that MakeSource gave the two sources are replaced before any Play, so the shared
  // clip is the only one the back end is asked to sound.
  source->clip = shared;
  other->clip = shared;
  source->Play();
  other->Play();
  other->PlayOneShot(shared);
  EXPECT_EQ(backend->bufferCount(), 1u);

  // The clip is held by the two sources and by the local reference, and all three have to let go.
  // The pointers source and other must not be used after this.
  world.Destroy(source->node());
  world.Destroy(other->node());
  shared.reset();
  // The buffer is expected to go within two ticks of the last reference, not at the moment it is
  // dropped.
  Listen(2);
  EXPECT_EQ(backend->bufferCount(), 0u);
}

}  // namespace
