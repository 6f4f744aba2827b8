#include "content/ui/PadNavigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/ui/IconSet.h"
#include "content/ui/KeysInUse.h"
#include "content/ui/UiStyle.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace content {
namespace {

constexpr float kRimOutset = 6.0f;  // canvas units round the highlighted button
constexpr float kOffCentreWeight = 0.2f;

engine::Vector2 CentreOf(const engine::Selectable& selectable) {
  const auto* rect = selectable.node().GetComponent<engine::RectTransform>();
  return rect != nullptr ? rect->LocalToCanvas(rect->rect().center()) : engine::Vector2(0.0f);
}

engine::UiRect BoxOf(const engine::Selectable& selectable) {
  const auto* rect = selectable.node().GetComponent<engine::RectTransform>();
  return rect != nullptr ? rect->CanvasBounds() : engine::UiRect{};
}

// How far apart two boxes lie across `direction`: none while they overlap that way, so a wide
// slider right under a narrow switch is straight below it.
float Across(const engine::UiRect& a, const engine::UiRect& b, engine::Vector2 direction) {
  const bool vertical = direction.x == 0.0f;
  const float lowA = vertical ? a.x : a.y;
  const float highA = vertical ? a.max().x : a.max().y;
  const float lowB = vertical ? b.x : b.y;
  const float highB = vertical ? b.max().x : b.max().y;
  return std::max(0.0f, std::max(lowA, lowB) - std::min(highA, highB));
}

// Buttons and sliders; a text field is worked by typing, not reached by the keys.
bool Usable(const engine::Selectable* selectable) {
  return selectable != nullptr &&
         (dynamic_cast<const engine::Button*>(selectable) != nullptr ||
          dynamic_cast<const engine::Slider*>(selectable) != nullptr) &&
         selectable->IsActiveAndEnabled() && selectable->IsInteractable();
}

}  // namespace

void PadNavigation::Awake() {
  // The highlight: the style's selection rim, moved onto whichever button is chosen.
  engine::Node& rimNode = world().CreateNode("PadHighlight", &node());
  auto& rect = rimNode.AddComponent<engine::RectTransform>();
  rect.StretchToParent({-kRimOutset, -kRimOutset, -kRimOutset, -kRimOutset});
  auto& rim = rimNode.AddComponent<engine::Image>();
  rim.sprite = IconSet::Shared().Get("outline");
  rim.type = engine::Image::Type::Sliced;
  rim.color = UiStyle::Of(world()).colours.highlight;
  rim.raycastTarget = false;
  rim_ = rim;
  rimNode.SetActive(false);
}

void PadNavigation::OnEnable() {
  // The key that opened the menu shows its highlight.
  KeysInUse::Of(world()).Read(engine::Input::Of(world()));
  SelectFirst();
}

void PadNavigation::SelectFirst() {
  stickPushed_ = true;  // a stick still leaning from play does not move the highlight at once
  justOpened_ = true;
  selected_.Reset();
  engine::Button* start = first.Get();
  if (Usable(start)) {
    Select(*start);
    return;
  }
  // `first` cannot be pressed now (a Next held back): the nearest button that can.
  engine::Selectable* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::infinity();
  for (engine::Selectable* button : Reachable()) {
    // Along its row before up or down, as a player reads the buttons.
    const engine::Vector2 offset =
        start != nullptr ? CentreOf(*button) - CentreOf(*start) : engine::Vector2(0.0f);
    const float distance = std::abs(offset.x) + 2.0f * std::abs(offset.y);
    if (nearest == nullptr || distance < nearestDistance) {
      nearest = button;
      nearestDistance = distance;
    }
  }
  if (nearest != nullptr) {
    Select(*nearest);
  }
}

void PadNavigation::OnDisable() {
  if (engine::Image* rim = rim_.Get()) {
    rim->node().SetActive(false);
  }
}

void PadNavigation::Select(engine::Selectable& selectable) {
  selected_ = selectable;
  Highlight();
}

void PadNavigation::Highlight() {
  engine::Image* rim = rim_.Get();
  engine::Selectable* button = selected_.Get();
  if (rim == nullptr) {
    return;
  }
  rim->node().SetActive(button != nullptr && KeysInUse::Of(world()).inUse());
  if (button != nullptr && rim->node().parent() != &button->node()) {
    rim->node().SetParent(&button->node(), false);
  }
}

std::vector<engine::Selectable*> PadNavigation::Reachable() const {
  std::vector<engine::Selectable*> usable;
  for (engine::Selectable* selectable : node().GetComponentsInChildren<engine::Selectable>()) {
    if (Usable(selectable)) {
      usable.push_back(selectable);
    }
  }
  return usable;
}

engine::Selectable* PadNavigation::Neighbour(engine::Vector2 direction) const {
  const engine::Selectable* from = selected_.Get();
  if (from == nullptr) {
    return nullptr;
  }
  const engine::Vector2 start = CentreOf(*from);
  const engine::UiRect fromBox = BoxOf(*from);
  engine::Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::infinity();
  for (engine::Selectable* button : Reachable()) {
    const engine::Vector2 offset = CentreOf(*button) - start;
    const float along = offset.x * direction.x + offset.y * direction.y;
    if (button == from || along <= 1.0f) {
      continue;
    }
    // Among those straight that way, the one most nearly in line.
    const float offCentre = std::abs(offset.x * direction.y - offset.y * direction.x);
    const float score =
        along + 2.0f * Across(fromBox, BoxOf(*button), direction) + kOffCentreWeight * offCentre;
    if (score < bestScore) {
      bestScore = score;
      best = button;
    }
  }
  return best;
}

void PadNavigation::Update() {
  if (const bool keys = KeysInUse::Of(world()).Read(engine::Input::Of(world()));
      rim_ && rim_->node().activeSelf() != (keys && selected_)) {
    Highlight();
  }
  // The key that opened this menu, in this frame or the last, is not also pressed in it.
  if (justOpened_) {
    justOpened_ = false;
    return;
  }
  // A highlighted button the menu has since hidden gives way to the first one left.
  if (!Usable(selected_.Get())) {
    selected_.Reset();
    if (const auto buttons = Reachable(); !buttons.empty()) {
      Select(*buttons.front());
    } else {
      Highlight();
    }
  }
  if (const engine::Vector2 move = ReadMove(); move.x != 0.0f || move.y != 0.0f) {
    if (auto* slider = dynamic_cast<engine::Slider*>(selected_.Get());
        slider != nullptr && move.x != 0.0f) {
      Step(*slider, move.x);
    } else if (engine::Selectable* next = Neighbour(move)) {
      Select(*next);
    }
  }
  if (auto* button = dynamic_cast<engine::Button*>(selected_.Get());
      button != nullptr && ReadConfirm()) {
    button->onClick.Invoke();
  }
}

// A step that way, stopping at the slider's ends.
void PadNavigation::Step(engine::Slider& slider, float direction) const {
  const float range = slider.maxValue() - slider.minValue();
  const float step = slider.wholeNumbers() ? 1.0f : range / static_cast<float>(kSliderSteps);
  slider.SetValue(slider.value() + (direction > 0.0f ? step : -step));
}

engine::Vector2 PadNavigation::ReadMove() {
  const engine::Input& input = engine::Input::Of(world());
  using engine::KeyCode;
  if (input.GetKeyDown(KeyCode::Up))
    return {0.0f, 1.0f};
  if (input.GetKeyDown(KeyCode::Down))
    return {0.0f, -1.0f};
  if (input.GetKeyDown(KeyCode::Left))
    return {-1.0f, 0.0f};
  if (input.GetKeyDown(KeyCode::Right))
    return {1.0f, 0.0f};
  const engine::Gamepad* pad = input.gamepad(0);
  if (pad == nullptr) {
    return {0.0f, 0.0f};
  }
  using engine::GamepadButton;
  if (pad->GetButtonDown(GamepadButton::DPadUp))
    return {0.0f, 1.0f};
  if (pad->GetButtonDown(GamepadButton::DPadDown))
    return {0.0f, -1.0f};
  if (pad->GetButtonDown(GamepadButton::DPadLeft))
    return {-1.0f, 0.0f};
  if (pad->GetButtonDown(GamepadButton::DPadRight))
    return {1.0f, 0.0f};
  const engine::Vector2 stick = pad->GetStick(engine::GamepadSide::Left);
  const float lean = std::max(std::abs(stick.x), std::abs(stick.y));
  if (stickPushed_) {
    stickPushed_ = lean >= kStickPush * 0.5f;
    return {0.0f, 0.0f};
  }
  if (lean < kStickPush) {
    return {0.0f, 0.0f};
  }
  stickPushed_ = true;
  return std::abs(stick.x) > std::abs(stick.y) ? engine::Vector2(stick.x > 0 ? 1.0f : -1.0f, 0.0f)
                                               : engine::Vector2(0.0f, stick.y > 0 ? 1.0f : -1.0f);
}

bool PadNavigation::ReadConfirm() const {
  const engine::Input& input = engine::Input::Of(world());
  const engine::Gamepad* pad = input.gamepad(0);
  return input.GetKeyDown(engine::KeyCode::Enter) ||
         (pad != nullptr && pad->GetButtonDown(engine::GamepadButton::A));
}

}  // namespace content
