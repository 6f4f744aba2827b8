/*
 * Builds the widgets of a team deathmatch in code and gives handles to the changing parts to the
 * components that will write to them. BuildMatchHud puts the score board and the kill feed under
 * one safe area on the HUD canvas, then the result screen on the menu canvas. Board, feed and
 * screen are all left inactive: the controller reaches the first two through tdmObjects and the
 * last through screen_TDMCompleted. Feed entries and table rows are prefabs, whose builder lambdas
 * wire up a KillInfoItem or UITDMMemberStats on the root they are given. The widths of the table's
 * heads and rows are written separately and have to agree.
 */
#include "content/mission/MatchHud.h"

#include <string>

#include "content/teamdeathmatch/TeamsFile.h"
#include "content/ui/IconSet.h"
#include "content/ui/PadNavigation.h"
#include "content/ui/Widgets.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/mission/GameController.h"
#include "game/mission/TDMTimeHandlerScript.h"
#include "game/teamdeathmatch/KillInfoItem.h"
#include "game/teamdeathmatch/TDMCompleteScreen.h"
#include "game/teamdeathmatch/UITDMMemberStats.h"

namespace content {
namespace {

using engine::Vector2;
using engine::Vector4;

constexpr Vector2 kFlag{36, 24};      // a flag in the feed and the table, 3:2
constexpr float kFeedWidth = 460.0f;  // the feed's entries
constexpr float kFeedEntry = 38.0f;   // height of one entry
// Sets the feed's height, not a limit on entries: 6 * 38 + 30 = 258 units. Six entries with five
// gaps of 4 take 248, so they fit with 10 to spare.
constexpr int kFeedShown = 6;         // entries the feed has room for
constexpr float kFeedName = 150.0f;   // width of a name in the feed
constexpr float kTableRow = 44.0f;    // height of a row of the result table
// Must hold both team tables: 1040 less a margin of 24 on either side leaves 992, and two halves
// of 470 take 940, so 52 remain for the gap between them.
constexpr Vector2 kResultPanel{1040, 640};
// The low alpha keeps the band a tint, so the figures on the row stay readable.
constexpr Vector4 kPlayerRow{1.0f, 0.80f, 0.20f, 0.22f};  // under the player's own row

void Hidden(engine::Node& node) {
  node.SetActive(false);
}

// Makes a name label as tall as a feed entry and overrides the colour the Body role gave it. The
// text starts blank; the entry component that keeps the label's handle is the way to fill it in.
engine::Text& Name(Widgets& ui, engine::Node& row, const char* name, Vector4 colour,
                   engine::Alignment alignment, float width) {
  engine::Text& label =
      ui.Label(row, name, "", Place::Sized({width, kFeedEntry}), TextRole::Body, alignment);
  label.color = colour;
  return label;
}

// One feed entry. The killer's side's colour is `killer`, the victim's `killed`.
engine::Prefab KillEntryPrefab(const char* templateName, Vector4 killer, Vector4 killed) {
  // The colours are captured by value because the builder is kept in the returned prefab and
  // outlives this call's parameters.
  return engine::Prefab(templateName, [killer, killed](engine::Node& root) {
    engine::World& world = root.world();
    Widgets ui(world, Backdrop::View);
    root.AddComponent<engine::RectTransform>().sizeDelta = {kFeedWidth, kFeedEntry};
    auto& entry = root.AddComponent<game::KillInfoItem>();

    engine::Image& plate = ui.Block(root, "pnl_Item", ui.style().colours.hud, Place::Fill());
    engine::RectTransform& row = ui.Row(plate, "Row", Place::Fill({8, 8, 0, 0}));
    // ui.Row has already put the layout group on the node, so it is fetched and adjusted here
    // rather than added again. Contents are pushed to the right, towards the screen edge the feed
    // hangs from.
    auto* layout = row.node().GetComponent<engine::HorizontalLayoutGroup>();
    layout->childAlignment = engine::Alignment::MiddleRight;
    layout->spacing = 8.0f;
    entry.img_FlagKiller = ui.Icon(row, "img_FlagKiller", "", Place::Sized(kFlag));
    entry.txt_NameKiller =
        Name(ui, row.node(), "txt_NameKiller", killer, engine::Alignment::MiddleLeft, kFeedName);
    entry.img_Weapon = ui.Icon(row, "img_Weapon", "weapon_rifle", Place::Sized({60, 34}));
    entry.img_FlagKilled = ui.Icon(row, "img_FlagKilled", "", Place::Sized(kFlag));
    entry.txt_NameKilled =
        Name(ui, row.node(), "txt_NameKilled", killed, engine::Alignment::MiddleLeft, kFeedName);
    entry.pnl_Item = plate.node();
    // The plate is switched off, not the root: the KillInfoItem on the root stays active and has
    // pnl_Item as its handle for showing the entry.
    Hidden(plate.node());
  });
}

// The score board: both scores about the clock, which runs on the board itself.
void BuildScoreBoard(Widgets& ui, engine::Node& hud, game::GameController& controller,
                     const TeamsData& teams) {
  // Hangs 12 units below the top centre of the safe area. The row inside needs 90 + 150 + 90 = 330
  // of the board's 380 units, which leaves 50 for the gaps; widen the board along with any of the
  // three labels.
  engine::Image& board = ui.Block(hud, "pnl_ScoreBoard", ui.style().colours.hud,
                                  Place::At({0.5f, 1.0f}, {0, -12}, {380, 58}));
  engine::RectTransform& row = ui.Row(board, "Row", Place::Fill());
  row.node().GetComponent<engine::HorizontalLayoutGroup>()->childAlignment =
      engine::Alignment::MiddleCenter;
  engine::Text& scoreA = ui.Label(row, "txt_TeamAscore", "0", Place::Sized({90, 58}),
                                  TextRole::Counter, engine::Alignment::MiddleCenter);
  scoreA.color = ui.style().colours.teamA;
  engine::Text& clock = ui.Label(row, "txt_Timer", "", Place::Sized({150, 58}), TextRole::Counter,
                                 engine::Alignment::MiddleCenter);
  engine::Text& scoreB = ui.Label(row, "txt_TeamBscore", "0", Place::Sized({90, 58}),
                                  TextRole::Counter, engine::Alignment::MiddleCenter);
  scoreB.color = ui.style().colours.teamB;
  controller.txt_TeamAscore = scoreA;
  controller.txt_TeamBscore = scoreB;

  // The timer shares the board's node, so activating or hiding the board does the same to the
  // clock. Its label and its limit in seconds are set here, before the board can be shown.
  auto& timer = board.node().AddComponent<game::TDMTimeHandlerScript>();
  timer.timerText = clock;
  timer.lvl_TimeLimt = teams.matchSeconds;
  Hidden(board.node());
  controller.tdmObjects.emplace_back(&board.node());
}

// Builds an empty column at the upper right and gives the controller the two entry prefabs to fill
// it with. Entries are made elsewhere, under pnl_KillInfoShowcase.
void BuildKillFeed(Widgets& ui, engine::Node& hud, game::GameController& controller) {
  engine::RectTransform& feed =
      ui.Column(hud, "pnl_KillInfoShowcase",
                Place::TopRight({-16, -112}, {kFeedWidth, kFeedEntry * kFeedShown + 30}));
  // Clips whatever reaches beyond the feed's rectangle, so surplus entries are cut off at its edge
  // instead of running down the view.
  feed.node().AddComponent<engine::RectMask>();
  auto* column = feed.node().GetComponent<engine::VerticalLayoutGroup>();
  column->spacing = 4.0f;
  // Leaves the width to the entries, which set 460 by 38 on their own root; the column only stacks
  // them against its right side.
  column->controlChildBreadth = false;
  column->childAlignment = engine::Alignment::UpperRight;
  controller.pnl_KillInfoShowcase = feed.node();
  // The two prefabs differ only in having their colours swapped: A shows a killer of team A with a
  // victim of team B, B the reverse. Picking the wrong one would colour both names for the wrong
  // side.
  controller.itemKillInfoA =
      KillEntryPrefab("KillInfoA", ui.style().colours.teamA, ui.style().colours.teamB);
  controller.itemKillInfoB =
      KillEntryPrefab("KillInfoB", ui.style().colours.teamB, ui.style().colours.teamA);
  Hidden(feed.node());
  controller.tdmObjects.emplace_back(&feed.node());
}

// One row of the result table: flag, name, kills, deaths; a band under the player's own.
engine::Prefab MemberRowPrefab() {
  return engine::Prefab("MemberStats", [](engine::Node& root) {
    engine::World& world = root.world();
    Widgets ui(world);
    // Only the height is fixed here; the width of 0 leaves it to the list that holds the row.
    root.AddComponent<engine::RectTransform>().sizeDelta = {0, kTableRow};
    auto& stats = root.AddComponent<game::UITDMMemberStats>();
    engine::Image& item = ui.Block(root, "pnlItem", Vector4(0.0f), Place::Fill());
    // Built before the row of texts so that it lies beneath them. It starts hidden, and obj_Marker
    // is the handle by which the player's own row is marked.
    engine::Image& marker = ui.Block(item, "obj_Marker", kPlayerRow, Place::Fill());
    Hidden(marker.node());
    // Flag, name, kills and deaths take 36 + 250 + 70 + 70 = 426 units; with 10 of padding on
    // either side that is 446 of the 470 a table half offers.
    engine::RectTransform& row = ui.Row(item, "Row", Place::Fill({10, 10, 0, 0}));
    stats.img_Flag = ui.Icon(row, "img_Flag", "", Place::Sized(kFlag));
    stats.txt_name = ui.Label(row, "txt_name", "", Place::Sized({250, kTableRow}));
    stats.txt_Kills = ui.Label(row, "txt_Kills", "0", Place::Sized({70, kTableRow}),
                               TextRole::Counter, engine::Alignment::MiddleCenter);
    stats.txt_Deaths = ui.Label(row, "txt_Deaths", "0", Place::Sized({70, kTableRow}),
                                TextRole::Counter, engine::Alignment::MiddleCenter);
    stats.pnlItem = item.node();
    stats.obj_Marker = marker.node();
    // As with a feed entry, the root with its component stays active and only the visible item is
    // hidden.
    Hidden(item.node());
  });
}

// One team's half of the table: its name in its colour, the column heads and the rows' list.
engine::Node& TeamTable(Widgets& ui, engine::RectTransform& parent, const char* name,
                        const std::string& title, Vector4 colour) {
  engine::RectTransform& half = ui.Column(parent, name, Place::Sized({470, 0}));
  engine::Text& heading = ui.Label(half, "txt_Team", title, Place::Sized({0, 40}),
                                   TextRole::Heading, engine::Alignment::MiddleCenter);
  heading.color = colour;
  engine::RectTransform& heads = ui.Row(half, "Heads", Place::Sized({0, 30}));
  // These widths repeat the cells of MemberRowPrefab. Change them together, or the heads no longer
  // stand over their columns.
  const std::pair<const char*, float> columns[] = {
      {"", kFlag.x}, {"NAME", 250}, {"KILLS", 70}, {"DEATHS", 70}};
  ui.Block(heads, "Indent", Vector4(0.0f), Place::Sized({0, 30}));
  for (const auto& [label, width] : columns) {
    ui.Label(heads, label[0] == '\0' ? "Flag" : label, label, Place::Sized({width, 30}),
             TextRole::Caption, engine::Alignment::MiddleCenter);
  }
  // Five and a half rows, 5.5 * 44 = 242 units: a sixth row is cut in half, which shows that the
  // list can be scrolled. The list's content node is returned, since that is where rows must be
  // parented to scroll.
  const ScrollListParts list = ui.ScrollList(half, "List", Place::Sized({0, 5.5f * kTableRow}));
  return list.content.node();
}

// Nests the panel in a dimmed root: the dim fills the whole canvas, while the panel sits in the
// safe area. The TDMCompleteScreen goes on the root and gets handles to everything that depends on
// the outcome.
void BuildResultScreen(Widgets& ui, engine::Node& menus, game::GameController& controller,
                       const TeamsData& teams) {
  engine::Image& root = ui.Block(menus, "screen_TDMCompleted", Vector4(0.0f), Place::Fill());
  ui.Dimmer(root);
  engine::RectTransform& panel =
      ui.Panel(ui.SafeRoot(root, "Content"), "pnl_Screen", Place::Centre({0, 0}, kResultPanel));
  auto& screen = root.node().AddComponent<game::TDMCompleteScreen>();

  // The banner: what became of the match, in a picture and in words, and what it paid.
  engine::RectTransform& banner = ui.Row(panel, "Banner", Place::Top(96, ui.Padding()));
  banner.node().GetComponent<engine::HorizontalLayoutGroup>()->childAlignment =
      engine::Alignment::MiddleCenter;
  screen.img_MatchResult = ui.Icon(banner, "img_MatchResult", "trophy", Place::Sized({80, 80}));
  screen.txt_MatchResult = ui.Title(banner, "txt_MatchResult", "", Place::Sized({300, 80}));
  // Pictures and words are parallel lists: 0 is skull and DEFEAT, 1 trophy and VICTORY, 2 star and
  // DRAW. Reorder or extend both at once.
  screen.matchResults = {IconSet::Shared().Get("skull"), IconSet::Shared().Get("trophy"),
                         IconSet::Shared().Get("star")};
  screen.matchResultTexts = {"DEFEAT", "VICTORY", "DRAW"};
  // The figure is formatted from kWinPrize once, while building, so the label follows the
  // constant. The counter starts hidden and is shown through obj_Prize.
  const CounterParts prize =
      ui.Counter(banner, "obj_Prize", "cash",
                 "+" + std::to_string(game::TDMCompleteScreen::kWinPrize), Place::Sized({180, 52}));
  screen.obj_Prize = prize.rect.node();
  Hidden(prize.rect.node());

  // The insets keep the tables clear of the 96-unit banner above and the 64-unit buttons below:
  // 640 - 120 - 104 leaves 416 units of height.
  engine::RectTransform& tables = ui.Row(panel, "Tables", Place::Fill({24, 24, 120, 104}));
  tables.node().GetComponent<engine::HorizontalLayoutGroup>()->childAlignment =
      engine::Alignment::UpperCenter;
  // Team A is the player's side and carries its own name; the other side has a fixed title.
  screen.pnlStatsTeamA =
      TeamTable(ui, tables, "TeamA", teams.playerTeam.name, ui.style().colours.teamA);
  screen.pnlStatsTeamB = TeamTable(ui, tables, "TeamB", "OPPONENTS", ui.style().colours.teamB);
  screen.item_MemberStats = MemberRowPrefab();

  engine::RectTransform& buttons = ui.Row(panel, "Buttons", Place::Bottom(64, ui.Padding()));
  buttons.node().GetComponent<engine::HorizontalLayoutGroup>()->childAlignment =
      engine::Alignment::MiddleCenter;
  engine::Button& home = ui.TextButton(buttons, "btn_Home", "HOME", Place::Sized({200, 64}),
                                       ButtonRole::Secondary, true)
                             .button;
  engine::Button& replay = ui.TextButton(buttons, "btn_PlayAgain", "PLAY AGAIN",
                                         Place::Sized({200, 64}), ButtonRole::Primary, true)
                               .button;
  // The lambda holds the controller by reference, so the controller has to be alive whenever the
  // button is clicked.
  home.onClick.AddListener(controller, [&controller] { controller.OnHome(); });
  replay.onClick.AddListener(controller, [&controller] { controller.OnReplay(); });
  // A gamepad starts on PLAY AGAIN, the primary choice, although HOME stands before it in the row.
  root.node().AddComponent<PadNavigation>().first = replay;

  screen.pnl_Screen = panel.node();
  // Panel and root are switched off separately, so showing the result takes both: activating the
  // root alone brings up the dim without the panel.
  Hidden(panel.node());
  Hidden(root.node());
  controller.screen_TDMCompleted = screen;
}

}  // namespace

// Expects the HUD and menu canvases to exist already, along with a controller that can take the
// handles.
void BuildMatchHud(engine::World& world, game::GameController& controller, engine::Node& hud,
                   engine::Node& menus, const TeamsData& teams) {
  engine::World::BuildScope scope(world);
  // The board and the feed lie straight over the game view and use the widget set made for that
  // backdrop; the result screen has a panel of its own and uses the default set.
  Widgets view(world, Backdrop::View);
  engine::Node& area = view.SafeRoot(hud, "MatchStatus").node();
  BuildScoreBoard(view, area, controller, teams);
  BuildKillFeed(view, area, controller);
  Widgets ui(world);
  BuildResultScreen(ui, menus, controller, teams);
}

}  // namespace content
