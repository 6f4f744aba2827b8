/*
 * Builds the mode screen from a table of cards, each a panel with an icon, two texts and a Select
 * button. A click passes the card's mode number to the ModeSelection component added to the
 * screen, which carries out the choice. A further mode needs a row in the table and a place for
 * its card.
 */
#include "content/menu/ModeSelectionScreen.h"

#include "engine/ui/Button.h"
#include "game/menu/ModeSelection.h"

namespace content {
namespace {

struct ModeCard {
  const char* name;
  const char* title;
  const char* text;
  const char* icon;
  int mode;
  // Cards are 440 wide, so centres at -250 and 250 leave a gap of 60 between them.
  float x;  // canvas units from the middle
};

constexpr ModeCard kCards[] = {
    {"btn_Career", "Career", "Missions against waves of enemies.", "trophy",
     game::ModeSelection::kCareerMode, -250.0f},
    {"btn_TeamDeathmatch", "Team Deathmatch", "Two teams, one clock.", "skull",
     game::ModeSelection::kTeamDeathmatchMode, 250.0f},
};

}  // namespace

void BuildModeSelectionScreen(const MenuScreenContext& context) {
  engine::RectTransform& area = ScreenFrame(context);
  Widgets& ui = context.ui;
  auto& modes = context.screen.AddComponent<game::ModeSelection>();
  const engine::Handle<game::ModeSelection> owner(&modes);
  for (const ModeCard& card : kCards) {
    auto& panel =
        ui.Panel(area, std::string("pnl_") + card.title, Place::Centre({card.x, 0}, {440, 420}));
    ui.Icon(panel, "img_Mode", card.icon, Place::Top(150, {0, 0, 30, 0}));
    ui.Label(panel, "txt_Mode", card.title, Place::Centre({0, -10}, {400, 50}), TextRole::Heading,
             engine::Alignment::MiddleCenter);
    ui.Label(panel, "txt_About", card.text, Place::Centre({0, -60}, {400, 40}), TextRole::Caption,
             engine::Alignment::MiddleCenter);
    const TextButtonParts button =
        ui.TextButton(panel, card.name, "Select", Place::Bottom(76, {70, 70, 0, 28}));
    const int mode = card.mode;
    // The handle is looked up at the click, so a press after the controller has gone does nothing.
    button.button.onClick.AddListener(context.screen, [owner, mode] {
      if (game::ModeSelection* live = owner.Get()) {
        live->OnModeSelection(mode);
      }
    });
  }
}

}  // namespace content
