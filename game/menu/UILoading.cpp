/*
 * Init schedules LoadScene, and the load it leaves in asy is what Update polls for the bar; until
 * then the bar keeps its scene value.
 */
#include "game/menu/UILoading.h"

#include <string>

#include "engine/core/World.h"
#include "game/mission/Adverts.h"
#include "game/state/GameConfiguration.h"

namespace game {

void UILoading::Init() {
  Schedule("LoadScene", kLoadDelaySeconds, [this] { LoadScene(); });
  if (AdvertService* adverts = Adverts::Instance()) {
    adverts->ShowInterstitial();
  }
}

void UILoading::LoadScene() {
  const int environment =
      GameConfiguration::GetGameIntegerGameValue(GameConfiguration::gameEnvironmentKey);
  // A stored 2 asks for the scene "Gameplay 2", so every number that can be stored needs a scene
  // named this way.
  asy = world().LoadSceneAsync("Gameplay " + std::to_string(environment));
}

void UILoading::Update() {
  if (!asy) {
    return;
  }
  if (engine::Image* bar = img_Filler.Get()) {
    bar->fillAmount = asy->progress();
  }
}

}  // namespace game
