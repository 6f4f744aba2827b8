#include "content/menu/MainMenuScreen.h"

#include "content/menu/MenuLinks.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menu/UIMain.h"

namespace content {
namespace {

using engine::Vector2;

constexpr Vector2 kBottomMiddle{0.5f, 0.0f};
constexpr Vector2 kRowButton{200.0f, 84.0f};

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
  auto& row = ui.Row(screen, "Buttons", Place::At(kBottomMiddle, {0, 36}, {1050, 84}));
  menu.btn_Setting =
      ui.TextButton(row, "btn_Setting", "Settings", Place::Sized(kRowButton), ButtonRole::Secondary)
          .button;
  menu.btn_Store =
      ui.TextButton(row, "btn_Store", "Store", Place::Sized(kRowButton), ButtonRole::Secondary)
          .button;
  menu.btn_DailyBonus = ui.TextButton(row, "btn_DailyBonus", "Daily Bonus",
                                      Place::Sized(kRowButton), ButtonRole::Secondary)
                            .button;
  const TextButtonParts profile =
      ui.TextButton(row, "btn_Profile", "Profile", Place::Sized(kRowButton), ButtonRole::Secondary);
  context.uiScreen.ButtonToScreenList.push_back(
      {&profile.button, game::UIScreenType::Player_Profile});
  menu.btn_FreeCash =
      ui.TextButton(row, "btn_FreeCash", "Free Cash", Place::Sized(kRowButton)).button;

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
}

}  // namespace content
