#pragma once

#include "engine/ui/Sprite.h"
#include "game/state/GameConfiguration.h"
#include "game/state/StateFixture.h"

namespace menu_test {

// A world with the first-run values stored and the store object with its click sound.
class ScreenTest : public testing_support::StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    CreateStoreObject();
  }

  size_t Clicks() const { return audio->CountPlayed("ui_click"); }

  // Two pictures told apart by where they sit in their atlas.
  static engine::Sprite Picture(float atlasX) {
    engine::Sprite sprite;
    sprite.pixels = {atlasX, 0.0f, 8.0f, 8.0f};
    return sprite;
  }
};

}  // namespace menu_test
