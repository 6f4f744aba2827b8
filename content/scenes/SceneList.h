#pragma once

namespace engine {
class SceneRegistry;
}

namespace content {

inline constexpr int kSplashSceneIndex = 0;

// Registers every scene of the game by index and name.
void RegisterScenes(engine::SceneRegistry& scenes);

}  // namespace content
