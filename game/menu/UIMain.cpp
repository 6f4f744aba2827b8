/*
 * Binds the menu's buttons in Awake and turns presses into calls on the scene's UIManager: a
 * change of screen or a popup. A popup's answer comes back through the lambdas passed with it, and
 * the answers that close it end in OnNo, which dismisses it. Balances live in GameConfiguration,
 * not here; InitCashAndCoins copies them to the labels, so it has to run again after a stored
 * balance changes.
 */
#include "game/menu/UIMain.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "game/menu/UIManager.h"
#include "game/mission/Adverts.h"
#include "game/services/IntegrationManager.h"
#include "game/state/GameConfiguration.h"

namespace game {
namespace {

void ShowInterstitial() {
  if (AdvertService* adverts = Adverts::Instance()) {
    adverts->ShowInterstitial();
  }
}

// An unset button is skipped, so a scene may leave some out. The lambda copies the member pointer,
// which is local to this call, and refers to the owner.
void Bind(const engine::Handle<engine::Button>& button, UIMain& owner, void (UIMain::*handler)()) {
  if (engine::Button* target = button.Get()) {
    target->onClick.AddListener(owner, [&owner, handler] { (owner.*handler)(); });
  }
}

void SetNumber(const engine::Handle<engine::Text>& label, const std::string& key) {
  if (engine::Text* shown = label.Get()) {
    shown->text = std::to_string(GameConfiguration::GetGameIntegerGameValue(key));
  }
}

}  // namespace

UIMain* UIMain::Find() {
  return engine::World::Current().FindComponent<UIMain>(true);
}

void UIMain::Awake() {
  Bind(btn_Play, *this, &UIMain::OnPlay);
  Bind(btn_Rateus, *this, &UIMain::OnRateUs);
  Bind(btn_PrivacyPolicy, *this, &UIMain::OnPrivacy);
  Bind(btn_MoreGames, *this, &UIMain::OnMoreGames);
  Bind(btn_Setting, *this, &UIMain::OnSetting);
  Bind(btn_FreeCash, *this, &UIMain::OnFreeCash);
  Bind(btn_Store, *this, &UIMain::OnStore);
  Bind(btn_DailyBonus, *this, &UIMain::OnDailyBonus);
  Bind(btn_Exit, *this, &UIMain::OnExit);
}

// A level left paused at time scale 0 runs again in the menu, and no level is being played.
void UIMain::Start() {
  engine::Time::SetTimeScale(1.0f);
  if (IntegrationManager* integration = IntegrationManager::Instance()) {
    integration->currentLevel = 0;
  }
  InitCashAndCoins();
}

void UIMain::InitCashAndCoins() {
  SetNumber(txt_Cash, GameConfiguration::gameCashKey);
  SetNumber(txt_Coin, GameConfiguration::gameGoldKey);
}

void UIMain::OnPlay() {
  UIManager::Instance()->GoToScreen(UIScreenType::Mode_Selection);
  GameConfiguration::PlayButtonSound();
  ShowInterstitial();
}

void UIMain::OnSetting() {
  GameConfiguration::PlayButtonSound();
  UIManager::Instance()->GoToScreen(UIScreenType::Settings);
  ShowInterstitial();
}

void UIMain::OnStore() {
  GameConfiguration::PlayButtonSound();
  UIManager::Instance()->GoToScreen(UIScreenType::Store);
}

void UIMain::OnDailyBonus() {
  GameConfiguration::PlayButtonSound();
  UIManager::Instance()->GoToScreen(UIScreenType::DailyBonus);
}

void UIMain::OnFreeCash() {
  GameConfiguration::PlayButtonSound();
  AdvertService* adverts = Adverts::Instance();
  // The offer is made only if a video is ready at the press; having no advert service counts as
  // having no video, and both lead to the apology popup below.
  if (adverts != nullptr && adverts->HasRewardedVideo()) {
    UIManager::Instance()->ShowPopup(UIPopupType::TwoButtonPopup, "Confirmation",
                                     "Watch Video Ad to get free Game Cash.",
                                     {{"Yes",
                                       [this] {
                                         // Looked up again instead of captured, because the answer
                                         // can come long after the popup was raised.
                                         if (AdvertService* shown = Adverts::Instance()) {
                                           shown->ShowRewardedVideo(&UIMain::CallBackFreeGift);
                                         }
                                         // Closes the popup whether or not there was a service to
                                         // ask; the payment comes only through CallBackFreeGift.
                                         OnNo();
                                       }},
                                      {"No", [this] { OnNo(); }}});
    return;
  }
  UIManager::Instance()->ShowPopup(UIPopupType::OneButtonPopup, "Sorry",
                                   "Right Now there is no video ad is available. Please try later.",
                                   {{"OK", [this] { OnNo(); }}});
}

void UIMain::CallBackFreeGift() {
  // This must come before the refresh, which reads the balance back from GameConfiguration; the
  // other way round the label would show the old amount.
  GameConfiguration::SetVariableIntegerGameValue(GameConfiguration::gameCashKey, kFreeCashReward);
  if (UIMain* menu = UIMain::Find()) {
    menu->InitCashAndCoins();
  }
}

void UIMain::OnRateUs() {
  AskToOpen("Feed BAck", "Would you like to share your valueable feed back about our game?",
            lnk_StorePage + std::string(engine::kApplicationIdentifier));
}

void UIMain::OnPrivacy() {
  AskToOpen("Privacy Policy", "Do you want to read ou privacy policy?", lnk_Privacy);
}

void UIMain::OnMoreGames() {
  AskToOpen("More Games", "Do you want to play more games by Quillmarsh Studio?", lnk_MoreGames);
  ShowInterstitial();
}

void UIMain::AskToOpen(const std::string& title, const std::string& text, const std::string& url) {
  GameConfiguration::PlayButtonSound();
  // The address is captured by value, since the parameter is gone by the time the player answers.
  UIManager::Instance()->ShowPopup(UIPopupType::TwoButtonPopup, title, text,
                                   {{"Yes",
                                     [this, url] {
                                       // A refused address is logged by the opener.
                                       (void)engine::OpenURL(url);
                                       OnNo();
                                     }},
                                    {"No", [this] { OnNo(); }}});
}

void UIMain::OnExit() {
  GameConfiguration::PlayButtonSound();
  UIManager* manager = UIManager::Instance();
  const UIScreen* active = manager->GetActiveScreen();
  // Having no active screen, as after HideScreen, also goes back, so the manager can bring up the
  // screen on top of its history. With an empty history GoBack does nothing, and the press has no
  // effect beyond its sound.
  if (active == nullptr || active->screenID != UIScreenType::MainMenu) {
    manager->GoBack();
    return;
  }
  manager->ShowPopup(UIPopupType::TwoButtonPopup, "Message",
                     "Are you sure?\n You want to exit from game.",
                     {{"Yes", [this] { OnYes(); }}, {"No", [this] { OnNo(); }}});
  ShowInterstitial();
}

void UIMain::OnYes() {
  GameConfiguration::PlayButtonSound();
  engine::Quit(world());
}

// The common end of the popups: a "Yes" that opens an address or starts a video calls this too, so
// one press gives one sound and one dismissal.
void UIMain::OnNo() {
  GameConfiguration::PlayButtonSound();
  UIManager::Instance()->DismissPopup();
}

}  // namespace game
