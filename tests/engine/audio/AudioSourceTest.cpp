/*
 * Checks what AudioSource asks of its back end, using NullAudioBackend, which makes no sound but
 * keeps a record of plays. The fixture puts the back end into the world before it adds a listener
 * and a source, and the tests then call the source and read the record. Durations are measured by
 * stepping the world, so no real time passes.
 */
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace {

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;
using engine::NullAudioBackend;

class AudioSourceTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    // The raw pointer is taken before the move because the world owns the back end from then on.
    // It has to be provided before the first sound, or the world would get a back end of its own,
    // as the last test shows.
    auto nullBackend = std::make_unique<NullAudioBackend>();
    backend = nullBackend.get();
    world.services().Provide<engine::AudioBackend>(std::move(nullBackend));
    listener = &testing_support::AddAwake<AudioListener>(world.CreateNode("Camera"));
    source = &testing_support::AddAwake<AudioSource>(world.CreateNode("Speaker"));
    // Half a second of silence at 8 kHz.
    source->clip = std::make_shared<AudioClip>("click", std::vector<float>(4000, 0.0f), 8000);
  }

  NullAudioBackend* backend = nullptr;
  AudioListener* listener = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayIsRecordedAndLastsTheClipsLength) {
  source->volume = 0.5f;
  source->Play();
  ASSERT_EQ(backend->played().size(), 1u);
  EXPECT_EQ(backend->played()[0].clip, "click");
  EXPECT_EQ(backend->played()[0].sourceNode, "Speaker");
  EXPECT_FLOAT_EQ(backend->played()[0].volume, 0.5f);
  EXPECT_TRUE(backend->played()[0].audible);
  // 4000 samples at 8 kHz last 0.5 s, which is 30 frames at 60 per second: the clip is still
  // playing after 29 and over after one more.
  StepFrames(29);
  EXPECT_TRUE(source->isPlaying());
  StepFrames(1);
  EXPECT_FALSE(source->isPlaying());
}

// A long headless run plays for hours: the record keeps the newest plays and stays bounded.
TEST_F(AudioSourceTest, TheRecordKeepsTheNewestPlaysWithinItsBound) {
  auto other = std::make_shared<AudioClip>("last", std::vector<float>(10, 0.0f), 8000);
  for (size_t play = 0; play < 3 * NullAudioBackend::kRecordLimit; ++play) {
    source->PlayOneShot(source->clip, 1.0f);
  }
  source->PlayOneShot(other, 1.0f);
  // The accepted range, from one to two limits, leaves open when the back end drops old plays, as
  // long as the newest one stays.
  EXPECT_LE(backend->played().size(), 2 * NullAudioBackend::kRecordLimit);
  EXPECT_GE(backend->played().size(), NullAudioBackend::kRecordLimit);
  EXPECT_EQ(backend->played().back().clip, "last");
}

TEST_F(AudioSourceTest, DisabledListenerMutesTheScene) {
  // A muted play is still recorded, with its own volume and marked as not audible, rather than
  // dropped or recorded at volume zero.
  listener->SetEnabled(false);
  source->PlayOneShot(source->clip, 0.25f);
  ASSERT_EQ(backend->played().size(), 1u);
  EXPECT_FALSE(backend->played()[0].audible);
  EXPECT_TRUE(backend->played()[0].oneShot);
  EXPECT_FLOAT_EQ(backend->played()[0].volume, 0.25f);
}

TEST_F(AudioSourceTest, InactiveOrClipLessSourcePlaysNothing) {
  source->node().SetActive(false);
  source->Play();
  // The node is made active again so that the second Play can be refused only for its missing
  // clip.
  source->node().SetActive(true);
  source->clip.reset();
  source->Play();
  EXPECT_TRUE(backend->played().empty());
}

TEST(AudioBackendTest, ANullBackEndIsInstalledWhenNoneWasProvided) {
  engine::World world;
  auto& source = testing_support::AddAwake<AudioSource>(world.CreateNode("s"));
  source.clip = std::make_shared<AudioClip>("beep", std::vector<float>(10, 0.0f), 8000);
  source.Play();
  // The pointer form of dynamic_cast gives null for any other back end, so the next line fails
  // cleanly.
  auto* backend = dynamic_cast<NullAudioBackend*>(&engine::AudioBackend::Of(world));
  ASSERT_NE(backend, nullptr);
  EXPECT_EQ(backend->CountPlayed("beep"), 1u);
}

}  // namespace
