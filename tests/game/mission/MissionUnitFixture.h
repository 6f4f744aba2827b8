#pragma once

#include <memory>

#include "support/StoredWorldTest.h"
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/mission/GameController.h"
#include "game/state/GameConfiguration.h"

namespace mission_unit_test {

// A bare world with a store holding the first-run values and the null audio back end.
class MissionUnitTest : public testing_support::StoredWorldTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    UseNullAudio();
    game::GameConfiguration::SetDefaultValuesOnFirstRun();
  }

  // A controller on its own: awake, not started, with nothing of a scene round it.
  game::GameController& Controller() {
    return testing_support::AddAwake<game::GameController>(world.CreateNode("GameController"));
  }

  // A controller past its start step, which found no scene to set a level up in (and said so),
  // with that level cleared away for a test to lay out its own.
  game::GameController& StartedController() {
    game::GameController& controller = Controller();
    {
      const engine::LogCapture noPlayer;
      StepFrames(1);
    }
    controller.StopAllRoutines();
    controller.CancelAllScheduled();
    controller.list_EnemiesBehaviourWaves.clear();
    controller.lvl_EnemiesSpawnPoint.clear();
    controller.waveEnemyIndex = 0;
    return controller;
  }
};

}  // namespace mission_unit_test
