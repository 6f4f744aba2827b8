#pragma once

#include <string>
#include <string_view>

#include "content/ui/Place.h"
#include "content/ui/UiStyle.h"
#include "engine/core/Node.h"
#include "engine/ui/Alignment.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class InputField;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class World;
}  // namespace engine

namespace content {

// What a widget is built under: a node, or any component's node (a rectangle, an image, …).
class Parent {
 public:
  Parent(engine::Node& node) : node_(node) {}                        // NOLINT: implicit
  Parent(engine::Component& component) : node_(component.node()) {}  // NOLINT: implicit
  engine::Node& node() const { return node_; }

 private:
  engine::Node& node_;
};

// The parts of compound widgets, for a screen to keep in its fields (btn_…, txt_…, img_…).
struct TextButtonParts {
  engine::Button& button;
  engine::Text& label;
};
struct IconButtonParts {
  engine::Button& button;
  engine::Image& icon;
};
struct CounterParts {
  engine::RectTransform& rect;
  engine::Image& icon;
  engine::Text& value;
};
struct BarParts {
  engine::RectTransform& rect;
  engine::Image& fill;  // its fillAmount is the bar's value
};
struct SliderRowParts {
  engine::RectTransform& row;
  engine::Text& label;
  engine::Slider& slider;
};
struct ToggleRowParts {
  engine::RectTransform& row;
  engine::Text& label;
  engine::Button& button;
  engine::Image& image;  // the switch's face: ShowSwitch sets it
};
struct TextFieldParts {
  engine::InputField& field;
  engine::Text& text;
  engine::Text& placeholder;
};
struct ScrollListParts {
  engine::ScrollRect& scroll;
  engine::RectTransform& content;  // rows go under it, top down
};
struct TileParts {
  engine::Button& button;
  engine::Image& picture;  // empty unless given one
  engine::Text& label;
  engine::Image& selected;  // a rim, hidden until shown
  engine::Image& locked;    // a cover with a lock, hidden until shown
};
struct PopupParts {
  engine::RectTransform& rect;
  engine::CanvasGroup& canvasGroup;
  engine::Text& title;
  engine::Text& description;
  engine::Node& buttons;  // the row holding both buttons
  engine::Button& button1;
  engine::Button& button2;
  engine::Text& button1Text;
  engine::Text& button2Text;
};

// Builds the game's widgets in its one style (UiStyle), so that a screen reads as a short list
// of what it holds:
//
//   Widgets ui(world);
//   auto& panel = ui.Panel(canvas, "pnl_Settings", Place::Centre({0, 0}, {640, 400}));
//   auto& rows = ui.Column(panel, "Rows", Place::Fill(ui.Padding()));
//   ui.Title(rows, "txt_Title", "Settings");
//   btn_Sound = ui.ToggleRow(rows, "btn_Sound", "Sound", true).button;
//
// Each widget's root node takes the given name; its parts have the fixed names given below, so
// that a screen can also find them by path. Text and pictures never take touches; panels,
// buttons, fields, sliders and lists do. Every button's face sinks while held and each click
// raises the style's click sound (PressFeedback); pass silent for a button that should not.
// Every call opens its own build scope, so components wake when the call returns. Text takes
// the style's edge for the backdrop the factory was made for: build a heads-up display with
// Widgets(world, Backdrop::View).
class Widgets {
 public:
  explicit Widgets(engine::World& world, Backdrop backdrop = Backdrop::Panels);

  UiStyle& style() const { return style_; }
  engine::UiPadding Padding() const;  // the style's, on every side

  // A rectangle over the part of its parent clear of the screen's notch and rounded corners,
  // for what is read or pressed there; backdrops and dim layers go beside it, over the whole
  // screen.
  engine::RectTransform& SafeRoot(Parent parent, std::string name = "SafeArea");
  // A rounded panel.
  engine::RectTransform& Panel(Parent parent, std::string name, const Place& place);
  // Children stacked top down at full width, or left to right at their own sizes and centred
  // across, with the style's spacing.
  engine::RectTransform& Column(Parent parent, std::string name, const Place& place);
  engine::RectTransform& Row(Parent parent, std::string name, const Place& place);

  // By default a title is a band across the top of its parent.
  engine::Text& Title(Parent parent, std::string name, std::string text,
                      const Place& place = Place::Top(0.0f));
  engine::Text& Label(Parent parent, std::string name, std::string text, const Place& place,
                      TextRole role = TextRole::Body,
                      engine::Alignment alignment = engine::Alignment::MiddleLeft);
  // A plain rectangle of colour: marks, rules, a crosshair's lines.
  engine::Image& Block(Parent parent, std::string name, engine::Vector4 colour, const Place& place);
  // A picture from the icon set, kept to its shape.
  engine::Image& Icon(Parent parent, std::string name, std::string_view icon, const Place& place);

  // Parts: Face (the skin), Face/Label.
  TextButtonParts TextButton(Parent parent, std::string name, std::string text,
                             const Place& place = {}, ButtonRole role = ButtonRole::Primary,
                             bool silent = false);
  // Parts: Face, Face/Icon.
  IconButtonParts IconButton(Parent parent, std::string name, std::string_view icon,
                             const Place& place = {}, ButtonRole role = ButtonRole::Secondary,
                             bool silent = false);

  // An icon and a number on a plate, as cash, gold, grenades or kills. Parts: Icon, Value.
  CounterParts Counter(Parent parent, std::string name, std::string_view icon, std::string value,
                       const Place& place = {});
  // A horizontal bar filled from the left. Parts: Fill.
  BarParts Bar(Parent parent, std::string name, float fillAmount, const Place& place = {});

  // A label on the left and a slider on the right. Parts: Label, Slider, Slider/Track,
  // Slider/Track/Fill, Slider/Handle.
  SliderRowParts SliderRow(Parent parent, std::string name, std::string label, float minValue,
                           float maxValue, float value, const Place& place = {});
  // A label on the left and an on/off switch, a button whose face shows the state, on the
  // right. The screen keeps the state and shows it with ShowSwitch. Parts: Label, Switch,
  // Switch/Face.
  ToggleRowParts ToggleRow(Parent parent, std::string name, std::string label, bool on,
                           const Place& place = {});
  static void ShowSwitch(engine::Image& image, bool on);

  // A one-line text field. Parts: Selection, Text, Placeholder, Caret.
  TextFieldParts TextField(Parent parent, std::string name, std::string hint,
                           int characterLimit = 0, const Place& place = {});
  // A list taller than its view, dragged up and down. Parts: Content.
  ScrollListParts ScrollList(Parent parent, std::string name, const Place& place);
  // A row wider than its view, dragged sideways, as a shop's shelf of tiles; what goes under
  // Content is placed left to right at its own size. Parts: Content.
  ScrollListParts ScrollRow(Parent parent, std::string name, const Place& place);

  // Tiles of one size in rows, as many across as fit (or `columns`); the tiles go under it.
  engine::RectTransform& TileGrid(Parent parent, std::string name, const Place& place,
                                  engine::Vector2 cellSize = {0.0f, 0.0f}, int columns = 0);
  // A tile for a grid: a button with a picture, a label and the selected and locked overlays.
  // Parts: Face, Face/Picture, Face/Label, Face/Selected, Face/Locked (with Face/Locked/Lock).
  TileParts Tile(Parent grid, std::string name, std::string label, std::string_view picture = {});

  // The modal popup: a panel with a title, a description and a row of two buttons, under the
  // fixed names Title, Description, Buttons, Buttons/Button1 and Buttons/Button2, each
  // button's label in its first child (Face/Label). Centred at the style's size by default;
  // it is built shown, at full scale and opacity.
  PopupParts Popup(Parent parent, std::string name = "Popup", const Place& place = {});
  // The dimming layer behind a popup, over the whole parent; it takes the touches it covers.
  engine::Image& Dimmer(Parent parent, std::string name = "Fader");

 private:
  engine::RectTransform& Rect(Parent parent, std::string name, const Place& place,
                              engine::Vector2 fallback = {0.0f, 0.0f});
  engine::Image& Skin(engine::RectTransform& rect, std::string_view skin,
                      engine::Vector4 colour) const;
  engine::Text& TextOn(engine::RectTransform& rect, std::string text, TextRole role,
                       engine::Alignment alignment) const;
  // A button's rectangle with its clear hit area, the button and its feedback, and its face.
  struct ButtonBaseParts {
    engine::RectTransform& rect;
    engine::Button& button;
    engine::RectTransform& face;
    engine::Image& faceImage;
  };
  ButtonBaseParts ButtonBase(Parent parent, std::string name, const Place& place,
                             engine::Vector2 fallback, std::string_view skin,
                             engine::Vector4 colour, bool silent);

  engine::World& world_;
  UiStyle& style_;
  Backdrop backdrop_;
};

}  // namespace content
