#include "game/menu/UIScreen.h"

#include <cmath>
#include <utility>

#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "game/menu/UIManager.h"
#include "game/state/GameConfiguration.h"

namespace game {
namespace {

// A fade ends, exactly on its target, once within this much of it.
constexpr float kFadeTolerance = 0.01f;

}  // namespace

void UIScreen::SetIsVisible(bool visible) {
  visibility = visible;
  isFading = true;
  targetAlpha = visible ? 1.0f : 0.0f;
}

void UIScreen::Awake() {
  canvasGroup = GetComponent<engine::CanvasGroup>();
  BindButtonsToScreens();
}

void UIScreen::Update() {
  if (isFading) {
    FadeAnimation();
  }
}

void UIScreen::Show(std::function<void()> action) {
  StartFade(true, std::move(action));
}

void UIScreen::Hide(std::function<void()> action) {
  StartFade(false, std::move(action));
}

void UIScreen::StartFade(bool show, std::function<void()> action) {
  SetIsVisible(show);
  // A screen fading out takes no more touches; one fading in takes them from its first frame.
  ToggleInteractivity(show);
  _postFadeAction = std::move(action);
  (show ? OnShow : OnHide).Invoke();
}

void UIScreen::ToggleInteractivity(bool interactive) {
  if (engine::CanvasGroup* group = canvasGroup.Get()) {
    group->blocksRaycasts = interactive;
  }
}

void UIScreen::BindButtonsToScreens() {
  // Each pair's target is taken now, one handler per pair, beside the scene's own handlers.
  for (const NavigationPair& pair : ButtonToScreenList) {
    if (engine::Button* button = pair.button.Get()) {
      const UIScreenType target = pair.screen;
      button->onClick.AddListener(*this, [target] {
        UIManager::Instance()->GoToScreen(target);
        GameConfiguration::PlayButtonSound();
      });
    }
  }
  if (engine::Button* back = backButton.Get()) {
    back->onClick.AddListener(*this, [] {
      UIManager::Instance()->GoBack();
      GameConfiguration::PlayButtonSound();
    });
  }
}

void UIScreen::FadeAnimation() {
  engine::CanvasGroup* group = canvasGroup.Get();
  if (group == nullptr) {
    return;
  }
  group->alpha = engine::SmoothDamp(group->alpha, targetAlpha, currentVelocity, timeToFade,
                                    engine::Time::deltaTime());
  if (!IsApproximately(group->alpha, targetAlpha, kFadeTolerance)) {
    return;
  }
  group->alpha = targetAlpha;
  isFading = false;
  // Kept after it runs: the next Show or Hide replaces it.
  if (_postFadeAction) {
    const std::function<void()> action = _postFadeAction;
    action();
  }
}

bool UIScreen::IsApproximately(float a, float b, float tolerance) {
  return std::fabs(a - b) < tolerance;
}

}  // namespace game
