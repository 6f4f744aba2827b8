/*
 * Builds the settings controls and stores them in the UISetting component, which owns what they
 * do. The switches and the slider are handed over as handles, while the quality buttons are wired
 * here in both directions: a click calls OnGraphic with the preset's name, and onGraphicShown
 * brings back the name to highlight. That name is the only link between preset, button and
 * highlight, so it must be the same text throughout.
 */
#include "content/menu/SettingsScreen.h"

#include <string>
#include <vector>

#include "content/ui/IconSet.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menu/UISetting.h"

namespace content {
namespace {

using game::UISetting;

// A switch row whose button and face the controller keeps.
void AddSwitch(Widgets& ui, engine::RectTransform& column, const char* name, const char* label,
               engine::Handle<engine::Button>& button, engine::Handle<engine::Image>& face) {
  const ToggleRowParts row = ui.ToggleRow(column, name, label, true, Place::Sized({520, 56}));
  // Both handles are references to the controller's fields, so these assignments are what connects
  // the row to it.
  button = row.button;
  face = row.image;
}

// One button a quality; the chosen one takes the main colour.
void AddQualityButtons(Widgets& ui, engine::RectTransform& area, UISetting& settings) {
  auto& column = ui.Column(area, "Graphics", Place::TopRight({-40, -30}, {360, 330}));
  ui.Label(column, "txt_Graphics", "Graphics", Place::Sized({360, 48}), TextRole::Heading,
           engine::Alignment::MiddleCenter);
  std::vector<std::pair<std::string, engine::Handle<engine::Image>>> faces;
  // The presets come from the engine's list, so a preset added there gets its button here without
  // further code.
  for (const engine::GraphicsPreset& preset : engine::GraphicsPresets()) {
    const std::string name(preset.name);
    const TextButtonParts button =
        ui.TextButton(column, "btn_" + name, name, Place::Sized({300, 72}), ButtonRole::Secondary);
    button.button.onClick.AddListener(settings, [&settings, name] { settings.OnGraphic(name); });
    // Relies on TextButton making a child called "Face" that carries an Image; neither lookup is
    // checked, so renaming that child breaks this screen.
    faces.emplace_back(name, button.button.node().FindChild("Face")->GetComponent<engine::Image>());
  }
  const UiStyle& style = ui.style();
  // The handles are copied into the listener, but the style is held by reference and must outlive
  // it.
  settings.onGraphicShown.AddListener(settings, [faces, &style](const std::string& chosen) {
    for (const auto& [name, face] : faces) {
      if (engine::Image* image = face.Get()) {
        // Recolours the whole set each time, so the former choice falls back to secondary; a name
        // that matches no preset leaves them all secondary.
        image->color =
            style.ButtonColour(name == chosen ? ButtonRole::Primary : ButtonRole::Secondary);
      }
    }
  });
}

}  // namespace

void BuildSettingsScreen(const MenuScreenContext& context) {
  engine::RectTransform& area = ScreenFrame(context);
  Widgets& ui = context.ui;
  auto& settings = context.screen.AddComponent<UISetting>();
  settings.spr_ON = IconSet::Shared().Get("switch_on");
  settings.spr_OFF = IconSet::Shared().Get("switch_off");

  auto& column = ui.Column(area, "Switches", Place::TopLeft({40, -30}, {560, 420}));
  AddSwitch(ui, column, "btn_Sound", "Sound", settings.btn_Sound, settings.img_Sound);
  AddSwitch(ui, column, "btn_Music", "Music", settings.btn_Music, settings.img_Music);
  // The slider's range is the controller's own, so the two cannot drift apart.
  const SliderRowParts sensitivity =
      ui.SliderRow(column, "sldr_Sensitivity", "Sensitivity", UISetting::kMinSensitivity,
                   UISetting::kMaxSensitivity, 1.0f, Place::Sized({520, 56}));
  settings.sldr_Sensitivity = sensitivity.slider;
  AddSwitch(ui, column, "btn_LeftHanded", "Left-handed controls", settings.btn_LeftHanded,
            settings.img_LeftHanded);
  AddSwitch(ui, column, "btn_AimAssist", "Aim assist", settings.btn_AimAssist,
            settings.img_AimAssist);

  AddQualityButtons(ui, area, settings);
  // Set after the switches are built, since AddSwitch is what fills btn_Sound.
  context.navigation.first = settings.btn_Sound.Get();
}

}  // namespace content
