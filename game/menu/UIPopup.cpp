/*
 * Resolves the popup's children by path in Awake; after that Show and Dismiss only set a target
 * scale, toward which Update eases the popup frame by frame. One cycle runs Show, growth, Dismiss,
 * shrinkage and, at zero scale, ResetPopup, which undoes what Show hid and bound. Show therefore
 * counts on starting from a reset popup: it hides buttons but never brings one back.
 */
#include "game/menu/UIPopup.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"

namespace game {
namespace {

// Smoothing only creeps toward its target, so the last hundredth is cut off: a growing popup at
// 0.993 snaps to 1, a shrinking one at 0.007 to 0.
constexpr float kScaleTolerance = 0.01f;

engine::Text* LabelOn(engine::Button* button) {
  if (button == nullptr || button->node().ChildCount() == 0) {
    return nullptr;
  }
  return button->node().Child(0).GetComponentInChildren<engine::Text>(true);
}

void SetText(const engine::Handle<engine::Text>& label, const std::string& text) {
  if (engine::Text* shown = label.Get()) {
    shown->text = text;
  }
}

void SetActive(engine::Node* node, bool active) {
  if (node != nullptr) {
    node->SetActive(active);
  }
}

void AddClick(const engine::Handle<engine::Button>& button, const PopupButton& entry) {
  if (engine::Button* target = button.Get()) {
    // An entry without a callback gets a handler that does nothing, since invoking an empty
    // std::function throws.
    target->onClick.AddListener(entry.callback ? entry.callback : [] {});
  }
}

}  // namespace

void UIPopup::SetIsVisible(bool visible) {
  visibility = visible;
  isScaling = true;
  targetScale = visible ? 1.0f : 0.0f;
}

void UIPopup::Awake() {
  canvasGroup = GetComponent<engine::CanvasGroup>();
  auto textOf = [this](std::string_view path) -> engine::Text* {
    engine::Node* child = node().FindChild(path);
    return child != nullptr ? child->GetComponentInChildren<engine::Text>(true) : nullptr;
  };
  title = textOf("Title");
  description = textOf("Description");
  buttons = node().FindChild("Buttons");
  auto buttonOf = [this](std::string_view path) -> engine::Button* {
    engine::Node* child = node().FindChild(path);
    return child != nullptr ? child->GetComponent<engine::Button>() : nullptr;
  };
  button1 = buttonOf("Buttons/Button1");
  button2 = buttonOf("Buttons/Button2");
  button1Text = LabelOn(button1.Get());
  button2Text = LabelOn(button2.Get());
}

void UIPopup::Update() {
  if (isScaling) {
    ScaleAnimation();
  }
}

void UIPopup::Show(UIPopupType type, const std::string& titleText,
                   const std::string& descriptionText, const PopupButtonParams& buttonparams) {
  switch (type) {
    case UIPopupType::LoadingPopup:
      SetText(title, titleText);
      SetText(description, descriptionText);
      SetActive(buttons.Get(), false);
      break;
    case UIPopupType::TwoButtonPopup:
      SetText(title, titleText);
      SetText(description, descriptionText);
      // With fewer than two entries the labels and handlers are left untouched, rather than
      // reading past the vector's end.
      if (buttonparams.size() >= 2) {
        SetText(button1Text, buttonparams[0].label);
        SetText(button2Text, buttonparams[1].label);
        AddClick(button1, buttonparams[0]);
        AddClick(button2, buttonparams[1]);
      }
      break;
    case UIPopupType::OneButtonPopup:
      SetText(title, titleText);
      SetText(description, descriptionText);
      if (!buttonparams.empty()) {
        SetText(button1Text, buttonparams[0].label);
        AddClick(button1, buttonparams[0]);
      }
      if (engine::Button* second = button2.Get()) {
        second->node().SetActive(false);
      }
      break;
  }
  // Only the target changes, so a Show during a shrink turns the motion round from the scale
  // reached so far.
  isScaling = true;
  targetScale = 1.0f;
}

void UIPopup::Dismiss() {
  isScaling = true;
  targetScale = 0.0f;
}

// ScaleAnimation calls this only at zero scale, so the buttons come back out of sight, ready for
// the next Show.
void UIPopup::ResetPopup() {
  SetActive(buttons.Get(), true);
  for (const engine::Handle<engine::Button>& button : {button1, button2}) {
    if (engine::Button* target = button.Get()) {
      target->node().SetActive(true);
      target->onClick.RemoveAllListeners();  // the run-time ones; the scene's own stay
    }
  }
}

void UIPopup::ScaleAnimation() {
  engine::Transform& transform = node().transform();
  // One axis is enough to read, as all three are written with the same value below.
  const float current = transform.localScale().x;
  currentScale = engine::SmoothDamp(current, targetScale, currentVelocity, timeToScale,
                                    engine::Time::deltaTime());
  float shown = currentScale;
  const bool done = IsApproximately(currentScale, targetScale, kScaleTolerance);
  if (done) {
    shown = targetScale;
  }
  transform.SetLocalScale({shown, shown, shown});
  if (engine::CanvasGroup* group = canvasGroup.Get()) {
    group->alpha = shown;
  }
  if (!done) {
    return;
  }
  isScaling = false;
  // Exact comparison works because the functions here set this target to the literals 0 and 1, not
  // to a computed value.
  if (targetScale == 0.0f) {
    ResetPopup();
  }
}

bool UIPopup::IsApproximately(float a, float b, float tolerance) {
  return std::fabs(a - b) < tolerance;
}

}  // namespace game
