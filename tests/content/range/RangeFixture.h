#pragma once

#include <vector>

#include "support/TempFolder.h"
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "content/range/PracticeTarget.h"
#include "content/range/RangeScene.h"
#include "content/range/RangeScore.h"
#include "engine/audio/AudioBackend.h"
#include "engine/storage/KeyValueStore.h"
#include "kit/input/InputControl.h"

namespace testing_support {

// The range built headless with a store in a fresh folder and the null audio back end; the
// player's input reads only its on-screen controls, which the tests leave alone.
class RangeTest : public WorldTest {
 protected:
  void SetUp() override {
    auto opened = engine::KeyValueStore::Open(folder / "store.db");
    ASSERT_TRUE(opened.Ok()) << opened.Error();
    world.services().Provide(std::move(opened.Value()));
    engine::AudioBackend::Install(world, std::make_unique<engine::NullAudioBackend>());
    testing_support::Built(world, [this] { content::BuildRangeScene(world); });
    if (auto* input = world.FindComponent<kit::InputControl>()) {
      input->readDevices = false;
    }
    // The player settles at the line and the first weapon comes out.
    StepFrames(60);
  }

  content::RangeScore& score() { return *world.FindComponent<content::RangeScore>(); }
  std::vector<content::PracticeTarget*> Targets() {
    return world.FindComponents<content::PracticeTarget>();
  }
  // The standing target straight down the range from the player, 10 m past the line.
  content::PracticeTarget& NearTarget() {
    for (content::PracticeTarget* target : Targets()) {
      const engine::Vector3 post = target->node().transform().position();
      if (target->node().name() == "Target" && post.x == 0.0f && post.z < 0.0f) {
        return *target;
      }
    }
    ADD_FAILURE() << "no target in the middle of the 10 m lane";
    return *Targets().front();
  }

  TempFolder folder;
};

}  // namespace testing_support
