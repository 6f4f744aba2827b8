/*
 * Loads the main menu and checks what its promotion panel shows, opens and logs when the feed
 * answers, when a picture comes late and when there is no server. Each test sets the feed's
 * address on the world before LoadMenu, then steps the world until the panel is opaque or the
 * requests have ended. The fixture replaces the process's URL handler with one that records, so a
 * click on the panel ends up in a list the test can compare.
 */
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "FeedServer.h"
#include "support/StepUntil.h"
#include <gtest/gtest.h>

#include "content/menu/MenuSceneFixture.h"
#include "content/promo/PromoThumbnail.h"
#include "content/promo/PromotionFeedNode.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/platform/Platform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/services/ItemPromotionGame.h"

namespace {

using game::ItemPromotionGame;

class MenuPromotionTest : public menu_scene_test::MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    engine::Http::Install(world, {.connectTimeoutSeconds = 5.0, .totalTimeoutSeconds = 20.0});
    // The handler captures this fixture, so TearDown has to put the previous one back before the
    // fixture is destroyed. It returns true so that the caller sees the link as opened.
    previousOpener = engine::SetUrlHandler([this](const std::string& url) {
      opened.push_back(url);
      return engine::Result<bool>(true);
    });
  }
  void TearDown() override { engine::SetUrlHandler(previousOpener); }

  ItemPromotionGame& MainMenuPanel() {
    engine::Node* panel = manager->screenRefs.at(menu_scene_test::UIScreenType::MainMenu)
                              ->node()
                              .FindChild("StaticPromotion");
    EXPECT_NE(panel, nullptr);
    return *panel->GetComponent<ItemPromotionGame>();
  }

  std::vector<std::string> opened;
  engine::UrlHandler previousOpener;
};

TEST_F(MenuPromotionTest, TheMainMenuShowsTheFeaturedGameFromTheServer) {
  tools::FeedServer server({.feed = tools::SampleFeed(), .thumbnail = content::PromoThumbnailPng});
  content::SetPromotionFeedUrl(world, server.feedUrl());
  engine::LogCapture log;
  LoadMenu();
  ItemPromotionGame& panel = MainMenuPanel();
  ASSERT_TRUE(testing_support::StepUntil(world, [&] { return panel.parent->alpha == 1.0f; }));
  // Asserted before the lines below reach through the reference to the shown game.
  ASSERT_TRUE(panel.game.Live());
  EXPECT_EQ(panel.game->myData.name, "Sniper Ridge");
  EXPECT_FALSE(panel.game->img_Game->sprite.empty());

  panel.game->btn_Game->onClick.Invoke();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/apps/sniper-ridge"}));
  EXPECT_FALSE(log.Contains("WWW Error"));
}

// The feed is ready once as many pictures as rotating tiles are in, so the featured game's
// picture may come after its panel has shown.
TEST_F(MenuPromotionTest, AFeaturedPictureThatComesLateStillReachesThePanel) {
  std::promise<void> released;
  // A shared_future can be copied along with the lambda and waited on by several requests; once
  // the value is set, later waits return at once.
  std::shared_future<void> release = released.get_future().share();
  auto thumbnail = [release](const std::string& name) {
    if (name == "sniper-ridge") {
      release.wait();
    }
    return content::PromoThumbnailPng(name);
  };
  tools::FeedServer server({.feed = tools::SampleFeed(), .thumbnail = thumbnail});
  // Let the held answer go before the server waits for its threads, whatever fails first.
  std::unique_ptr<void, std::function<void(void*)>> releaseAtEnd(
      &released, [](void* promise) { static_cast<std::promise<void>*>(promise)->set_value(); });
  content::SetPromotionFeedUrl(world, server.feedUrl());
  LoadMenu();
  ItemPromotionGame& panel = MainMenuPanel();
  ASSERT_TRUE(testing_support::StepUntil(world, [&] { return panel.parent->alpha == 1.0f; }));
  ASSERT_TRUE(panel.game.Live());
  ASSERT_EQ(panel.game->myData.name, "Sniper Ridge");
  // The panel is already opaque here while the server still holds this picture, so an empty sprite
  // proves that the two do not wait for each other.
  EXPECT_TRUE(panel.game->img_Game->sprite.empty()) << "must not have its picture yet";

  // Runs the deleter now, which sets the promise and lets the held picture go. The pointer is then
  // null, so the deleter does not run again at the end of the scope, where a second set_value
  // would throw.
  releaseAtEnd.reset();
  EXPECT_TRUE(testing_support::StepUntil(
      world, [&] { return panel.game.Live() && !panel.game->img_Game->sprite.empty(); }));
}

TEST_F(MenuPromotionTest, WithoutAServerTheMenuIsAsBeforeAndSaysNothing) {
  // The test starts nothing to answer at this address, so the request has to fail.
  content::SetPromotionFeedUrl(world, "http://127.0.0.1:1/feed.json");
  engine::LogCapture log;
  LoadMenu();
  ASSERT_TRUE(
      testing_support::StepUntil(world, [&] { return engine::Http::Of(world).InFlight() == 0; }));
  // The request has ended by now; the extra frames give a panel that wrongly reacts to the failure
  // time to appear.
  StepFrames(120);
  ItemPromotionGame& panel = MainMenuPanel();
  EXPECT_EQ(panel.parent->alpha, 0.0f);
  EXPECT_FALSE(panel.parent->blocksRaycasts);
  EXPECT_FALSE(panel.game.Live());
  // Goes line by line so that a failure prints the offending line.
  for (const std::string& line : log.Lines()) {
    EXPECT_EQ(line.find("promotion"), std::string::npos) << line;
    EXPECT_EQ(line.find("WWW"), std::string::npos) << line;
  }
}

}  // namespace
