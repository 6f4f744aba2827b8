/*
 * Show and Dismiss only set a target and raise isSliding; Update then moves the panel a little
 * each frame until Slide reaches the target and lowers the flag. The velocity is kept between
 * frames, so a drawer reversed halfway turns round smoothly.
 */
#include "game/menu/UIDrawer.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "game/menu/UIManager.h"

namespace game {
namespace {

constexpr float kSlideTolerance = 0.01f;

}  // namespace

void UIDrawer::Awake() {
  drawerRect = GetComponent<engine::RectTransform>();
  BindButtonsToScreens();
}

void UIDrawer::Update() {
  if (isSliding) {
    Slide();
  }
}

void UIDrawer::Show() {
  if (engine::RectTransform* rect = drawerRect.Get()) {
    targetXPos = rect->size().x;
  }
  isSliding = true;
}

void UIDrawer::Dismiss() {
  targetXPos = 0.0f;
  isSliding = true;
}

void UIDrawer::BindButtonsToScreens() {
  // Drawer buttons make no sound of their own.
  for (const NavigationPair& pair : ButtonToScreenList) {
    engine::Button* button = pair.button.Get();
    if (button == nullptr) {
      continue;
    }
    // Copied so that the listener holds the screen itself and not a reference into the list.
    const UIScreenType target = pair.screen;
    button->onClick.AddListener(*this, [target] { UIManager::Instance()->GoToScreen(target); });
    button->onClick.AddListener(*this, [] { UIManager::Instance()->DismissDrawer(); });
  }
}

void UIDrawer::Slide() {
  engine::RectTransform* rect = drawerRect.Get();
  if (rect == nullptr) {
    return;
  }
  currentXPos = engine::SmoothDamp(rect->anchoredPosition.x, targetXPos, currentVelocity,
                                   timeToSlide, engine::Time::deltaTime());
  rect->anchoredPosition.x = currentXPos;
  // Smoothing only creeps toward its target, so the last stretch is snapped: at 299.995 with a
  // target of 300 the gap of 0.005 is under the tolerance, and the slide ends exactly on 300.
  if (IsApproximately(rect->anchoredPosition.x, targetXPos, kSlideTolerance)) {
    rect->anchoredPosition.x = targetXPos;
    isSliding = false;
  }
}

bool UIDrawer::IsApproximately(float a, float b, float tolerance) {
  return std::fabs(a - b) < tolerance;
}

}  // namespace game
