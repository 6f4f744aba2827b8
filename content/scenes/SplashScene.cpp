#include "content/scenes/SplashScene.h"

#include "content/scenes/GameStateObject.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/World.h"

namespace content {

void BuildSplashScene(engine::World& world) {
  engine::Node& camera = world.CreateNode("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<engine::AudioListener>();
  AddGameStateObject(world);
}

}  // namespace content
