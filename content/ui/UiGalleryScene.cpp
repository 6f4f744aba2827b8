#include "content/ui/UiGalleryScene.h"

#include <string>

#include "content/ui/IconSet.h"
#include "content/ui/TouchControlsLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace content {
namespace {

using engine::Vector2;
using engine::Vector4;

constexpr Vector4 kPanelColour{0.13f, 0.16f, 0.22f, 0.92f};
constexpr Vector4 kAccent{0.95f, 0.62f, 0.15f, 1.0f};

engine::RectTransform& Rect(engine::Node& parent, std::string name, Vector2 anchor,
                            Vector2 position, Vector2 size) {
  engine::Node& node = parent.world().CreateNode(std::move(name), &parent);
  auto& rect = node.AddComponent<engine::RectTransform>();
  rect.Place(anchor, position, size);
  return rect;
}

engine::Image& Sliced(engine::RectTransform& rect, const char* sprite, Vector4 colour) {
  auto& image = rect.node().AddComponent<engine::Image>();
  image.sprite = IconSet::Shared().Get(sprite);
  image.type = engine::Image::Type::Sliced;
  image.color = colour;
  return image;
}

engine::Text& Label(engine::Node& parent, std::string text, float size,
                    engine::Text::Alignment alignment = engine::Text::Alignment::MiddleCenter) {
  engine::Node& node = parent.world().CreateNode("Text", &parent);
  node.AddComponent<engine::RectTransform>().StretchToParent({8, 8, 4, 4});
  auto& label = node.AddComponent<engine::Text>();
  label.text = std::move(text);
  label.fontSize = size;
  label.alignment = alignment;
  label.raycastTarget = false;
  return label;
}

engine::Button& MakeButton(engine::Node& parent, const char* text, Vector2 position, Vector2 size) {
  engine::RectTransform& rect = Rect(parent, text, {0, 1}, position, size);
  Sliced(rect, "button", kAccent);
  Label(rect.node(), text, 24).bold = true;
  return rect.node().AddComponent<engine::Button>();
}

}  // namespace

void BuildUiGalleryScene(engine::World& world) {
  engine::Node& canvasNode = world.CreateNode("Canvas");
  canvasNode.AddComponent<engine::Canvas>();
  const IconSet& icons = IconSet::Shared();

  BuildTouchControls(canvasNode);

  // Widgets panel, upper left.
  engine::RectTransform& panel = Rect(canvasNode, "Widgets", {0, 1}, {20, -20}, {560, 440});
  Sliced(panel, "panel", kPanelColour);
  Label(Rect(panel.node(), "Title", {0, 1}, {0, 0}, {560, 56}).node(), "Skirmish widgets", 30)
      .bold = true;
  engine::Button& play = MakeButton(panel.node(), "Play", {20, -64}, {160, 64});
  engine::Button& locked = MakeButton(panel.node(), "Locked", {200, -64}, {160, 64});
  locked.interactable = false;
  // Toggle with a check mark.
  engine::RectTransform& toggleRect = Rect(panel.node(), "Toggle", {0, 1}, {390, -70}, {52, 52});
  Sliced(toggleRect, "button", Vector4(1.0f));
  auto& toggle = toggleRect.node().AddComponent<engine::Toggle>();
  engine::RectTransform& check = Rect(toggleRect.node(), "Check", {0.5f, 0.5f}, {0, 0}, {40, 40});
  auto& mark = check.node().AddComponent<engine::Image>();
  mark.sprite = icons.Get("star");
  mark.raycastTarget = false;
  toggle.graphic = mark;
  toggle.SetIsOn(true);
  // Slider.
  engine::RectTransform& sliderRect = Rect(panel.node(), "Slider", {0, 1}, {20, -150}, {520, 28});
  Sliced(sliderRect, "button", {0.3f, 0.3f, 0.35f, 1.0f});
  auto& slider = sliderRect.node().AddComponent<engine::Slider>();
  engine::RectTransform& fill = Rect(sliderRect.node(), "Fill", {0, 0}, {0, 0}, {0, 0});
  Sliced(fill, "button", kAccent).raycastTarget = false;
  slider.fillRect = fill;
  slider.SetRange(0, 10);
  slider.SetValue(6.5f);
  // Input field.
  engine::RectTransform& fieldRect = Rect(panel.node(), "Name", {0, 1}, {20, -196}, {520, 56});
  Sliced(fieldRect, "button", Vector4(0.95f));
  auto& field = fieldRect.node().AddComponent<engine::InputField>();
  engine::Text& fieldText = Label(fieldRect.node(), "", 26, engine::Text::Alignment::MiddleLeft);
  fieldText.color = {0.1f, 0.1f, 0.1f, 1.0f};
  engine::Text& hint =
      Label(fieldRect.node(), "Player name", 26, engine::Text::Alignment::MiddleLeft);
  hint.color = {0.4f, 0.4f, 0.4f, 0.8f};
  engine::RectTransform& caret = Rect(fieldRect.node(), "Caret", {0, 0}, {0, 0}, {2, 30});
  caret.node().AddComponent<engine::Image>().color = {0.1f, 0.1f, 0.1f, 1.0f};
  field.textComponent = fieldText;
  field.placeholder = hint;
  field.caretRect = caret;
  field.characterLimit = 16;
  // Filled bars: horizontal, vertical, radial.
  for (int index = 0; index < 3; ++index) {
    const Vector2 position{20.0f + index * 180.0f, -270.0f};
    engine::RectTransform& back = Rect(panel.node(), "Bar", {0, 1}, position,
                                       {index == 0 ? 160.0f : 64.0f, index == 0 ? 30.0f : 64.0f});
    back.node().AddComponent<engine::Image>().color = {0.05f, 0.05f, 0.05f, 0.8f};
    engine::RectTransform& front = Rect(back.node(), "Fill", {0.5f, 0.5f}, {0, 0}, back.sizeDelta);
    auto& bar = front.node().AddComponent<engine::Image>();
    bar.type = engine::Image::Type::Filled;
    bar.fillAmount = 0.5f + index * 0.15f;
    bar.fillMethod = static_cast<engine::Image::FillMethod>(index);
    bar.color = index == 0 ? Vector4(0.3f, 0.85f, 0.35f, 1.0f) : kAccent;
    if (index == 2) {
      bar.sprite = icons.Get("circle");
    }
  }
  // A scrolling list with a vertical layout.
  engine::RectTransform& view = Rect(panel.node(), "List", {0, 1}, {20, -350}, {520, 76});
  view.node().AddComponent<engine::Image>().color = {0, 0, 0, 0.3f};
  view.node().AddComponent<engine::RectMask>();
  auto& scroll = view.node().AddComponent<engine::ScrollRect>();
  engine::RectTransform& content = Rect(view.node(), "Content", {0, 1}, {0, 0}, {520, 0});
  auto& column = content.node().AddComponent<engine::VerticalLayoutGroup>();
  column.controlChildBreadth = true;
  column.fitToContents = true;
  column.spacing = 4;
  for (int row = 0; row < 8; ++row) {
    engine::RectTransform& entry = Rect(content.node(), "Row", {0, 1}, {0, 0}, {0, 34});
    entry.node().AddComponent<engine::Image>().color = {1, 1, 1, 0.08f};
    Label(entry.node(), "Scroll entry " + std::to_string(row + 1), 20,
          engine::Text::Alignment::MiddleLeft);
  }
  scroll.content = content;
  (void)play;

  // Icons and flags, upper right, in grids.
  engine::RectTransform& gallery = Rect(canvasNode, "Icons", {1, 1}, {-20, -20}, {620, 440});
  Sliced(gallery, "panel", kPanelColour);
  engine::RectTransform& iconGrid = Rect(gallery.node(), "IconGrid", {0, 1}, {10, -10}, {600, 200});
  auto& grid = iconGrid.node().AddComponent<engine::GridLayoutGroup>();
  grid.cellSize = {56, 56};
  grid.spacing = {4, 4};
  for (const std::string& name : icons.iconNames()) {
    engine::RectTransform& cell = Rect(iconGrid.node(), name, {0, 1}, {0, 0}, {56, 56});
    auto& image = cell.node().AddComponent<engine::Image>();
    image.sprite = icons.Get(name);
    image.preserveAspect = true;
  }
  engine::RectTransform& flagGrid =
      Rect(gallery.node(), "FlagGrid", {0, 1}, {10, -200}, {600, 230});
  auto& flags = flagGrid.node().AddComponent<engine::GridLayoutGroup>();
  flags.cellSize = {60, 40};
  flags.spacing = {6, 6};
  for (const std::string& name : icons.flagNames()) {
    engine::RectTransform& cell = Rect(flagGrid.node(), name, {0, 1}, {0, 0}, {60, 40});
    cell.node().AddComponent<engine::Image>().sprite = icons.Get(name);
  }
  // A faded group, to show group opacity.
  auto& group = gallery.node().AddComponent<engine::CanvasGroup>();
  group.alpha = 0.95f;
}

}  // namespace content
