/*
 * Works the main menu's buttons and checks what follows in the stored balances, the popup, the
 * adverts and the opened addresses. MainMenuTest puts fakes for adverts and for opening URLs in
 * place before a test calls LoadMenu. The tests then drive buttons through Press and answer the
 * popup through PressPopup, where 1 confirms and 2 refuses if both are offered. The last test
 * feeds the link file's parser directly, without a scene.
 */
#include <gtest/gtest.h>

#include "content/menu/MenuLinks.h"
#include "content/menu/MenuSceneFixture.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "game/menu/UIMain.h"

namespace {

using game::UIScreenType;
using menu_scene_test::MenuSceneTest;
using enum game::UIScreenType;

class MainMenuTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    adverts = &InstallAdverts();
    // Addresses are recorded instead of opened. The handler outlives a single test and captures
    // this, so TearDown must put the previous one back before the fixture is gone.
    previousHandler = engine::SetUrlHandler([this](const std::string& url) {
      opened.push_back(url);
      return engine::Result<bool>(true);
    });
  }
  void TearDown() override { engine::SetUrlHandler(previousHandler); }

  game::UIMain& Menu() { return *game::UIMain::Find(); }
  std::string Label(const engine::Handle<engine::Text>& text) { return text->text; }

  // Borrowed: InstallAdverts hands the fake itself over to Adverts::Install, so this pointer must
  // not be deleted here.
  mission_test::FakeAdverts* adverts = nullptr;
  engine::UrlHandler previousHandler;
  std::vector<std::string> opened;
};

TEST_F(MainMenuTest, StartsTheClockAgainAndShowsTheBalances) {
  store->SetInt(game::GameConfiguration::gameCashKey, 0);
  store->SetInt(game::GameConfiguration::gameGoldKey, -7);
  // Stopped here so that the 1 expected after LoadMenu proves that the menu restarts the clock and
  // did not just find it running.
  engine::Time::SetTimeScale(0.0f);
  LoadMenu();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(Label(Menu().txt_Cash), "0");
  EXPECT_EQ(Label(Menu().txt_Coin), "-7");
}

TEST_F(MainMenuTest, ExitAsksOnTheMainMenuAndGoesBackElsewhere) {
  LoadMenu();
  Press(MainMenu, "btn_Exit");
  ASSERT_TRUE(PopupUp());
  EXPECT_EQ(manager->popup->title->text, "Message");
  EXPECT_EQ(manager->popup->description->text, "Are you sure?\n You want to exit from game.");
  EXPECT_EQ(manager->popup->button1Text->text, "Yes");
  EXPECT_EQ(manager->popup->button2Text->text, "No");
  EXPECT_EQ(adverts->interstitials, 1);
  PressPopup(2);
  EXPECT_FALSE(PopupUp());
  EXPECT_FALSE(world.quitRequested());

  Press(MainMenu, "btn_Exit");
  ASSERT_TRUE(PopupUp());
  PressPopup(1);
  EXPECT_TRUE(world.quitRequested());
  // Quitting is just a request noted on the world, so the scene runs on; the popup is dismissed so
  // that the next part starts on a bare main menu.
  manager->DismissPopup();

  Press(MainMenu, "btn_Play");
  SettleFades();
  ASSERT_EQ(Active(), Mode_Selection);
  // The exit prompts above have already shown adverts, so the count is compared with this value
  // rather than with 0.
  const int shownBefore = adverts->interstitials;
  Menu().OnExit();  // as the device's back button
  SettleFades();
  EXPECT_EQ(Active(), MainMenu);
  EXPECT_FALSE(PopupUp());
  EXPECT_EQ(adverts->interstitials, shownBefore);
}

TEST_F(MainMenuTest, FreeCashPaysFiveHundredForAWatchedVideoOrSaysSorry) {
  LoadMenu();
  const std::string gold = Label(Menu().txt_Coin);
  adverts->videoReady = false;
  Press(MainMenu, "Buttons/btn_FreeCash");
  ASSERT_TRUE(PopupUp());
  EXPECT_EQ(manager->popup->title->text, "Sorry");
  EXPECT_EQ(manager->popup->description->text,
            "Right Now there is no video ad is available. Please try later.");
  EXPECT_FALSE(manager->popup->button2->node().activeSelf());
  PressPopup(1);
  EXPECT_FALSE(PopupUp());
  EXPECT_EQ(adverts->videosShown, 0);

  adverts->videoReady = true;
  const int cash = store->GetInt(game::GameConfiguration::gameCashKey);
  Press(MainMenu, "Buttons/btn_FreeCash");
  ASSERT_TRUE(PopupUp());
  EXPECT_EQ(manager->popup->title->text, "Confirmation");
  PressPopup(1);
  EXPECT_FALSE(PopupUp());
  EXPECT_EQ(store->GetInt(game::GameConfiguration::gameCashKey), cash + 500);
  EXPECT_EQ(Label(Menu().txt_Cash), std::to_string(cash + 500));
  EXPECT_EQ(Label(Menu().txt_Coin), gold);
}

TEST_F(MainMenuTest, TheLinksAskFirstAndOpenTheirAddressesOnYes) {
  LoadMenu();
  const content::MenuLinks& links = content::TheMenuLinks();
  const struct {
    const char* button;
    const char* title;
    std::string url;
  } kLinks[] = {
      {"Links/btn_Rateus", "Feed BAck", links.storePage + "com.quillmarsh.skirmish"},
      {"Links/btn_PrivacyPolicy", "Privacy Policy", links.privacyPolicy},
      {"Links/btn_MoreGames", "More Games", links.moreGames},
  };
  for (const auto& link : kLinks) {
    SCOPED_TRACE(link.button);
    Press(MainMenu, link.button);
    ASSERT_TRUE(PopupUp());
    EXPECT_EQ(manager->popup->title->text, link.title);
    // No comes first while opened is still empty, so an address recorded here would show that the
    // link ignored the answer.
    PressPopup(2);
    EXPECT_FALSE(PopupUp());
    EXPECT_TRUE(opened.empty()) << "No opens nothing";
    Press(MainMenu, link.button);
    ASSERT_TRUE(PopupUp());
    PressPopup(1);
    EXPECT_FALSE(PopupUp());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], link.url);
    EXPECT_TRUE(opened[0].starts_with("https://"));
    opened.clear();
  }
}

TEST(MenuLinksTest, EveryAddressMustBeAText) {
  EXPECT_TRUE(content::LoadMenuLinks(content::DefaultMenuLinksFile()));
  // Here one address is a number, and the next text is an array that never closes; both must be
  // refused.
  EXPECT_FALSE(content::ParseMenuLinks(R"({"storePage": "https://a/", "privacyPolicy": 3})"));
  EXPECT_FALSE(content::ParseMenuLinks("[1, 2"));
}

}  // namespace
