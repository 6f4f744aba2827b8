/*
 * A scheduled call starts the asynchronous load and keeps its handle, which Update then polls each
 * frame to fill the bar.
 */
#include "game/menu/InitialScene.h"

#include "engine/core/World.h"

namespace game {

void InitialScene::Start() {
  Schedule("LoadMainMenu", kMainMenuDelaySeconds, [this] { LoadMainMenu(); });
}

void InitialScene::LoadMainMenu() {
  asy = world().LoadSceneAsync(kMainMenuSceneIndex);
}

void InitialScene::Update() {
  if (!asy) {
    return;
  }
  if (engine::Image* bar = img_Filler.Get()) {
    bar->fillAmount = asy->progress();
  }
}

}  // namespace game
