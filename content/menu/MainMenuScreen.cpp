#include "content/menu/MainMenuScreen.h"

#include <string>
#include <string_view>

#include "content/menu/MenuLinks.h"
#include "content/promo/PromotionPanels.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menu/UIMain.h"

namespace content {
namespace {

using engine::Vector2;

constexpr Vector2 kBottomMiddle{0.5f, 0.0f};
constexpr Vector2 kRowButton{216.0f, 84.0f};
constexpr float kRowIcon = 34.0f;

// A button of the bottom row: its icon at the left, its label beside it.
engine::Button& RowButton(Widgets& ui, engine::RectTransform& row, std::string name,
                          std::string text, std::string_view icon,
                          ButtonRole role = ButtonRole::Secondary) {
  const TextButtonParts parts =
      ui.TextButton(row, std::move(name), std::move(text), Place::Sized(kRowButton), role);
  engine::Node& face = *parts.label.node().parent();
  ui.Icon(face, "Icon", icon, Place::At({0.0f, 0.5f}, {12, 0}, Vector2(kRowIcon)));
  parts.label.GetComponent<engine::RectTransform>()->StretchToParent({12 + kRowIcon + 2, 8, 4, 4});
  return parts.button;
}

}  // namespace

void BuildMainMenuScreen(const MenuScreenContext& context) {
  Widgets& ui = context.ui;
  engine::Node& screen = context.screen;
  auto& menu = screen.AddComponent<game::UIMain>();

  // Upper left the way out; the game's name in the middle, below the banner's place.
  menu.btn_Exit = ui.IconButton(screen, "btn_Exit", "back", Place::TopLeft({32, -28}, {72, 72}),
                                ButtonRole::Danger)
                      .button;
  ui.Label(screen, "txt_GameName", "SKIRMISH", Place::Centre({0, 170}, {700, 100}), TextRole::Title,
           engine::Alignment::MiddleCenter)
      .fontSize = 84.0f;
  ui.Label(screen, "txt_Tagline", "Hold the line. Take the map.",
           Place::Centre({0, 100}, {700, 36}), TextRole::Caption, engine::Alignment::MiddleCenter);

  // Upper right, clear of the banner across the top middle: the balances.
  auto& balances = ui.Row(screen, "Balances", Place::TopRight({-32, -36}, {320, 56}));
  menu.txt_Cash = ui.Counter(balances, "txt_Cash", "cash", "0", Place::Sized({160, 56})).value;
  menu.txt_Coin = ui.Counter(balances, "txt_Coin", "gold", "0", Place::Sized({150, 56})).value;

  const TextButtonParts play =
      ui.TextButton(screen, "btn_Play", "PLAY", Place::Centre({0, -20}, {380, 120}));
  play.label.fontSize = 52.0f;
  menu.btn_Play = play.button;
  context.navigation.first = play.button;

  // Along the bottom: the other parts of the menu, Free Cash standing out.
  auto& row = ui.Row(screen, "Buttons", Place::At(kBottomMiddle, {0, 36}, {1140, 84}));
  menu.btn_Setting = RowButton(ui, row, "btn_Setting", "Settings", "settings");
  menu.btn_Store = RowButton(ui, row, "btn_Store", "Store", "gift");
  menu.btn_DailyBonus = RowButton(ui, row, "btn_DailyBonus", "Daily Bonus", "calendar");
  context.uiScreen.ButtonToScreenList.push_back(
      {&RowButton(ui, row, "btn_Profile", "Profile", "star"), game::UIScreenType::Player_Profile});
  menu.btn_FreeCash = RowButton(ui, row, "btn_FreeCash", "Free Cash", "video", ButtonRole::Primary);

  // Down the left: the links out of the game.
  auto& links = ui.Column(screen, "Links", Place::At({0.0f, 0.5f}, {32, -40}, {230, 3 * 62}));
  menu.btn_Rateus =
      ui.TextButton(links, "btn_Rateus", "Rate Us", Place::Sized({0, 52}), ButtonRole::Secondary)
          .button;
  menu.btn_PrivacyPolicy = ui.TextButton(links, "btn_PrivacyPolicy", "Privacy Policy",
                                         Place::Sized({0, 52}), ButtonRole::Secondary)
                               .button;
  menu.btn_MoreGames = ui.TextButton(links, "btn_MoreGames", "More Games", Place::Sized({0, 52}),
                                     ButtonRole::Secondary)
                           .button;

  const MenuLinks& addresses = TheMenuLinks();
  menu.lnk_StorePage = addresses.storePage;
  menu.lnk_Privacy = addresses.privacyPolicy;
  menu.lnk_MoreGames = addresses.moreGames;

  // On the right, across from the links: the featured game of the studio.
  StaticPromotionPanel(ui, screen, "StaticPromotion",
                       Place::At({1.0f, 0.5f}, {-48.0f, -30.0f}, {256.0f, 160.0f}));
}

}  // namespace content
