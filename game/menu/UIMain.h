#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

// The main menu's controller: the two balances, Play, Settings, Store, Daily Bonus, Free Cash
// (a rewarded video for 500 cash), Rate Us, Privacy Policy, More Games and Exit.
class UIMain : public engine::Component {
 public:
  static constexpr int kFreeCashReward = 500;

  engine::Handle<engine::Button> btn_Play;
  engine::Handle<engine::Button> btn_Rateus;
  engine::Handle<engine::Button> btn_PrivacyPolicy;
  engine::Handle<engine::Button> btn_MoreGames;
  engine::Handle<engine::Button> btn_Setting;
  engine::Handle<engine::Button> btn_FreeCash;
  engine::Handle<engine::Button> btn_Store;
  engine::Handle<engine::Button> btn_DailyBonus;
  engine::Handle<engine::Button> btn_Exit;
  engine::Handle<engine::Text> txt_Cash;
  engine::Handle<engine::Text> txt_Coin;
  std::string lnk_Privacy;
  std::string lnk_MoreGames;
  // The app store's address of an application, up to its identifier.
  std::string lnk_StorePage;

  // The main-menu component of the current scene, if any: the stores and the daily bonus
  // refresh the balances through it.
  static UIMain* Find();

  void InitCashAndCoins();
  void OnPlay();
  void OnSetting();
  void OnStore();
  void OnDailyBonus();
  void OnFreeCash();
  // Pays even when the menu is gone by the time the video ends, and refreshes it if not.
  static void CallBackFreeGift();
  void OnRateUs();
  void OnPrivacy();
  void OnMoreGames();
  // Also the device's back button and Escape.
  void OnExit();
  void OnYes();
  void OnNo();

 protected:
  void Awake() override;
  void Start() override;

 private:
  // A "Yes"/"No" popup whose "Yes" opens `url` and closes it.
  void AskToOpen(const std::string& title, const std::string& text, const std::string& url);
};

}  // namespace game
