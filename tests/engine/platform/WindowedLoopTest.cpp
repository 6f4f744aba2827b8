/*
 * Drives RunWindowed with an offscreen window and a component that records what each frame saw.
 * The fixture opens the window, empties SDL's event queue and adds the recorder to the world. Each
 * test then queues events, sets a stop condition or plans a stall, runs a bounded number of frames
 * and compares the recorder's notes or the returned count of frames. The frame limit also ends a
 * loop that misses its stop condition.
 */
#include <chrono>
#include <thread>
#include <vector>

#include "ScopedEnvironment.h"
#include "support/WorldFixture.h"
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowedLoop.h"

namespace engine {
namespace {

using testing_support::ScopedEnvironment;
using testing_support::WorldTest;

// Notes each frame's step and whether W went down in it.
class FrameRecorder : public Component {
 public:
  std::vector<double> steps;
  std::vector<bool> wentDown;
  bool toldToQuit = false;
  // Counted from one; zero stalls no frame, because steps already holds an entry when the two are
  // compared.
  int stallOnFrame = 0;

 protected:
  void Update() override {
    steps.push_back(world().clock().unscaledDeltaTime());
    wentDown.push_back(Input::Of(world()).GetKeyDown(KeyCode::W));
    if (static_cast<int>(steps.size()) == stallOnFrame) {
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
  }
  void OnApplicationQuit() override { toldToQuit = true; }
};

class WindowedLoopTest : public WorldTest {
 protected:
  void SetUp() override {
    Result<std::unique_ptr<Window>> created = Window::Create();
    ASSERT_TRUE(created) << created.Error();
    window = std::move(created.Value());
    // Drops events that opening the window queued, so a test starts with just those it pushes.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  // Declared before window, so the variable is restored after the window is destroyed.
  ScopedEnvironment driver{"SDL_VIDEODRIVER", "offscreen"};
  std::unique_ptr<Window> window;
  FrameRecorder& recorder = testing_support::AddAwake<FrameRecorder>(world.CreateNode("recorder"));
};

TEST_F(WindowedLoopTest, RunsTheGivenFramesThenTellsTheGameItQuits) {
  EXPECT_EQ(RunWindowed(world, *window, {.frames = 5}), 5u);
  EXPECT_EQ(recorder.steps.size(), 5u);
  EXPECT_TRUE(recorder.toldToQuit);
  EXPECT_EQ(Input::Of(world).screenSize(), Vector2(1280, 720)) << "positions are window pixels";
}

TEST_F(WindowedLoopTest, EventsQueuedBeforeAFrameAreSeenInThatFrame) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_W;
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  RunWindowed(world, *window, {.frames = 2});
  // No key-up was sent, so the false in the second frame shows that GetKeyDown reports the press
  // and not the held key.
  EXPECT_EQ(recorder.wentDown, (std::vector<bool>{true, false}));
}

TEST_F(WindowedLoopTest, TheCloseButtonEndsTheLoopBeforeTheNextFrame) {
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  ASSERT_EQ(SDL_PushEvent(&close), 1);
  EXPECT_EQ(RunWindowed(world, *window, {.frames = 100}), 0u);
  EXPECT_TRUE(recorder.toldToQuit);
}

TEST_F(WindowedLoopTest, StopsWhenTheGameAsksToQuitOrIsInterrupted) {
  world.RequestQuit();
  EXPECT_EQ(RunWindowed(world, *window, {.frames = 100}), 0u);

  // A fresh world, since the first one has already been asked to quit.
  World other;
  std::atomic<bool> interrupt = true;
  EXPECT_EQ(RunWindowed(other, *window, {.frames = 100}, &interrupt), 0u);
}

TEST_F(WindowedLoopTest, StepsByRealTimeButNeverMoreThanTheLimit) {
  recorder.stallOnFrame = 2;
  // Frame 2 stalls after noting its own step, so the delay shows in frame 3, index 2: at least
  // 0.15 s measured, cut to 0.1.
  RunWindowed(world, *window, {.frames = 4, .maxStepSeconds = 0.1});
  ASSERT_EQ(recorder.steps.size(), 4u);
  EXPECT_DOUBLE_EQ(recorder.steps[0], 1.0 / 60.0) << "the first frame has nothing to measure";
  EXPECT_GT(recorder.steps[1], 0.0);
  EXPECT_DOUBLE_EQ(recorder.steps[2], 0.1) << "the 150 ms stall is clamped";
}

TEST_F(WindowedLoopTest, AFixedStepIgnoresTheRealTime) {
  recorder.stallOnFrame = 2;
  RunWindowed(world, *window, {.frames = 4, .fixedStepSeconds = 1.0 / 60.0});
  EXPECT_EQ(recorder.steps, std::vector<double>(4, 1.0 / 60.0)) << "the stall changes nothing";
}

}  // namespace
}  // namespace engine
