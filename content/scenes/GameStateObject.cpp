#include "content/scenes/GameStateObject.h"

#include "content/sounds/SoundLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/state/GameConfiguration.h"

namespace content {

void AddGameStateObject(engine::World& world) {
  if (game::GameConfiguration::HasInstance()) {
    return;
  }
  engine::World::BuildScope scope(world);
  engine::Node& state = world.CreateNode("GameConfiguration");
  auto& click = world.CreateNode("ButtonSound", &state).AddComponent<engine::AudioSource>();
  click.clip = Sound("ui_click");
  click.volume = 0.8f;
  // The interface's own click: never muffled with the world (under water, say).
  click.bypassListenerEffects = true;
  state.AddComponent<game::GameConfiguration>();
}

}  // namespace content
