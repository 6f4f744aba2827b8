#include "game/store/UIStore.h"

#include <functional>

#include "engine/core/Handle.h"
#include "game/menu/UIMain.h"
#include "game/menu/UIManager.h"
#include "game/mission/Adverts.h"
#include "game/state/GameConfiguration.h"

namespace game {
namespace {

// The main menu's balance labels show the stored amounts again.
void RefreshMenuBalances() {
  if (UIMain* menu = UIMain::Find()) {
    menu->InitCashAndCoins();
  }
}

}  // namespace

void UIStore::FreeGift(bool val) {
  GameConfiguration::PlayButtonSound();
  // The reward reaches this screen only if it is still there when the video pays.
  const engine::Handle<UIStore> self(this);
  std::function<void()> reward = [self, val] {
    if (UIStore* store = self.Get()) {
      val ? store->CallBackFreeGold() : store->CallBackFreeCash();
    }
  };
  // Asking also makes the integration load a new video, so a later press may find one.
  AdvertService* adverts = Adverts::Instance();
  if (adverts != nullptr && adverts->HasRewardedVideo()) {
    adverts->ShowRewardedVideo(std::move(reward));
    return;
  }
  UIManager::Instance()->ShowPopup(UIPopupType::OneButtonPopup, "Sorry",
                                   "Right Now there is no video ad is available. Please try later.",
                                   {{"OK", [self] {
                                       if (UIStore* store = self.Get()) {
                                         store->OnOK();
                                       }
                                     }}});
}

void UIStore::CallBackFreeGold() {
  GameConfiguration::SetVariableIntegerGameValue(GameConfiguration::gameGoldKey, kGiftAmount);
  RefreshMenuBalances();
}

void UIStore::CallBackFreeCash() {
  GameConfiguration::SetVariableIntegerGameValue(GameConfiguration::gameCashKey, kGiftAmount);
  RefreshMenuBalances();
}

void UIStore::OnOK() {
  GameConfiguration::PlayButtonSound();
  UIManager::Instance()->DismissPopup();
}

}  // namespace game
