#include "content/scenes/SceneList.h"

#include "content/scenes/SplashScene.h"
#include "engine/core/Scenes.h"

namespace content {

void RegisterScenes(engine::SceneRegistry& scenes) {
  scenes.Register(kSplashSceneIndex, "Splash", BuildSplashScene);
}

}  // namespace content
