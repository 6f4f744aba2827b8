#include "content/scenes/SplashScene.h"

#include "content/ads/AdIntegrationNode.h"
#include "content/sounds/SoundLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/state/GameConfiguration.h"

namespace content {

void BuildSplashScene(engine::World& world) {
  engine::Node& camera = world.CreateNode("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<engine::AudioListener>();

  engine::Node& state = world.CreateNode("GameConfiguration");
  auto& click = world.CreateNode("ButtonSound", &state).AddComponent<engine::AudioSource>();
  click.clip = Sound("ui_click");
  click.volume = 0.8f;
  // The interface's own click: never muffled with the world (under water, say).
  click.bypassListenerEffects = true;
  state.AddComponent<game::GameConfiguration>();

  BuildAdIntegrationNode(world);
}

}  // namespace content
