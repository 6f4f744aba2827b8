/*
 * Saves the time scale and pointer state in the initialisers, before the body overwrites them, and
 * writes them back on destruction. A game slowed to time scale 0.5 goes to 0 under the advert and
 * returns to 0.5, not to 1.
 */
#include "engine/ads/FullScreenTakeover.h"

#include <utility>

#include "engine/core/World.h"

namespace engine {

FullScreenTakeover::FullScreenTakeover(World& world, Input::Capture receiver)
    : world_(world),
      timeScale_(world.clock().timeScale()),
      cursorLockMode_(Input::Of(world).cursorLockMode()),
      cursorVisible_(Input::Of(world).cursorVisible()) {
  world_.clock().SetTimeScale(0.0);
  Input& input = Input::Of(world_);
  input.SetCapture(std::move(receiver));
  input.SetCursorLockMode(CursorLockMode::None);
  input.SetCursorVisible(true);
}

FullScreenTakeover::~FullScreenTakeover() {
  world_.clock().SetTimeScale(timeScale_);
  Input& input = Input::Of(world_);
  input.ReleaseCapture();
  input.SetCursorLockMode(cursorLockMode_);
  input.SetCursorVisible(cursorVisible_);
}

}  // namespace engine
