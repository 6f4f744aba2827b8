#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/menu/UIPopupType.h"
#include "kit/UpdateOrder.h"

namespace game {

// The menus' one modal popup: a title, a text and zero, one or two buttons whose labels and
// actions the caller gives. It grows in from nothing and shrinks away, its opacity always equal
// to its scale. A press only runs that button's callback; closing is the caller's
// (UIManager::DismissPopup). The handlers a Show adds stay until a shrink completes.
class UIPopup : public engine::Component {
 public:
  bool visibility = true;
  bool isScaling = false;
  float targetScale = 0.0f;
  float currentScale = 0.0f;
  float currentVelocity = 0.0f;  // scale per second, carried between frames
  float timeToScale = 0.15f;     // smoothing time, scaled seconds
  engine::Handle<engine::CanvasGroup> canvasGroup;
  engine::Handle<engine::Text> title;
  engine::Handle<engine::Text> description;
  engine::Handle<engine::Text> button1Text;
  engine::Handle<engine::Text> button2Text;
  engine::Handle<engine::Button> button1;
  engine::Handle<engine::Button> button2;
  engine::Handle<engine::Node> buttons;

  bool isVisible() const { return visibility; }
  void SetIsVisible(bool visible);

  void Show(UIPopupType type, const std::string& titleText, const std::string& descriptionText,
            const PopupButtonParams& buttonparams);
  void Dismiss();
  void ResetPopup();
  void ScaleAnimation();

  static bool IsApproximately(float a, float b, float tolerance);

  int UpdateOrder() const override { return kit::kUpdateHud; }

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace game
