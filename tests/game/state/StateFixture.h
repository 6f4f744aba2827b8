#pragma once

#include "support/StoredWorldTest.h"
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "engine/audio/AudioBackend.h"
#include "engine/storage/KeyValueStore.h"
#include "game/state/GameConfiguration.h"

namespace testing_support {

// A world with a store in a fresh folder and a recording audio back end. The
// game state in memory belongs to the world, so each test starts with none.
class StateTest : public StoredWorldTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    auto backend = std::make_unique<engine::NullAudioBackend>();
    audio = backend.get();
    world.services().Provide<engine::AudioBackend>(std::move(backend));
  }

  // The store object as a scene would hold it: a node with the component and
  // a first child carrying the button-click source.
  game::GameConfiguration& CreateStoreObject() {
    engine::World::BuildScope scope(world);
    engine::Node& node = world.CreateNode("GameConfiguration");
    auto& click = world.CreateNode("ButtonSound", &node).AddComponent<engine::AudioSource>();
    click.clip =
        std::make_shared<engine::AudioClip>("ui_click", std::vector<float>(80, 0.0f), 8000);
    return node.AddComponent<game::GameConfiguration>();
  }

  engine::NullAudioBackend* audio = nullptr;
};

}  // namespace testing_support
