/*
 * Builds the line-up screen and fills the TDMTeams component with the teams' data, the member
 * slots and the controls it drives. TeamColumn makes one side's heading and hidden slots and
 * returns the slots' handles in order from the top. Nothing starts here: the weapon selection
 * screen calls Init on the component once this screen has been opened.
 */
#include "content/menu/TDMTeamsScreen.h"

#include <string>

#include "content/menu/LoadingScreen.h"
#include "content/teamdeathmatch/TeamsFile.h"
#include "content/ui/IconSet.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/teamdeathmatch/TDMTeams.h"

namespace content {
namespace {

using engine::Vector2;
using engine::Vector4;

// The columns take their width from the slot: centred at -270 and 270, they leave 100 units
// between them, enough for the 90-wide "VS".
constexpr Vector2 kSlot{440, 56};
constexpr Vector2 kFlag{54, 36};

// One team's column: its title in its colour and its slots, hidden until a member joins.
std::vector<engine::Handle<game::MemberItem>> TeamColumn(Widgets& ui, engine::RectTransform& area,
                                                         const char* name, const std::string& title,
                                                         float x, Vector4 colour, int slots) {
  engine::RectTransform& column =
      ui.Column(area, name, Place::At({0.5f, 1.0f}, {x, -20}, {kSlot.x, 460}));
  engine::Text& heading = ui.Label(column, "txt_Team", title, Place::Sized({0, 48}),
                                   TextRole::Heading, engine::Alignment::MiddleCenter);
  heading.color = colour;
  std::vector<engine::Handle<game::MemberItem>> items;
  // A count of zero leaves just the heading and an empty list.
  for (int slot = 0; slot < slots; ++slot) {
    engine::Image& plate = ui.Block(column, "Member" + std::to_string(slot + 1),
                                    ui.style().colours.inset, Place::Sized(kSlot));
    ui.Block(plate, "Stripe", colour, Place::At({0.0f, 0.5f}, {0, 0}, {6, kSlot.y}));
    // The component sits on the plate itself, so showing a member's plate brings its stripe, flag
    // and name with it.
    auto& item = plate.node().AddComponent<game::MemberItem>();
    // Left to right, the stripe ends at 6, the flag runs from 20 to 74 and the name from 90 to
    // 420, inside the slot's 440.
    item.flag = ui.Icon(plate, "flag", "", Place::At({0.0f, 0.5f}, {20, 0}, kFlag));
    item.name = ui.Label(plate, "name", "", Place::At({0.0f, 0.5f}, {90, 0}, {330, kSlot.y}),
                         TextRole::Body);
    plate.node().SetActive(false);
    items.emplace_back(&item);
  }
  return items;
}

}  // namespace

void BuildTDMTeamsScreen(const MenuScreenContext& context) {
  IconLookupFromAtlas(context.world);
  engine::RectTransform& area = ScreenFrame(context);
  Widgets& ui = context.ui;
  const TeamsData& teams = TheTeams();
  auto& lineUp = context.screen.AddComponent<game::TDMTeams>();
  // The component's data is set before its slots and controls, and comes from the teams file, so
  // teams and timing can change without touching this code.
  lineUp.playerTeam = teams.playerTeam;
  lineUp.availableEnemyTeam = teams.enemyTeams;
  lineUp.flags = teams.flags;
  lineUp.timer = teams.countdown;
  lineUp.teamA =
      TeamColumn(ui, area, "TeamA", "YOUR TEAM", -270, ui.style().colours.teamA, teams.teamASlots);
  lineUp.teamB =
      TeamColumn(ui, area, "TeamB", "OPPONENTS", 270, ui.style().colours.teamB, teams.teamBSlots);
  ui.Title(area, "txt_Versus", "VS", Place::At({0.5f, 1.0f}, {0, -200}, {90, 60}));

  engine::Text& details = ui.Label(area, "txt_Dtails", "", Place::Bottom(60, {40, 320, 0, 30}),
                                   TextRole::Heading, engine::Alignment::MiddleCenter);
  details.node().SetActive(false);
  lineUp.txt_Dtails = details;
  const TextButtonParts start =
      ui.TextButton(area, "btn_Start", "START", Place::BottomRight({-40, 30}, {240, 76}),
                    ButtonRole::Primary, true);
  // No click listener is added here; the button reaches the component through btn_Start.
  start.button.node().SetActive(false);
  lineUp.btn_Start = start.button;
  // The component gets the way to the loading screen as a callback, so it needs no knowledge of
  // the content code that provides it.
  lineUp.goToLoading = GoToLoadingAndLoad;
}

}  // namespace content
