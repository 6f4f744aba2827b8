/*
 * Lays out two gift cards from one small table and links each card's button to the UIStore added
 * to the same screen. A click passes on just the gold flag, through FreeGift; the amounts in the
 * titles are text and set nothing.
 */
#include "content/menu/CurrencyStoreScreen.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/store/UIStore.h"

namespace content {

void BuildCurrencyStoreScreen(const MenuScreenContext& context) {
  Widgets& ui = context.ui;
  engine::RectTransform& area = ScreenFrame(context);
  auto& store = context.screen.AddComponent<game::UIStore>();
  // The listeners hold this handle rather than a reference, so a click that finds no store does
  // nothing.
  const engine::Handle<game::UIStore> handle(store);

  auto& row = ui.Row(area, "Gifts", Place::Centre({0, 10}, {900, 400}));
  const struct {
    const char* name;
    const char* icon;
    const char* title;
    bool gold;
  } kGifts[] = {
      {"btn_FreeGold", "gold", "500 Gold", true},
      {"btn_FreeCash", "cash", "500 Cash", false},
  };
  engine::Button* first = nullptr;
  for (const auto& gift : kGifts) {
    auto& card = ui.Panel(row, std::string("pnl_") + gift.name, Place::Sized({400, 380}));
    ui.Icon(card, "img_Gift", gift.icon, Place::Top(120, {0, 0, 28, 0}));
    ui.Label(card, "txt_Amount", gift.title, Place::Centre({0, 10}, {340, 56}), TextRole::Heading,
             engine::Alignment::MiddleCenter);
    ui.Label(card, "txt_Note", "Watch a video to the end", Place::Centre({0, -40}, {340, 36}),
             TextRole::Caption, engine::Alignment::MiddleCenter);
    const TextButtonParts button =
        ui.TextButton(card, gift.name, "Free gift", Place::Bottom(84, {40, 40, 0, 32}));
    // Copied by value into the listener, because kGifts is local and gone by the time a button is
    // clicked.
    const bool gold = gift.gold;
    button.button.onClick.AddListener(context.screen, [handle, gold] {
      if (game::UIStore* target = handle.Get()) {
        target->FreeGift(gold);
      }
    });
    // Keeps the first card's button, the gold one, as the navigation's starting choice.
    first = first != nullptr ? first : &button.button;
  }

  context.navigation.first = first;
}

}  // namespace content
