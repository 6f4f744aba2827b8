#include "content/menu/MainMenuScreen.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

using game::UIScreenType;

void BuildMainMenuScreen(const MenuScreenContext& context) {
  Widgets& ui = context.ui;
  engine::Node& screen = context.screen;
  game::UIScreen& uiScreen = context.uiScreen;

  ui.Label(screen, "txt_GameName", "SKIRMISH", Place::TopLeft({60, -40}, {640, 90}),
           TextRole::Title, engine::Alignment::MiddleLeft)
      .fontSize = 72.0f;
  ui.Label(screen, "txt_Tagline", "Hold the line. Take the map.",
           Place::TopLeft({64, -128}, {640, 40}), TextRole::Caption);

  auto& balances = ui.Row(screen, "Balances", Place::TopRight({-40, -40}, {420, 56}));
  ui.Counter(balances, "txt_Cash", "cash", "0", Place::Sized({200, 56}));
  ui.Counter(balances, "txt_Coin", "gold", "0", Place::Sized({200, 56}));

  const TextButtonParts play =
      ui.TextButton(screen, "btn_Play", "PLAY", Place::Centre({0, -10}, {360, 110}));
  play.label.fontSize = 48.0f;
  uiScreen.ButtonToScreenList.push_back({&play.button, UIScreenType::Mode_Selection});

  auto& row = ui.Row(screen, "Buttons", Place::Bottom(96, {40, 40, 0, 40}));
  const struct {
    const char* name;
    const char* text;
    UIScreenType target;
  } kNavigation[] = {
      {"btn_Setting", "Settings", UIScreenType::Settings},
      {"btn_Store", "Store", UIScreenType::Store},
      {"btn_DailyBonus", "Daily Bonus", UIScreenType::DailyBonus},
      {"btn_Profile", "Profile", UIScreenType::Player_Profile},
  };
  for (const auto& entry : kNavigation) {
    const TextButtonParts button =
        ui.TextButton(row, entry.name, entry.text, Place::Sized({210, 80}), ButtonRole::Secondary);
    uiScreen.ButtonToScreenList.push_back({&button.button, entry.target});
  }
}

}  // namespace content
