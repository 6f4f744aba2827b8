#include "engine/input/InputScriptPlayer.h"

#include <memory>
#include <utility>

#include "engine/core/World.h"
#include "engine/input/Overloaded.h"

namespace engine {
namespace {

// From canvas pixels to window pixels.
InputEvent Scaled(InputEvent event, Vector2 scale) {
  std::visit(Overloaded{[scale](MouseMotionEvent& motion) {
                          motion.delta *= scale;
                          if (motion.position) {
                            *motion.position *= scale;
                          }
                        },
                        [scale](MouseButtonEvent& button) {
                          if (button.position) {
                            *button.position *= scale;
                          }
                        },
                        [scale](FingerEvent& finger) { finger.position *= scale; }, [](auto&) {}},
             event);
  return event;
}

}  // namespace

InputScriptPlayer::InputScriptPlayer(World& world, InputScript script)
    : world_(world),
      input_(Input::Of(world)),
      script_(std::move(script)),
      startSeconds_(world.clock().unscaledTime()),
      feederId_(input_.AddFeeder([this](Input& input) { FeedDue(input); })) {}

InputScriptPlayer::~InputScriptPlayer() {
  input_.RemoveFeeder(feederId_);
}

InputScriptPlayer& InputScriptPlayer::Play(World& world, InputScript script) {
  // The input state first, so it is torn down after the player that feeds it.
  Input::Of(world);
  world.services().Remove<InputScriptPlayer>();
  return world.services().Provide(std::make_unique<InputScriptPlayer>(world, std::move(script)));
}

void InputScriptPlayer::FeedDue(Input& input) {
  const double elapsed = world_.clock().unscaledTime() - startSeconds_;
  const Vector2 scale = input.screenSize() / kScriptCanvasSize;
  const std::vector<ScriptedEvent>& events = script_.events();
  // The slack lets a sum of frame steps reach a time it equals up to rounding.
  while (next_ < events.size() && events[next_].timeSeconds <= elapsed + kTimeEpsilon) {
    input.Feed(Scaled(events[next_].event, scale));
    ++next_;
  }
}

}  // namespace engine
