#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/menu/NavigationPair.h"
#include "game/menu/UIScreenType.h"
#include "kit/UpdateOrder.h"

namespace game {

// One full-screen menu page. It fades its group's opacity toward shown or hidden, takes touches
// only while shown or fading in, and wires its own navigation buttons and back button to the
// manager when it is created.
class UIScreen : public engine::Component {
 public:
  bool visibility = true;  // the direction of the current or last fade
  bool isFading = false;
  float targetAlpha = 0.0f;      // [0, 1]
  float currentVelocity = 0.0f;  // opacity per second, carried between frames
  float timeToFade = 0.15f;      // smoothing time, scaled seconds
  std::function<void()> _postFadeAction;
  engine::Handle<engine::CanvasGroup> canvasGroup;
  UIScreenType screenID = UIScreenType::MainMenu;
  std::vector<NavigationPair> ButtonToScreenList;
  engine::Handle<engine::Button> backButton;
  engine::EventList<> OnShow;
  engine::EventList<> OnHide;

  bool isVisible() const { return visibility; }
  // Starts a fade in that direction; keeps the touch blocking and the post-fade action.
  void SetIsVisible(bool visible);

  void Show(std::function<void()> action = {});
  void Hide(std::function<void()> action = {});
  void ToggleInteractivity(bool interactive);
  void BindButtonsToScreens();
  void FadeAnimation();

  static bool IsApproximately(float a, float b, float tolerance);

  int UpdateOrder() const override { return kit::kUpdateHud; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void StartFade(bool show, std::function<void()> action);
};

}  // namespace game
