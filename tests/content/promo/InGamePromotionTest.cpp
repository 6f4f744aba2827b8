/*
 * Runs the promotion feed against a local feed server, from download to tiles, pictures and the
 * panels that show them. A test describes its feed as a list of games, which is turned into JSON
 * and served; the feed node then builds a tile for each accepted entry and fetches the pictures.
 * Panels take their tiles once enough pictures have arrived, so most tests step the world until
 * the feed is ready before they look at a panel. Downloads finish in their own time, which is why
 * waits for them use conditions and only waits on game time use frame counts.
 */
#include <string>
#include <vector>

#include "FeedServer.h"
#include "support/StepUntil.h"
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "content/promo/PromoThumbnail.h"
#include "content/promo/PromotionFeedNode.h"
#include "content/promo/PromotionPanels.h"
#include "content/ui/Widgets.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/services/InGamePromotion.h"
#include "game/services/ItemPromotionGame.h"

namespace {

using game::InGamePromotion;
using game::ItemGame;
using game::ItemPromotionGame;
using testing_support::StepUntil;

// One feed entry, with defaults built from its name. The name has to stay the first member, since
// the later initialisers read it, and designated initialisers must follow the order of
// declaration.
struct Game {
  std::string name;
  bool featured = false;
  std::string bundleId = "com.quillmarsh." + name;
  std::string gameLink = "https://example.com/apps/" + name;
  std::string thumbnail = "{base}/thumbs/" + name + ".png";
};

// Writes the games as a JSON array. Nothing is escaped, so the strings must not hold quotes or
// backslashes. A {base} in a thumbnail address survives the formatting because it arrives as an
// argument, not as part of the format string.
std::string Feed(const std::vector<Game>& games) {
  std::string feed = "[";
  for (const Game& game : games) {
    // The text is longer than its opening bracket from the second game on, and that decides
    // whether a comma goes first.
    feed += fmt::format(
        R"({}{{"name": "{}", "bundle_id": "{}", "status": {}, "thumbnail_url": "{}", "game_link": "{}"}})",
        feed.size() > 1 ? "," : "", game.name, game.bundleId, game.featured, game.thumbnail,
        game.gameLink);
  }
  return feed + "]";
}

// A tile that has been destroyed is listed as gone and not dereferenced, so a failed comparison
// still prints the whole list.
std::vector<std::string> Names(const std::vector<engine::Handle<ItemGame>>& tiles) {
  std::vector<std::string> names;
  for (const auto& tile : tiles) {
    names.push_back(tile.Live() ? tile->myData.name : "(gone)");
  }
  return names;
}

// A tile counts as shown only if it is both fully opaque and able to take presses.
bool Shown(const ItemGame& tile) {
  return tile.group->alpha == 1.0f && tile.group->blocksRaycasts;
}

class InGamePromotionTest : public testing_support::WorldTest {
 protected:
  // Serves `games` and starts the feed from the server.
  InGamePromotion& StartFeed(const std::vector<Game>& games,
                             tools::FeedServer::Options options = {}) {
    options.feed = Feed(games);
    options.thumbnail = content::PromoThumbnailPng;
    server = std::make_unique<tools::FeedServer>(std::move(options));
    // The address must be set before the feed is added. The server is a member, so it goes on
    // answering after this helper returns.
    content::SetPromotionFeedUrl(world, server->feedUrl());
    content::AddPromotionFeed(world);
    return *InGamePromotion::Instance();
  }

  bool StepUntilReady(InGamePromotion& promotion) {
    return StepUntil(world, [&] { return promotion.isInitialized; });
  }

  // Steps until every download has been answered and handed over.
  void StepUntilQuiet() {
    // A failed assertion here leaves this helper only; the calling test carries on.
    ASSERT_TRUE(StepUntil(world, [&] { return http->InFlight() == 0; }));
    StepFrames(3);
  }

  ItemPromotionGame& Panel(game::PromotionType mode) {
    // The canvas is made on the first call and shared by later panels of the same test.
    if (canvas == nullptr) {
      testing_support::Built(world, [&] {
        canvas = &world.CreateNode("Canvas");
        canvas->AddComponent<engine::Canvas>();
      });
    }
    content::Widgets widgets(world);
    return mode == game::PromotionType::Static
               ? content::StaticPromotionPanel(widgets, *canvas, "StaticPromotion",
                                               content::Place::Sized({256, 160}))
               : content::DynamicPromotionPanel(widgets, *canvas, "DynamicPromotion",
                                                content::Place::Sized({256, 160}));
  }

  // Looks at direct children only and passes over the panel's own parts, which have no ItemGame.
  std::vector<ItemGame*> TilesOf(const ItemPromotionGame& panel) {
    std::vector<ItemGame*> tiles;
    for (size_t i = 0; i < panel.node().ChildCount(); ++i) {
      if (auto* tile = panel.node().Child(i).GetComponent<ItemGame>()) {
        tiles.push_back(tile);
      }
    }
    return tiles;
  }

  // Generous limits: pictures are painted on request, slowly in sanitizer builds.
  engine::Http* http = &engine::Http::Install(
      world,
      {.connectTimeoutSeconds = 5.0, .totalTimeoutSeconds = 20.0, .maxResponseBytes = 1u << 20});
  std::unique_ptr<tools::FeedServer> server;
  engine::Node* canvas = nullptr;
};

TEST_F(InGamePromotionTest, BuildsTilesInFeedOrderWithoutItsOwnGame) {
  InGamePromotion& promotion =
      StartFeed({{.name = "skirmish", .bundleId = "com.quillmarsh.skirmish"},
                 {.name = "first-featured", .featured = true},
                 {.name = "ridge"},
                 {.name = "second-featured", .featured = true},
                 {.name = "harbour"},
                 // Case matters: this is another application.
                 {.name = "upper", .bundleId = "COM.QUILLMARSH.SKIRMISH"}});
  ASSERT_TRUE(StepUntilReady(promotion));
  // The data keeps all six entries, the game's own included. Five become tiles, and the two
  // featured ones are left out of the list of all games, which leaves three.
  EXPECT_EQ(promotion.data.size(), 6u);
  EXPECT_EQ(Names(promotion.GetAllGames()),
            (std::vector<std::string>{"ridge", "harbour", "upper"}));
  // The later featured entry is the featured tile.
  ASSERT_TRUE(promotion.staticGame.Live());
  EXPECT_EQ(promotion.GetItemGame()->myData.name, "second-featured");
  // Five tiles under the feed's own node, each with its picture.
  EXPECT_EQ(promotion.node().ChildCount(), 5u);
  // Ready does not mean that every picture is in, so the remaining downloads are waited for before
  // the sprites are checked.
  StepUntilQuiet();
  for (size_t i = 0; i < promotion.node().ChildCount(); ++i) {
    const auto* tile = promotion.node().Child(i).GetComponent<ItemGame>();
    ASSERT_NE(tile, nullptr);
    ASSERT_FALSE(tile->img_Game->sprite.empty()) << tile->myData.name;
    EXPECT_EQ(tile->img_Game->sprite.size(), engine::Vector2(256, 160));
  }
}

TEST_F(InGamePromotionTest, IsReadyAtTheNthPictureWhicheverTheyAre) {
  struct Case {
    std::string failing;  // a rotating game whose picture fails, or none
    size_t pictures;      // pictures counted in the end
  };
  // There are three rotating games and one featured. With no failure four pictures arrive; without
  // the picture of "two" there are three, the featured one among them, and that is still enough.
  for (const Case& test : {Case{"", 4}, Case{"two", 3}}) {
    SCOPED_TRACE(test.failing);
    engine::World fresh;  // a run of its own for each case
    engine::Http::Install(fresh, {.totalTimeoutSeconds = 20.0});
    tools::FeedServer::Options options;
    options.thumbnail = content::PromoThumbnailPng;
    options.feed = Feed(
        {{.name = "one"}, {.name = "star", .featured = true}, {.name = "two"}, {.name = "three"}});
    if (!test.failing.empty()) {
      options.failingThumbnails.insert(test.failing);
    }
    tools::FeedServer feedServer(options);
    content::SetPromotionFeedUrl(fresh, feedServer.feedUrl());
    engine::LogCapture log;
    content::AddPromotionFeed(fresh);
    InGamePromotion& promotion = *InGamePromotion::Instance();
    int fired = 0;
    size_t picturesWhenFired = 0;
    // The listener is added before the first step, so the event cannot fire unnoticed. It notes
    // how many pictures had arrived at that moment.
    promotion.del_ItemPromotionGame.AddListener([&] {
      ++fired;
      picturesWhenFired = promotion.tocheck.size();
    });
    ASSERT_TRUE(StepUntil(fresh, [&] { return promotion.tocheck.size() == test.pictures; }));
    // Goes on past the last picture until nothing is in flight, plus a few frames, so that a
    // second firing would show up in the count.
    ASSERT_TRUE(StepUntil(fresh, [&] { return engine::Http::Of(fresh).InFlight() == 0; }));
    for (int frame = 0; frame < 3; ++frame) {
      fresh.Step(1.0 / 60.0);
    }
    EXPECT_TRUE(promotion.isInitialized);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(picturesWhenFired, 3u);
    EXPECT_EQ(promotion.tocheck.size(), test.pictures);
    // The failed picture is logged once, and the count of all lines shows that nothing else was.
    EXPECT_EQ(log.Count("WWW Error: HTTP error 404"), test.failing.empty() ? 0u : 1u);
    EXPECT_EQ(log.Lines().size(), test.failing.empty() ? 0u : 1u);
  }
}

TEST_F(InGamePromotionTest, PicturesFromOtherSchemesAreNeverFetched) {
  engine::LogCapture log;
  InGamePromotion& promotion = StartFeed({
      {.name = "local", .thumbnail = "file:///etc/hostname"},
      {.name = "moved", .thumbnail = "{base}/redirect?to=file:///etc/hostname"},
      {.name = "page", .thumbnail = "{base}/feed.json"},
      {.name = "fine"},
  });
  // Waits for the tiles first, since a moment with nothing in flight could also come before the
  // pictures have been asked for.
  StepUntil(world, [&] { return promotion.node().ChildCount() == 4u; });
  StepUntilQuiet();
  // Only "fine" yields a picture. The file address, the redirect to one and the JSON page each
  // fail with a line in the log, and one picture for four rotating games does not make the feed
  // ready.
  EXPECT_EQ(promotion.tocheck.size(), 1u);
  EXPECT_FALSE(promotion.isInitialized);
  EXPECT_EQ(log.Count("WWW Error: "), 3u);
  EXPECT_TRUE(log.Contains("WWW Error: only http and https addresses are opened"));
  EXPECT_TRUE(log.Contains("WWW Error: not an image"));
  EXPECT_EQ(log.Lines().size(), 3u);
  // Each failed tile keeps its template picture.
  EXPECT_TRUE(promotion.GetAllGames()[0]->img_Game->sprite.empty());
}

TEST_F(InGamePromotionTest, FeedWithoutRotatingGamesIsNeverReady) {
  InGamePromotion& promotion = StartFeed({{.name = "star", .featured = true}});
  ItemPromotionGame& panel = Panel(game::PromotionType::Static);
  ASSERT_TRUE(StepUntil(world, [&] { return promotion.tocheck.size() == 1u; }));
  // Two more seconds of frames, to show that the featured picture alone never makes the feed
  // ready.
  StepFrames(120);
  EXPECT_FALSE(promotion.isInitialized);
  EXPECT_TRUE(TilesOf(panel).empty());
}

TEST_F(InGamePromotionTest, StaticPanelsShareOneRandomTileWithoutAFeaturedGame) {
  InGamePromotion& promotion = StartFeed({{.name = "one"}, {.name = "two"}, {.name = "three"}});
  ItemPromotionGame& early = Panel(game::PromotionType::Static);
  ASSERT_TRUE(StepUntilReady(promotion));
  // One panel waits for the feed and the other is made after it is ready, so both ways of being
  // filled are covered.
  ItemPromotionGame& late = Panel(game::PromotionType::Static);
  StepFrames(2);
  // Filled, but shown only after a tenth of a second.
  ASSERT_TRUE(early.game.Live() && late.game.Live());
  EXPECT_EQ(early.parent->alpha, 0.0f);
  // Nine frames have now passed since the feed was ready, more than the six that make a tenth of a
  // second.
  StepFrames(7);
  EXPECT_EQ(early.parent->alpha, 1.0f);
  EXPECT_TRUE(early.parent->blocksRaycasts);
  EXPECT_TRUE(Shown(*early.game));

  // The pick is random, so the test reads it from the feed and compares the panels with that, not
  // with a fixed name.
  const std::string chosen = promotion.GetItemGame()->myData.name;
  EXPECT_EQ(early.game->myData.name, chosen);
  EXPECT_EQ(late.game->myData.name, chosen);
  EXPECT_FALSE(early.game->img_Game->sprite.empty());
  // The tile is drawn beneath the panel's own three parts.
  EXPECT_EQ(early.game->node().SiblingIndex(), 0u);
  // Three parts of the panel's own and the one tile.
  EXPECT_EQ(early.node().ChildCount(), 4u);

  // The close button hides the panel and its tile.
  early.OnExit();
  EXPECT_EQ(early.parent->alpha, 0.0f);
  EXPECT_FALSE(early.parent->blocksRaycasts);
  EXPECT_FALSE(Shown(*early.game));
}

TEST_F(InGamePromotionTest, DynamicPanelOpenedWhilePausedShowsOneStillTile) {
  InGamePromotion& promotion =
      StartFeed({{.name = "one"}, {.name = "star", .featured = true}, {.name = "two"}});
  ASSERT_TRUE(StepUntilReady(promotion));
  // Time is stopped before the panel exists, so no wait measured in game time can end while it is
  // open.
  world.clock().SetTimeScale(0.0);
  ItemPromotionGame& panel = Panel(game::PromotionType::Dynamic);
  // Five seconds' worth of frames, longer than the four seconds a tile may be shown when time
  // runs.
  StepFrames(300);
  const std::vector<ItemGame*> tiles = TilesOf(panel);
  ASSERT_EQ(tiles.size(), 1u);
  EXPECT_EQ(tiles[0]->myData.name, "star");
  EXPECT_TRUE(Shown(*tiles[0]));
  // The rotating list stays empty: the featured tile stands in for it.
  EXPECT_TRUE(panel.games.empty());
  EXPECT_EQ(panel.group->alpha, 1.0f);
}

TEST_F(InGamePromotionTest, DynamicPanelRotatesInFeedOrderEveryTwoToFourSeconds) {
  InGamePromotion& promotion = StartFeed(
      {{.name = "one"}, {.name = "star", .featured = true}, {.name = "two"}, {.name = "three"}});
  ItemPromotionGame& panel = Panel(game::PromotionType::Dynamic);
  ASSERT_TRUE(StepUntilReady(promotion));
  StepFrames(1);
  ASSERT_EQ(Names(panel.games), (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(panel.group->alpha, 1.0f);

  // Which tile is shown, frame by frame, over a little more than two rounds.
  std::vector<std::pair<std::string, int>> runs;  // tile, frames shown
  // A round of three tiles lasts at most 12 seconds, so 26 seconds hold two full rounds even when
  // every wait is the longest.
  for (int frame = 0; frame < 60 * 26; ++frame) {
    std::string shown;
    int count = 0;
    for (const auto& tile : panel.games) {
      if (Shown(*tile)) {
        shown = tile->myData.name;
        ++count;
      }
    }
    // Exactly one tile may be shown in each frame, the frames of a change included; this also
    // makes the name found above unambiguous.
    ASSERT_EQ(count, 1) << "frame " << frame;
    // A change of name starts a new run; otherwise the current run grows by one frame.
    if (runs.empty() || runs.back().first != shown) {
      runs.emplace_back(shown, 0);
    }
    ++runs.back().second;
    world.Step(testing_support::kStep);
  }
  // Even at four seconds a tile, 26 seconds give six whole runs and the start of a seventh.
  ASSERT_GE(runs.size(), 7u);
  // The last run is left out because the end of the loop cuts it short.
  for (size_t i = 0; i + 1 < runs.size(); ++i) {
    EXPECT_EQ(runs[i].first, panel.games[i % 3]->myData.name) << "run " << i;
    if (i > 0) {  // the first run started before the frames were counted
      // Rounds to the nearest second: 180 frames give 210 / 60, which is 3. The check on the
      // remainder then demands that the run was exact.
      const int seconds = (runs[i].second + 30) / 60;
      EXPECT_TRUE(seconds >= 2 && seconds <= 4) << runs[i].first << " for " << runs[i].second;
      EXPECT_EQ(runs[i].second % 60, 0) << "a whole number of seconds";
    }
  }
  // Waits are game time: a pause holds the tile.
  world.clock().SetTimeScale(0.0);
  const std::string held = runs.back().first;
  // Ten seconds of frames, well past the longest wait.
  StepFrames(600);
  for (const auto& tile : panel.games) {
    EXPECT_EQ(Shown(*tile), tile->myData.name == held);
  }
}

TEST_F(InGamePromotionTest, PanelRemovedBeforeTheFeedIsReadyIsNeverFilled) {
  InGamePromotion& promotion = StartFeed({{.name = "one"}, {.name = "two"}});
  ItemPromotionGame& removed = Panel(game::PromotionType::Dynamic);
  ItemPromotionGame& kept = Panel(game::PromotionType::Static);
  // One frame lets both panels start waiting for the feed before one of them is destroyed.
  StepFrames(1);
  // The handle can still be asked about the panel after its node is destroyed, when the plain
  // reference must no longer be used.
  engine::Handle<ItemPromotionGame> gone(removed);
  world.Destroy(removed.node());
  ASSERT_TRUE(StepUntilReady(promotion));
  StepFrames(10);
  EXPECT_FALSE(gone);
  EXPECT_TRUE(kept.game.Live());
  // Only the kept panel is still listening, so the removed one has taken its listener with it.
  EXPECT_EQ(promotion.del_ItemPromotionGame.ListenerCount(), 1u);
}

TEST_F(InGamePromotionTest, SilentServerLeavesTheMenusWorking) {
  engine::LogCapture log;
  // Replaces the fixture's patient client with one that gives up after a second. The member is set
  // again because the checks below ask it what is in flight, and this must come before the feed
  // starts its download.
  http = &engine::Http::Install(world, {.connectTimeoutSeconds = 1.0, .totalTimeoutSeconds = 1.0});
  InGamePromotion& promotion = StartFeed({{.name = "one"}}, {.hangFeed = true});
  ItemPromotionGame& panel = Panel(game::PromotionType::Static);
  // The frames go on while the feed waits, until the download times out, silently.
  StepFrames(2);
  ASSERT_EQ(http->InFlight(), 1u);
  int frames = 0;
  ASSERT_TRUE(StepUntil(world, [&] {
    // Counts the frames stepped while the request hangs; more than thirty shows that the download
    // did not hold up the world.
    ++frames;
    return http->InFlight() == 0;
  }));
  EXPECT_GT(frames, 30);
  StepFrames(60);
  EXPECT_TRUE(promotion.data.empty());
  EXPECT_EQ(promotion.node().ChildCount(), 0u);
  EXPECT_TRUE(TilesOf(panel).empty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(InGamePromotionTest, MissingServerIsSilent) {
  engine::LogCapture log;
  // No server is started here: the address names a local port at which nothing is expected to
  // answer.
  content::SetPromotionFeedUrl(world, "http://127.0.0.1:1/feed.json");
  content::AddPromotionFeed(world);
  StepUntilQuiet();
  EXPECT_TRUE(InGamePromotion::Instance()->data.empty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(InGamePromotionTest, PressedTileOpensOnlyWebLinks) {
  std::vector<std::string> opened;
  // Records each address in place of opening it, reports success, and keeps the handler it
  // replaces so that it can be put back.
  const engine::UrlHandler previous = engine::SetUrlHandler([&](const std::string& url) {
    opened.push_back(url);
    return engine::Result<bool>(true);
  });
  InGamePromotion& promotion = StartFeed({
      {.name = "store", .gameLink = "https://example.com/apps/store"},
      {.name = "local", .gameLink = "file:///etc/passwd"},
      {.name = "script", .gameLink = "javascript:alert(1)"},
      {.name = "custom", .gameLink = "market://details?id=com.x"},
  });
  ASSERT_TRUE(StepUntilReady(promotion));
  // Capturing starts after the feed is ready, so the log holds only what the presses cause: one of
  // the four links is opened and three are refused.
  engine::LogCapture log;
  for (const auto& tile : promotion.GetAllGames()) {
    tile->btn_Game->onClick.Invoke();
  }
  engine::SetUrlHandler(previous);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/apps/store"}));
  EXPECT_EQ(log.Count("not opening"), 3u);
}

}  // namespace
