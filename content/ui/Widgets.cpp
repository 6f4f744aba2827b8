/*
 * Builds small trees of nodes for a screen, one widget a call, and hands back references to the
 * parts the screen will change later. A builder opens a build scope, makes its root through Rect,
 * adds and wires components from the shared style, and lets the scope close on return. Text
 * buttons, icon buttons, switches and tiles all start from ButtonBase, which keeps a still touch
 * area apart from a moving face. Where inner parts must be measured from the root, FixedSize reads
 * back the size the place gave it. Between calls a factory holds just the world, the style and the
 * backdrop.
 */
#include "content/ui/Widgets.h"

#include <algorithm>

#include "content/ui/IconSet.h"
#include "content/ui/PressFeedback.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace content {
namespace {

using engine::Vector2;
using engine::Vector4;

// White at zero alpha: an image in this colour shows nothing but is still a graphic that touches
// can land on, which buttons and sliders need for their hit areas.
constexpr Vector4 kClear{1.0f, 1.0f, 1.0f, 0.0f};
constexpr Vector4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kLabelShare = 0.42f;  // of a slider row's width, for its label
constexpr float kIconInset = 0.18f;   // of an icon button's side, around its icon

// The size a widget was given, where it was given one; `otherwise` where it stretches.
Vector2 FixedSize(const engine::RectTransform& rect, Vector2 otherwise) {
  // Each axis is judged by itself. With both anchors at one point, sizeDelta is the size itself;
  // with anchors apart, it is only the difference from the parent's span, so it can't be used as a
  // size before layout. A rectangle anchored 0 to 1 across and 0.5 to 0.5 down, with sizeDelta
  // {-20, 60}, gives {otherwise.x, 60}.
  return {rect.anchorMin.x == rect.anchorMax.x ? rect.sizeDelta.x : otherwise.x,
          rect.anchorMin.y == rect.anchorMax.y ? rect.sizeDelta.y : otherwise.y};
}

// Adds the image to the rectangle's own node, so that node must not already hold a graphic of its
// own. The sprite keeps its proportions inside whatever rectangle it gets, and touches pass it by
// to reach the button or plate behind.
engine::Image& Picture(engine::RectTransform& rect, std::string_view icon) {
  auto& image = rect.node().AddComponent<engine::Image>();
  image.sprite = IconSet::Shared().Get(icon);
  image.preserveAspect = true;
  image.raycastTarget = false;
  return image;
}

}  // namespace

// Holds references to the world and its style, so a factory must not outlive either. The backdrop
// matters only to TextOn, where it picks the text effect.
Widgets::Widgets(engine::World& world, Backdrop backdrop)
    : world_(world), style_(UiStyle::Of(world)), backdrop_(backdrop) {}

engine::UiPadding Widgets::Padding() const {
  const float padding = style_.sizes.padding;
  return {padding, padding, padding, padding};
}

// The one place where nodes are made. It opens no build scope, so its caller must already have
// one. Callers keep the returned reference while they add further nodes and components, which
// relies on components staying at their address as the world grows.
engine::RectTransform& Widgets::Rect(Parent parent, std::string name, const Place& place,
                                     Vector2 fallback) {
  engine::Node& node = world_.CreateNode(std::move(name), &parent.node());
  auto& rect = node.AddComponent<engine::RectTransform>();
  place.ApplyTo(rect, fallback);
  return rect;
}

// Sliced, so the corners keep their size when the sprite is stretched over a large rectangle. It
// leaves raycastTarget alone: a caller whose skin is mere decoration has to turn it off.
engine::Image& Widgets::Skin(engine::RectTransform& rect, std::string_view skin,
                             Vector4 colour) const {
  auto& image = rect.node().AddComponent<engine::Image>();
  image.sprite = IconSet::Shared().Get(skin);
  image.type = engine::Image::Type::Sliced;
  image.color = colour;
  return image;
}

// Copies the role's look into the label at build time. Wrapping is left as Text has it, so
// one-line widgets switch it off afterwards, and a caller that wants another colour or effect must
// set it after this call, not before.
engine::Text& Widgets::TextOn(engine::RectTransform& rect, std::string text, TextRole role,
                              engine::Alignment alignment) const {
  const UiStyle::TextLook& look = style_.Look(role);
  auto& label = rect.node().AddComponent<engine::Text>();
  label.text = std::move(text);
  label.fontSize = look.size;
  label.bold = look.bold;
  label.color = look.colour;
  label.font = style_.font;
  label.effect = style_.TextEffectOn(backdrop_);
  label.alignment = alignment;
  label.raycastTarget = false;
  return label;
}

engine::RectTransform& Widgets::Panel(Parent parent, std::string name, const Place& place) {
  // The scope has to be the first thing declared, as it closes when the function returns, after
  // the last field is set. Opened later, or closed sooner, components could wake with references
  // such as a button's targetGraphic still unset.
  engine::World::BuildScope scope(world_);
  engine::RectTransform& rect = Rect(parent, std::move(name), place);
  Skin(rect, "panel", style_.colours.panel);
  return rect;
}

engine::RectTransform& Widgets::Column(Parent parent, std::string name, const Place& place) {
  engine::World::BuildScope scope(world_);
  engine::RectTransform& rect = Rect(parent, std::move(name), place);
  auto& column = rect.node().AddComponent<engine::VerticalLayoutGroup>();
  column.spacing = style_.sizes.spacing;
  // The column sets its children's width, so rows and labels put under it need not carry the right
  // width themselves.
  column.controlChildBreadth = true;
  return rect;
}

engine::RectTransform& Widgets::Row(Parent parent, std::string name, const Place& place) {
  engine::World::BuildScope scope(world_);
  // Only the height has a fallback. The width is zero unless the place, or a column above,
  // supplies one.
  engine::RectTransform& rect = Rect(parent, std::move(name), place, {0.0f, style_.sizes.row});
  auto& row = rect.node().AddComponent<engine::HorizontalLayoutGroup>();
  row.spacing = style_.sizes.spacing;
  row.childAlignment = engine::Alignment::MiddleLeft;
  return rect;
}

engine::Text& Widgets::Title(Parent parent, std::string name, std::string text,
                             const Place& place) {
  engine::World::BuildScope scope(world_);
  // The default place, Place::Top(0.0f), names no height of its own; titleHeight goes in as the
  // fallback for it.
  engine::RectTransform& rect =
      Rect(parent, std::move(name), place, {style_.sizes.rowWidth, style_.sizes.titleHeight});
  engine::Text& title =
      TextOn(rect, std::move(text), TextRole::Title, engine::Alignment::MiddleCenter);
  title.wrap = false;
  return title;
}

// Unlike Title, this doesn't touch wrap; a caller that needs a single line sets it on the returned
// text.
engine::Text& Widgets::Label(Parent parent, std::string name, std::string text, const Place& place,
                             TextRole role, engine::Alignment alignment) {
  engine::World::BuildScope scope(world_);
  engine::RectTransform& rect =
      Rect(parent, std::move(name), place, {style_.sizes.rowWidth, style_.sizes.row});
  return TextOn(rect, std::move(text), role, alignment);
}

// With no sprite the image is a flat fill. There is no fallback size, so the place has to give
// one.
engine::Image& Widgets::Block(Parent parent, std::string name, Vector4 colour, const Place& place) {
  engine::World::BuildScope scope(world_);
  auto& image = Rect(parent, std::move(name), place).node().AddComponent<engine::Image>();
  image.color = colour;
  image.raycastTarget = false;
  return image;
}

engine::Image& Widgets::Icon(Parent parent, std::string name, std::string_view icon,
                             const Place& place) {
  engine::World::BuildScope scope(world_);
  const float side = style_.sizes.iconButton;
  return Picture(Rect(parent, std::move(name), place, {side, side}), icon);
}

// The root node holds the clear image, the Button and the PressFeedback; its child Face holds the
// skin and the canvas group. Callers must put labels and icons under face, not rect, or they would
// stay still while the face moves. It opens no build scope and relies on the caller's.
Widgets::ButtonBaseParts Widgets::ButtonBase(Parent parent, std::string name, const Place& place,
                                             Vector2 fallback, std::string_view skin,
                                             Vector4 colour, bool silent) {
  engine::RectTransform& rect = Rect(parent, std::move(name), place, fallback);
  // The button's own rectangle takes the touches and keeps still; the face inside it moves.
  rect.node().AddComponent<engine::Image>().color = kClear;
  // If the hit area shrank along with the face, a finger near the edge could fall outside the
  // button just by pressing it.
  engine::RectTransform& face = Rect(rect, "Face", Place::Fill());
  engine::Image& faceImage = Skin(face, skin, colour);
  faceImage.raycastTarget = false;
  // A group on the face lets the feedback fade skin, label and icon together through one alpha,
  // instead of image by image.
  auto& faceGroup = face.node().AddComponent<engine::CanvasGroup>();

  auto& button = rect.node().AddComponent<engine::Button>();
  // The tint goes to the visible face. On the root's own image it would be lost, since that one
  // has zero alpha.
  button.targetGraphic = faceImage;
  button.colors = style_.buttonStates;
  auto& feedback = rect.node().AddComponent<PressFeedback>();
  feedback.selectable = button;
  feedback.face = face;
  feedback.faceGroup = faceGroup;
  feedback.pressedScale = style_.press.scale;
  feedback.seconds = style_.press.seconds;
  feedback.disabledAlpha = style_.press.disabledAlpha;
  feedback.silent = silent;
  // Persistent, as the scene's own wiring: clearing a button's run-time listeners (a popup
  // does after each use) keeps its sound.
  button.onClick.AddPersistentListener([owner = engine::Handle<PressFeedback>(feedback)] {
    // The listener holds a handle and not a reference, so a click that arrives after the feedback
    // component is gone does nothing.
    if (PressFeedback* live = owner.Get()) {
      live->OnClicked();
    }
  });
  return {rect, button, face, faceImage};
}

TextButtonParts Widgets::TextButton(Parent parent, std::string name, std::string text,
                                    const Place& place, ButtonRole role, bool silent) {
  engine::World::BuildScope scope(world_);
  const ButtonBaseParts base =
      ButtonBase(parent, std::move(name), place, {style_.sizes.buttonWidth, style_.sizes.button},
                 "button", style_.ButtonColour(role), silent);
  // Padding runs left, right, top, bottom: the label keeps 12 units clear at the sides and 4 above
  // and below.
  engine::RectTransform& labelRect = Rect(base.face, "Label", Place::Fill({12, 12, 4, 4}));
  engine::Text& label =
      TextOn(labelRect, std::move(text), TextRole::Button, engine::Alignment::MiddleCenter);
  label.wrap = false;
  return {base.button, label};
}

IconButtonParts Widgets::IconButton(Parent parent, std::string name, std::string_view icon,
                                    const Place& place, ButtonRole role, bool silent) {
  engine::World::BuildScope scope(world_);
  const float side = style_.sizes.iconButton;
  const ButtonBaseParts base = ButtonBase(parent, std::move(name), place, {side, side}, "button",
                                          style_.ButtonColour(role), silent);
  // Read back after ButtonBase has applied the place, because the caller may have asked for a size
  // other than the style's. An axis that stretches counts as the style's side.
  const Vector2 size = FixedSize(base.rect, {side, side});
  // One inset for all four sides, taken from the shorter one so that a long button doesn't squeeze
  // its icon. A button of 100 by 60 gets 0.18 * 60 = 10.8, leaving 78.4 by 38.4 for the picture,
  // which keeps its shape inside that.
  const float inset = kIconInset * std::min(size.x, size.y);
  engine::Image& image =
      Picture(Rect(base.face, "Icon", Place::Fill({inset, inset, inset, inset})), icon);
  return {base.button, image};
}

CounterParts Widgets::Counter(Parent parent, std::string name, std::string_view icon,
                              std::string value, const Place& place) {
  engine::World::BuildScope scope(world_);
  engine::RectTransform& plate =
      Rect(parent, std::move(name), place, {style_.sizes.counterWidth, style_.sizes.row});
  Skin(plate, "panel", style_.colours.hud).raycastTarget = false;
  const float height = FixedSize(plate, {0.0f, style_.sizes.row}).y;
  // Leaves 4 units above and below the icon. On a plate 48 high the icon is 40 wide and spans 6 to
  // 46, and the value starts at 40 + 14 = 54, a gap of 8. A plate of 8 units or less leaves no
  // room for an icon.
  const float side = height - 8.0f;
  engine::Image& image =
      Picture(Rect(plate, "Icon", Place::At({0.0f, 0.5f}, {6.0f, 0.0f}, {side, side})), icon);
  engine::RectTransform& valueRect = Rect(plate, "Value", Place::Fill({side + 14.0f, 12, 2, 2}));
  engine::Text& text =
      TextOn(valueRect, std::move(value), TextRole::Counter, engine::Alignment::MiddleLeft);
  text.wrap = false;
  return {plate, image, text};
}

BarParts Widgets::Bar(Parent parent, std::string name, float fillAmount, const Place& place) {
  engine::World::BuildScope scope(world_);
  engine::RectTransform& back =
      Rect(parent, std::move(name), place, {style_.sizes.barWidth, style_.sizes.bar});
  Skin(back, "pill", style_.colours.inset).raycastTarget = false;
  engine::RectTransform& fillRect = Rect(back, "Fill", Place::Fill({3, 3, 3, 3}));
  auto& fill = fillRect.node().AddComponent<engine::Image>();
  // The rectangle keeps its size and only the drawn part changes, so a screen moves the bar
  // through fillAmount alone: at 0.25, a fill 200 wide shows 50. The amount is passed on as given,
  // with no clamping here.
  fill.type = engine::Image::Type::Filled;
  fill.fillMethod = engine::Image::FillMethod::Horizontal;
  fill.fillAmount = fillAmount;
  fill.color = style_.colours.fill;
  fill.raycastTarget = false;
  return {back, fill};
}

SliderRowParts Widgets::SliderRow(Parent parent, std::string name, std::string label,
                                  float minValue, float maxValue, float value, const Place& place) {
  engine::World::BuildScope scope(world_);
  const UiStyle::Sizes& sizes = style_.sizes;
  engine::RectTransform& row = Rect(parent, std::move(name), place, {sizes.rowWidth, sizes.row});
  engine::RectTransform& labelRect = Rect(row, "Label", Place::Fill());
  // Overrides the full stretch that Place::Fill has just set, so it must come after Rect. The
  // slider's anchors start at this same share, which keeps label and slider from overlapping.
  labelRect.anchorMax.x = kLabelShare;
  engine::Text& text =
      TextOn(labelRect, std::move(label), TextRole::Body, engine::Alignment::MiddleLeft);

  // The slider's own rectangle, as tall as its knob, takes the touches; the track is a thin line
  // along its middle, and the knob stays inside the row at either end of the range.
  engine::RectTransform& sliderRect = Rect(row, "Slider", Place::Fill());
  sliderRect.anchorMin = {kLabelShare, 0.5f};
  sliderRect.anchorMax = {1.0f, 0.5f};
  // Across, the anchors are apart, so the negative width trims half a knob from each end. In a row
  // 500 wide with a knob of 40, the slider's share runs from 210 to 500 and its rectangle from 230
  // to 480; a knob centred on the far end then reaches exactly 500. Down, the anchors meet, so the
  // height is the knob's own.
  sliderRect.sizeDelta = {-sizes.knob, sizes.knob};
  sliderRect.anchoredPosition = {0.0f, 0.0f};
  sliderRect.node().AddComponent<engine::Image>().color = kClear;
  engine::RectTransform& track = Rect(sliderRect, "Track", Place::Fill());
  // Bringing the vertical anchors together turns sizeDelta.y into a plain height; with them still
  // apart, the line below would make the track taller than the slider.
  track.anchorMin.y = track.anchorMax.y = 0.5f;
  track.sizeDelta.y = sizes.track;
  Skin(track, "pill", style_.colours.inset).raycastTarget = false;
  engine::RectTransform& fill = Rect(track, "Fill", Place::Fill());
  Skin(fill, "pill", style_.colours.primary).raycastTarget = false;
  engine::RectTransform& handle = Rect(sliderRect, "Handle", Place::Fill());
  // The zero adds nothing to the stretched height, so the handle is as tall as the slider's
  // rectangle, which is one knob.
  handle.sizeDelta = {sizes.knob, 0.0f};
  engine::Image& knob = Picture(handle, "circle");
  knob.preserveAspect = false;

  auto& slider = sliderRect.node().AddComponent<engine::Slider>();
  slider.fillRect = fill;
  slider.handleRect = handle;
  slider.targetGraphic = knob;
  slider.colors = style_.buttonStates;
  // The range goes in before the value: the other way round, a value such as 70 could be held to
  // the range the slider started with. Setting it without notice keeps the starting value from
  // counting as a change made by the player.
  slider.SetRange(minValue, maxValue);
  slider.SetValueWithoutNotify(value);
  return {row, text, slider};
}

ToggleRowParts Widgets::ToggleRow(Parent parent, std::string name, std::string label, bool on,
                                  const Place& place) {
  engine::World::BuildScope scope(world_);
  const UiStyle::Sizes& sizes = style_.sizes;
  engine::RectTransform& row = Rect(parent, std::move(name), place, {sizes.rowWidth, sizes.row});
  // The label stops one spacing short of the switch. With a switch 96 wide and a spacing of 12, it
  // ends 108 units before the row's right edge.
  engine::RectTransform& labelRect =
      Rect(row, "Label", Place::Fill({0.0f, sizes.toggle.x + sizes.spacing, 0.0f, 0.0f}));
  engine::Text& text =
      TextOn(labelRect, std::move(label), TextRole::Body, engine::Alignment::MiddleLeft);
  const ButtonBaseParts base =
      ButtonBase(row, "Switch", Place::At({1.0f, 0.5f}, {0.0f, 0.0f}, sizes.toggle), sizes.toggle,
                 "switch_on", kWhite, false);
  // ButtonBase makes a sliced face, which suits a plain skin; the switch is one whole picture and
  // has to scale as a whole. The sprite passed above is only a start, as ShowSwitch picks the one
  // for the real state.
  base.faceImage.type = engine::Image::Type::Simple;
  ShowSwitch(base.faceImage, on);
  return {row, text, base.button, base.faceImage};
}

// Changes the sprite and nothing else. A click doesn't call it, so the screen's own click listener
// must, with the new state.
void Widgets::ShowSwitch(engine::Image& image, bool on) {
  image.sprite = IconSet::Shared().Get(on ? "switch_on" : "switch_off");
}

TextFieldParts Widgets::TextField(Parent parent, std::string name, std::string hint,
                                  int characterLimit, const Place& place) {
  engine::World::BuildScope scope(world_);
  const UiStyle::Sizes& sizes = style_.sizes;
  engine::RectTransform& rect =
      Rect(parent, std::move(name), place, {sizes.rowWidth, sizes.row + 8.0f});
  Skin(rect, "field", style_.colours.field);
  auto& field = rect.node().AddComponent<engine::InputField>();
  const engine::UiPadding inside{14.0f, 14.0f, 4.0f, 4.0f};

  // The order of the children matters: the selection is made before the text so that it lies
  // behind the letters, and the caret last so that it lies in front.
  engine::RectTransform& selection = Rect(rect, "Selection", Place::Fill());
  auto& highlight = selection.node().AddComponent<engine::Image>();
  highlight.color = style_.colours.selection;
  highlight.raycastTarget = false;
  // A new field has no selection and no focus, so both this and the caret start hidden.
  selection.node().SetActive(false);
  engine::Text& text = TextOn(Rect(rect, "Text", Place::Fill(inside)), "", TextRole::Body,
                              engine::Alignment::MiddleLeft);
  // Dark on the light field, which needs no edge to read.
  text.color = style_.colours.fieldText;
  text.effect = {};
  text.wrap = false;
  engine::Text& placeholder =
      TextOn(Rect(rect, "Placeholder", Place::Fill(inside)), std::move(hint), TextRole::Body,
             engine::Alignment::MiddleLeft);
  placeholder.color = style_.colours.hint;
  placeholder.effect = {};
  placeholder.wrap = false;
  engine::RectTransform& caret = Rect(rect, "Caret", Place::Fill());
  auto& mark = caret.node().AddComponent<engine::Image>();
  mark.color = style_.colours.fieldText;
  mark.raycastTarget = false;
  caret.node().SetActive(false);

  // The field works on its parts through these references, not by name, so a part that is replaced
  // has to be assigned here again.
  field.textComponent = text;
  field.placeholder = placeholder;
  field.caretRect = caret;
  field.selectionRect = selection;
  field.characterLimit = characterLimit;
  return {field, text, placeholder};
}

ScrollListParts Widgets::ScrollList(Parent parent, std::string name, const Place& place) {
  engine::World::BuildScope scope(world_);
  engine::RectTransform& view =
      Rect(parent, std::move(name), place, {style_.sizes.rowWidth, style_.sizes.row * 3.0f});
  // The backing stays a touch target, so a drag can also begin in the gaps between rows.
  view.node().AddComponent<engine::Image>().color = style_.colours.inset;
  // Clips the content to the view; without it, rows scrolled past the edge would show outside the
  // list.
  view.node().AddComponent<engine::RectMask>();
  auto& scroll = view.node().AddComponent<engine::ScrollRect>();
  // Across the view's whole width, from its top down as far as the rows reach.
  engine::RectTransform& content = Rect(view, "Content", Place::Fill());
  // Both anchors sit on the view's top edge and the pivot is at the top, so the content grows
  // downward and the first row stays put as others are added. The zero sizeDelta means the view's
  // full width, and a height that fitToContents supplies: three rows of 48 with gaps of 6 make
  // 156.
  content.anchorMin = {0.0f, 1.0f};
  content.anchorMax = {1.0f, 1.0f};
  content.pivot = {0.0f, 1.0f};
  content.sizeDelta = {0.0f, 0.0f};
  auto& column = content.node().AddComponent<engine::VerticalLayoutGroup>();
  column.controlChildBreadth = true;
  column.fitToContents = true;
  column.spacing = style_.sizes.spacing * 0.5f;
  scroll.content = content;
  return {scroll, content};
}

ScrollListParts Widgets::ScrollRow(Parent parent, std::string name, const Place& place) {
  engine::World::BuildScope scope(world_);
  engine::RectTransform& view =
      Rect(parent, std::move(name), place, {style_.sizes.rowWidth, style_.sizes.tile * 1.2f});
  view.node().AddComponent<engine::Image>().color = style_.colours.inset;
  view.node().AddComponent<engine::RectMask>();
  auto& scroll = view.node().AddComponent<engine::ScrollRect>();
  // Both directions are set, so that a drag moves the shelf sideways and never up or down.
  scroll.horizontal = true;
  scroll.vertical = false;
  // Over the view's whole height, from its left edge as far as the tiles reach.
  engine::RectTransform& content = Rect(view, "Content", Place::Fill());
  // The list's arrangement turned on its side: anchors on the left edge with the pivot's x at 0,
  // so added tiles extend the content to the right. Five tiles of 120 with a spacing of 12 and a
  // padding of 16 make it 600 + 48 + 32 = 680 wide.
  content.anchorMin = {0.0f, 0.0f};
  content.anchorMax = {0.0f, 1.0f};
  content.pivot = {0.0f, 1.0f};
  content.sizeDelta = {0.0f, 0.0f};
  auto& row = content.node().AddComponent<engine::HorizontalLayoutGroup>();
  row.fitToContents = true;
  row.childAlignment = engine::Alignment::MiddleLeft;
  row.spacing = style_.sizes.spacing;
  row.padding = Padding();
  scroll.content = content;
  return {scroll, content};
}

engine::RectTransform& Widgets::TileGrid(Parent parent, std::string name, const Place& place,
                                         Vector2 cellSize, int columns) {
  engine::World::BuildScope scope(world_);
  engine::RectTransform& rect = Rect(parent, std::move(name), place);
  auto& grid = rect.node().AddComponent<engine::GridLayoutGroup>();
  const float tile = style_.sizes.tile;
  // Each axis falls back separately when it is zero or negative: a cellSize of {160, 0} with a
  // style tile of 120 gives cells of 160 by 120.
  grid.cellSize = {cellSize.x > 0.0f ? cellSize.x : tile, cellSize.y > 0.0f ? cellSize.y : tile};
  grid.spacing = Vector2(style_.sizes.spacing);
  grid.columns = columns;
  return rect;
}

TileParts Widgets::Tile(Parent grid, std::string name, std::string label,
                        std::string_view picture) {
  engine::World::BuildScope scope(world_);
  // Takes the cell size from the grid it is built under, or the style's square tile where the
  // parent has no grid. The size is read once, so set the grid's cellSize before adding tiles; the
  // lock's size would not follow a later change.
  const auto* layout = grid.node().GetComponent<engine::GridLayoutGroup>();
  const Vector2 cell = layout != nullptr ? layout->cellSize : Vector2(style_.sizes.tile);
  const ButtonBaseParts base = ButtonBase(grid, std::move(name), Place::Sized(cell), cell, "button",
                                          style_.colours.secondary, false);
  const bool pictured = !picture.empty();
  // Leaves some room above and below the letters. For a body size of 20 it is 26: the label then
  // spans 6 to 32 units from the bottom, and the picture's lower inset, 26 + 6, starts just where
  // the label ends.
  const float labelHeight = style_.Look(TextRole::Body).size * 1.3f;

  engine::Image& image =
      Picture(Rect(base.face, "Picture", Place::Fill({10, 10, 10, labelHeight + 6.0f})), picture);
  // The node is made even without a picture, so the returned reference and the path Face/Picture
  // hold for each tile. Turning it on later doesn't move the label, which was laid over the whole
  // face and given the Heading look when the tile was built.
  image.node().SetActive(pictured);
  engine::RectTransform& labelRect =
      pictured ? Rect(base.face, "Label", Place::Bottom(labelHeight, {6, 6, 0, 6}))
               : Rect(base.face, "Label", Place::Fill({6, 6, 4, 4}));
  engine::Text& text =
      TextOn(labelRect, std::move(label), pictured ? TextRole::Body : TextRole::Heading,
             engine::Alignment::MiddleCenter);
  text.wrap = false;

  // The rim comes after the picture and label, and the cover after the rim, so that each overlay
  // lies on top of what it marks.
  engine::RectTransform& rim = Rect(base.face, "Selected", Place::Fill());
  engine::Image& selected = Skin(rim, "outline", style_.colours.highlight);
  selected.raycastTarget = false;
  rim.node().SetActive(false);
  engine::RectTransform& cover = Rect(base.face, "Locked", Place::Fill());
  engine::Image& locked = Skin(cover, "button", style_.colours.locked);
  // The cover is only a look: with touches passing through, the button goes on taking clicks, and
  // the screen has to decide what a locked tile does with them.
  locked.raycastTarget = false;
  // The lock is a badge in the corner, so the label still tells which tile it is.
  const float lockSide = 0.34f * std::min(cell.x, cell.y);
  // A child of the cover, so it shows and hides with it and needs no reference in TileParts.
  Picture(Rect(cover, "Lock", Place::BottomRight({-4.0f, 4.0f}, Vector2(lockSide))), "lock");
  cover.node().SetActive(false);
  return {base.button, image, text, selected, locked};
}

PopupParts Widgets::Popup(Parent parent, std::string name, const Place& place) {
  engine::World::BuildScope scope(world_);
  const UiStyle::Sizes& sizes = style_.sizes;
  const float padding = sizes.padding;
  engine::RectTransform& rect = Rect(parent, std::move(name), place, sizes.popup);
  Skin(rect, "panel", style_.colours.panel);
  auto& group = rect.node().AddComponent<engine::CanvasGroup>();

  engine::Text& title = Title(rect, "Title", "", Place::Top(sizes.titleHeight, Padding()));
  // Fills what the title and buttons leave free. With a padding of 24, a title of 48, buttons of
  // 56 and a spacing of 12, it starts 84 below the top and ends 92 above the bottom.
  engine::RectTransform& descriptionRect =
      Rect(rect, "Description",
           Place::Fill({padding, padding, padding + sizes.titleHeight + sizes.spacing,
                        padding + sizes.button + sizes.spacing}));
  engine::Text& description =
      TextOn(descriptionRect, "", TextRole::Body, engine::Alignment::MiddleCenter);
  engine::RectTransform& buttons = Rect(rect, "Buttons", Place::Bottom(sizes.button, Padding()));
  auto& row = buttons.node().AddComponent<engine::HorizontalLayoutGroup>();
  row.spacing = sizes.spacing * 2.0f;
  row.childAlignment = engine::Alignment::MiddleCenter;
  // Two buttons side by side, narrower than usual in a narrow popup.
  const float inner = FixedSize(rect, sizes.popup).x - 2.0f * padding;
  // Uses row.spacing, so that must be set first. A popup 400 wide with a padding of 24 has 352
  // inside; less a gap of 24, each button may take 164, even if the style's width is 200. At 640
  // wide the share is 284, and the style's 200 stands.
  const float buttonWidth = std::min(sizes.buttonWidth, (inner - row.spacing) * 0.5f);
  const Place buttonPlace = Place::Sized({buttonWidth, sizes.button});
  const TextButtonParts first = TextButton(buttons, "Button1", "", buttonPlace);
  const TextButtonParts second =
      TextButton(buttons, "Button2", "", buttonPlace, ButtonRole::Secondary);
  // Filled by position, and several neighbours share a type: swapping title with description, or
  // the two buttons, would still compile, so keep this in step with PopupParts.
  return {rect,         group,         title,       description, buttons.node(),
          first.button, second.button, first.label, second.label};
}

engine::RectTransform& Widgets::SafeRoot(Parent parent, std::string name) {
  engine::World::BuildScope scope(world_);
  engine::RectTransform& rect = Rect(parent, std::move(name), Place::Fill());
  rect.node().AddComponent<engine::SafeArea>();
  return rect;
}

// Build it before the popup under the same parent, so that the popup lies over it and still gets
// its own touches.
engine::Image& Widgets::Dimmer(Parent parent, std::string name) {
  engine::World::BuildScope scope(world_);
  auto& image = Rect(parent, std::move(name), Place::Fill()).node().AddComponent<engine::Image>();
  image.color = style_.colours.dimmer;
  return image;
}

}  // namespace content
