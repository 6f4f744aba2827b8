#pragma once

#include <memory>
#include <utility>

#include "support/TempFolder.h"
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "engine/audio/AudioBackend.h"
#include "engine/storage/KeyValueStore.h"

namespace testing_support {

// A world that keeps what it stores in a fresh store of the test's own folder, as the game
// does in its data folder. Set-ups call ASSERT_NO_FATAL_FAILURE(OpenStore()), and
// UseNullAudio() where the scene plays sounds.
class StoredWorldTest : public WorldTest {
 protected:
  // Opens the store (again, after a test closed it) and provides it to the world.
  void OpenStore() {
    auto opened = engine::KeyValueStore::Open(folder / "store.db");
    ASSERT_TRUE(opened.Ok()) << opened.Error();
    store = &world.services().Provide(std::move(opened.Value()));
  }

  void UseNullAudio() {
    engine::AudioBackend::Install(world, std::make_unique<engine::NullAudioBackend>());
  }

  TempFolder folder;
  engine::KeyValueStore* store = nullptr;
};

}  // namespace testing_support
