#include <memory>

#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "content/sounds/SoundLibrary.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"

namespace {

using SoundLibraryTest = testing_support::WorldTest;

// Short of memory, the library lets go of the clips no one holds and keeps the ones a source
// has; asked again, it decodes the dropped clip afresh.
TEST_F(SoundLibraryTest, LowMemoryDropsOnlyTheClipsNoOneHolds) {
  const engine::AudioClipRef held = content::Sound("gun_pistol");
  std::weak_ptr<const engine::AudioClip> unheld = content::Sound("weapon_empty");
  ASSERT_TRUE(held);
  ASSERT_FALSE(unheld.expired()) << "the library keeps what it decoded";

  world.ReportLowMemory();
  EXPECT_TRUE(unheld.expired());
  EXPECT_EQ(content::Sound("gun_pistol"), held);
  const engine::AudioClipRef again = content::Sound("weapon_empty");
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->samples().empty());
}

}  // namespace
