#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/NavigationPair.h"
#include "kit/UpdateOrder.h"

namespace game {

// A side panel that slides in horizontally: closed at anchored x 0, open at its own width. Its
// buttons go to their screens and close the drawer behind them.
class UIDrawer : public engine::Component {
 public:
  engine::Handle<engine::RectTransform> drawerRect;
  bool isSliding = false;
  float targetXPos = 0.0f;       // canvas units
  float currentXPos = 0.0f;      // canvas units
  float currentVelocity = 0.0f;  // canvas units per second
  float timeToSlide = 0.15f;     // smoothing time, scaled seconds
  std::vector<NavigationPair> ButtonToScreenList;

  void Show();
  void Dismiss();
  void BindButtonsToScreens();

  static bool IsApproximately(float a, float b, float tolerance);

  int UpdateOrder() const override { return kit::kUpdateHud; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Slide();
};

}  // namespace game
