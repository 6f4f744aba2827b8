#pragma once

#include <memory>

#include "engine/core/EventList.h"
#include "engine/math/Vector.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {
class Font;
class World;
}  // namespace engine

namespace content {

// What a text is for; each role has its own size, weight and colour.
enum class TextRole { Title, Heading, Body, Caption, Button, Counter };

// What a screen's text stands on: the game's panels and buttons, or the 3D view itself (the
// heads-up display), whose sky and floor may be as light as the text.
enum class Backdrop { Panels, View };

// What a button stands for: the screen's main action, any other, or one that cannot be undone.
enum class ButtonRole { Primary, Secondary, Danger };

// The one look of the game's menus, popups and heads-up display: colours, text, sizes and how
// buttons answer a press, and the hook every button click raises so that the game can play its
// button sound (the user interface makes no sound of its own). One per world, made on first
// use; the widget factory reads it as it builds, so changes apply to widgets built afterwards.
class UiStyle {
 public:
  static UiStyle& Of(engine::World& world);

  // The rounded corners of the panel, button and field skins, atlas pixels (one canvas unit
  // each where the skin is drawn at its own size).
  static constexpr float kCornerRadius = 12.0f;

  struct Colours {
    engine::Vector4 panel{0.13f, 0.16f, 0.22f, 0.94f};
    engine::Vector4 inset{0.0f, 0.0f, 0.0f, 0.32f};   // rows, lists and tracks inside a panel
    engine::Vector4 hud{0.05f, 0.06f, 0.08f, 0.55f};  // plates behind counters over the view
    engine::Vector4 primary{0.95f, 0.62f, 0.15f, 1.0f};
    engine::Vector4 secondary{0.30f, 0.37f, 0.48f, 1.0f};
    engine::Vector4 danger{0.86f, 0.24f, 0.20f, 1.0f};
    engine::Vector4 text{0.97f, 0.96f, 0.93f, 1.0f};
    engine::Vector4 mutedText{0.70f, 0.74f, 0.80f, 1.0f};
    engine::Vector4 field{0.95f, 0.95f, 0.96f, 1.0f};
    engine::Vector4 fieldText{0.10f, 0.10f, 0.12f, 1.0f};
    engine::Vector4 hint{0.45f, 0.45f, 0.50f, 0.9f};
    engine::Vector4 selection{0.95f, 0.62f, 0.15f, 0.35f};
    engine::Vector4 fill{0.30f, 0.85f, 0.35f, 1.0f};  // bars, as health is
    engine::Vector4 highlight{1.0f, 0.80f, 0.20f, 1.0f};
    engine::Vector4 locked{0.04f, 0.05f, 0.07f, 0.5f};  // over a locked tile
    engine::Vector4 dimmer{0.0f, 0.0f, 0.0f, 0.6f};     // behind a popup
    // A team deathmatch's two sides: the player's team and the opponents.
    engine::Vector4 teamA{0.38f, 0.72f, 1.0f, 1.0f};
    engine::Vector4 teamB{1.0f, 0.36f, 0.30f, 1.0f};
  } colours;

  struct TextLook {
    float size = 24.0f;  // canvas units
    bool bold = false;
    engine::Vector4 colour{1.0f};
  };
  TextLook title{34.0f, true, colours.text};
  TextLook heading{28.0f, true, colours.text};
  TextLook body{24.0f, false, colours.text};
  TextLook caption{18.0f, false, colours.mutedText};
  TextLook button{26.0f, true, {1.0f, 1.0f, 1.0f, 1.0f}};
  TextLook counter{26.0f, true, colours.text};
  const TextLook& Look(TextRole role) const;
  // Every text has a dark edge: a soft shadow on panels, an outline over the view.
  engine::TextEffect panelText{engine::TextEffect::Kind::Shadow, {0.0f, 0.0f, 0.0f, 0.45f}, 1.5f};
  engine::TextEffect viewText{engine::TextEffect::Kind::Outline, {0.0f, 0.0f, 0.0f, 0.9f}, 2.0f};
  const engine::TextEffect& TextEffectOn(Backdrop backdrop) const {
    return backdrop == Backdrop::View ? viewText : panelText;
  }
  engine::Vector4 ButtonColour(ButtonRole role) const;
  std::shared_ptr<engine::Font> font;  // empty: the engine's DejaVu Sans

  // Canvas units; widgets built without a size take these.
  struct Sizes {
    float padding = 16.0f;  // inside panels and popups
    float spacing = 10.0f;  // between rows and between the widgets in a row
    float titleHeight = 48.0f;
    float button = 64.0f;  // height of text buttons
    float buttonWidth = 220.0f;
    float iconButton = 64.0f;  // side of square icon buttons
    float row = 44.0f;         // height of labelled rows, counters and fields
    float rowWidth = 440.0f;
    float counterWidth = 180.0f;
    float bar = 24.0f;  // height of bars
    float barWidth = 240.0f;
    float track = 12.0f;  // height of a slider's track
    float knob = 36.0f;   // side of a slider's handle
    engine::Vector2 toggle{80.0f, 40.0f};
    float tile = 96.0f;
    engine::Vector2 popup{560.0f, 300.0f};
  } sizes;

  // Buttons' faces tinted for their state, and how they sink while held.
  engine::ColorBlock buttonStates{
      {1.0f, 1.0f, 1.0f, 1.0f}, {0.82f, 0.82f, 0.82f, 1.0f}, {0.55f, 0.55f, 0.58f, 1.0f}};
  struct Press {
    float scale = 0.92f;          // of the face while held
    float seconds = 0.06f;        // unscaled, from rest to fully sunk, and back
    float disabledAlpha = 0.55f;  // of the whole face, label and icon while not interactable
  } press;

  // Raised once for each click of a button built by the factory, unless built silent.
  engine::EventList<> onClickSound;
};

}  // namespace content
