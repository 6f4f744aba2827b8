/*
 * Fills the scene registry, tying each index and name to the function that builds the scene. The
 * gameplay scenes are added by their own function, between the menu and the showcases.
 */
#include "content/scenes/SceneList.h"

#include "content/ads/AdShowcaseScene.h"
#include "content/menu/MainMenuScene.h"
#include "content/mission/GameplayScene.h"
#include "content/range/RangeScene.h"
#include "content/scenes/NpcYardScene.h"
#include "content/scenes/SplashScene.h"
#include "content/scenes/TestYardScene.h"
#include "content/ui/UiGalleryScene.h"
#include "engine/core/Scenes.h"

namespace content {

void RegisterScenes(engine::SceneRegistry& scenes) {
  scenes.Register(kSplashSceneIndex, "Splash", BuildSplashScene);
  // Unlike the other scenes registered directly here, the main menu also hands over its load steps
  // and a build weight.
  scenes.Register(kMainMenuSceneIndex, "main-menu", BuildMainMenuScene, MainMenuLoadSteps,
                  kMainMenuBuildWeight);
  RegisterGameplayScenes(scenes);
  // Showcases and test grounds, loaded with --scene.
  scenes.Register(kTestYardSceneIndex, "test-yard", BuildTestYardScene);
  scenes.Register(kRangeSceneIndex, "range", BuildRangeScene);
  scenes.Register(kUiGallerySceneIndex, "ui-gallery", BuildUiGalleryScene);
  scenes.Register(kAdShowcaseSceneIndex, "ads", BuildAdShowcaseScene);
  scenes.Register(kNpcYardSceneIndex, "npc-yard", BuildNpcYardScene);
}

}  // namespace content
