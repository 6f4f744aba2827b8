/*
 * Builds the week of reward tiles and keeps their look in step with a DailyRewardCalendar. The
 * calendar and UIDailyBonus are components of the same screen: a click goes to
 * UIDailyBonus::OnCollect with the tile's index, and the calendar's OnTilesRefreshed event runs
 * ShowCalendar, which repaints the whole week through the handles kept in CalendarView. Menu
 * supplies the callbacks by which UIDailyBonus reaches popups, screens and balances.
 */
#include "content/menu/DailyBonusScreen.h"

#include <array>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/UIDailyBonus.h"
#include "game/menu/UIMain.h"
#include "game/menu/UIManager.h"
#include "kit/rewards/DailyRewardCalendar.h"

namespace content {
namespace {

using kit::DailyRewardCalendar;

// What each tile shows of its day's reward (the grant itself is UIDailyBonus's).
struct TileLook {
  const char* picture;
  const char* amount;
};
// Indexed by tile, so entry 0 is Day 1. This is display text only: a changed reward has to be
// changed here as well as where it is granted.
constexpr std::array<TileLook, DailyRewardCalendar::kTileCount> kTileLooks = {{
    {"gold", "500"},
    {"medkit", "x1"},
    {"grenade", "x5"},
    {"cash", "5000"},
    {"weapon_rifle", "AK-47"},
    {"gold", "2000"},
    {"weapon_sniper", "Sniper"},
}};

// The parts of one tile that change with the calendar.
struct DayTile {
  engine::Handle<engine::Image> face;
  engine::Handle<engine::Image> picture;
  engine::Handle<engine::Image> waiting;  // the bright rim of today's tile
  engine::Handle<engine::Node> coming;    // the cover with a lock
  engine::Handle<engine::Text> status;
};

// Handles to what ShowCalendar changes, filled in during the build and then shared with the
// refresh listener.
struct CalendarView {
  std::array<DayTile, DailyRewardCalendar::kTileCount> tiles;
  engine::Handle<engine::Button> collect;
  engine::Handle<engine::Text> collectLabel;
};

// Sets each part in every state, so a tile can move between states in any order. With day 1
// claimed and day 2 claimable, tile 0 is dimmed and says "Claimed", tile 1 has the rim and says
// "Today", and tiles 2 to 6 carry the lock cover.
void ShowCalendar(const CalendarView& view, const DailyRewardCalendar& calendar,
                  const UiStyle& style) {
  for (int i = 0; i < DailyRewardCalendar::kTileCount; ++i) {
    const kit::DailyRewardTile& tile = calendar.tiles[i];
    const DayTile& shown = view.tiles[i];
    shown.waiting->node().SetActive(tile.claimable);
    shown.coming->SetActive(!tile.claimed && !tile.claimable);
    // Claimed is tested before claimable here and in the status text, so it wins should both be
    // set.
    shown.face->color = tile.claimed     ? style.colours.fill
                        : tile.claimable ? style.colours.primary
                                         : style.colours.secondary;
    shown.picture->color.w = tile.claimed ? 0.45f : 1.0f;
    shown.status->text = tile.claimed ? "Claimed" : tile.claimable ? "Today" : "";
  }
  const bool waiting = calendar.AnyClaimable();
  view.collect->interactable = waiting;
  view.collectLabel->text = waiting ? "COLLECT" : "Come back tomorrow";
}

// Each callback looks up its target when it is called, not when the menu is built, and does
// nothing if there is none.
game::DailyBonusMenu Menu() {
  using game::UIManager;
  game::DailyBonusMenu menu;
  menu.goToDailyBonus = [] {
    if (UIManager* manager = UIManager::Instance()) {
      manager->GoToScreen(game::UIScreenType::DailyBonus);
    }
  };
  menu.showOneButtonPopup = [](const std::string& title, const std::string& text,
                               std::function<void()> onOk) {
    if (UIManager* manager = UIManager::Instance()) {
      // onOk is this call's own copy, so it can be moved into the popup's single button.
      manager->ShowPopup(game::UIPopupType::OneButtonPopup, title, text, {{"OK", std::move(onOk)}});
    }
  };
  menu.dismissPopup = [] {
    if (UIManager* manager = UIManager::Instance()) {
      manager->DismissPopup();
    }
  };
  menu.refreshBalances = [] {
    if (game::UIMain* main = game::UIMain::Find()) {
      main->InitCashAndCoins();
    }
  };
  return menu;
}

// Builds one day's column. The index counts from 0 for the tables and OnCollect, while the names
// and the label show it from 1.
DayTile AddDay(Widgets& ui, engine::RectTransform& week, int index, game::UIDailyBonus& bonus) {
  auto& column = ui.Column(week, "Day" + std::to_string(index + 1), Place::Sized({150, 300}));
  ui.Label(column, "txt_Day", "Day " + std::to_string(index + 1), Place::Sized({150, 40}),
           TextRole::Heading, engine::Alignment::MiddleCenter);
  // Tile takes no Place of its own; a grid of one cell gives it its 150 by 190.
  auto& cell = ui.TileGrid(column, "Cell", Place::Sized({150, 190}), {150, 190}, 1);
  const TileParts tile =
      ui.Tile(cell, "btn_Collect", kTileLooks[index].amount, kTileLooks[index].picture);
  tile.button.onClick.AddListener(bonus, [&bonus, index] { bonus.OnCollect(index); });
  engine::Text& status = ui.Label(column, "txt_Status", "", Place::Sized({150, 36}),
                                  TextRole::Caption, engine::Alignment::MiddleCenter);
  // Looks the image up by name and uses it at once, so the tile's button must have a child "Face"
  // with an Image.
  engine::Image& face = *tile.button.node().FindChild("Face")->GetComponent<engine::Image>();
  // The order must match DayTile's fields: the selected mark becomes the rim, the locked cover the
  // one for days to come.
  return {face, tile.picture, tile.selected, tile.locked.node(), status};
}

}  // namespace

void BuildDailyBonusScreen(const MenuScreenContext& context) {
  engine::RectTransform& area = ScreenFrame(context);
  Widgets& ui = context.ui;
  auto& calendar = context.screen.AddComponent<DailyRewardCalendar>();
  auto& bonus = context.screen.AddComponent<game::UIDailyBonus>();
  bonus.calendar = calendar;
  bonus.menu = Menu();

  ui.Label(area, "txt_Note", "Come back every day for a new reward!", Place::Top(56, {0, 0, 16, 0}),
           TextRole::Body, engine::Alignment::MiddleCenter);
  // Seven columns of 150 take 1050 of the 1110, which leaves 60 for the six gaps.
  auto& week = ui.Row(area, "Week", Place::Centre({0, 20}, {1110, 300}));
  // Shared, because the refresh listener still needs the view after this function has returned.
  auto view = std::make_shared<CalendarView>();
  for (int i = 0; i < DailyRewardCalendar::kTileCount; ++i) {
    view->tiles[i] = AddDay(ui, week, i, bonus);
  }
  // The big button takes whichever tile is waiting.
  const TextButtonParts collect = ui.TextButton(area, "btn_CollectToday", "COLLECT",
                                                Place::At({0.5f, 0.0f}, {0, 28}, {420, 84}));
  collect.button.onClick.AddListener(bonus, [&bonus, &calendar] {
    for (int i = 0; i < DailyRewardCalendar::kTileCount; ++i) {
      if (calendar.tiles[i].claimable) {
        bonus.OnCollect(i);
        return;
      }
    }
    bonus.OnCollect(0);  // nothing waiting: only the click
  });
  context.navigation.first = collect.button;
  view->collect = collect.button;
  view->collectLabel = collect.label;
  const UiStyle& style = ui.style();
  // Nothing is painted here: the tiles keep their built look, with empty status lines, until the
  // calendar first raises this event.
  calendar.OnTilesRefreshed.AddListener(
      bonus, [view, &calendar, &style] { ShowCalendar(*view, calendar, style); });
}

}  // namespace content
