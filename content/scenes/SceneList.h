#pragma once

namespace engine {
class SceneRegistry;
}

namespace content {

inline constexpr int kSplashSceneIndex = 0;
inline constexpr int kMainMenuSceneIndex = 1;
// Scenes of the game proper take the low indices; showcases sit far above them.
inline constexpr int kTestYardSceneIndex = 100;
inline constexpr int kRangeSceneIndex = 101;
inline constexpr int kUiGallerySceneIndex = 102;
inline constexpr int kAdShowcaseSceneIndex = 103;
inline constexpr int kNpcYardSceneIndex = 104;

// Registers every scene of the game by index and name.
void RegisterScenes(engine::SceneRegistry& scenes);

}  // namespace content
