/*
 * Exercises the HTTP client against a FeedServer owned by the fixture: delivery, failure messages,
 * limits and shutdown. Get starts a transfer, and its callback runs later, on the main thread,
 * while the world is being stepped. Tests therefore step the world until an answer arrives, or
 * hold back from stepping to show that nothing is delivered.
 */
#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "FeedServer.h"
#include "support/StepUntil.h"
#include "support/TempFolder.h"
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/net/Http.h"

namespace {

using engine::Http;
using engine::HttpResult;
using testing_support::StepUntil;

// Kept small so that the tests can cross each limit cheaply: 1001 bytes, three redirects, or a
// reply that hangs for over a second.
constexpr engine::HttpSettings kQuick{.connectTimeoutSeconds = 2.0,
                                      .totalTimeoutSeconds = 1.0,
                                      .maxResponseBytes = 1000,
                                      .maxRedirects = 2};

class HttpTest : public testing_support::WorldTest {
 protected:
  // The result of one GET, stepping the world until it arrives.
  HttpResult Fetch(const std::string& url) {
    std::optional<HttpResult> result;
    http.Get(url, [&](HttpResult answer) { result = std::move(answer); });
    EXPECT_TRUE(StepUntil(world, [&] { return result.has_value(); })) << url;
    // Turns a missing answer into an ordinary failure, so callers need not handle an empty result.
    return result ? std::move(*result) : HttpResult::Failure("no answer");
  }

  // The {base} in the feed is replaced by the server's own address in the reply, as the body check
  // below expects.
  tools::FeedServer server{{.feed = R"([{"name": "{base}"}])"}};
  Http& http = Http::Install(world, kQuick);
};

TEST_F(HttpTest, AnswersTheBodyOnTheMainThread) {
  ASSERT_TRUE(server.listening());
  const std::thread::id mainThread = std::this_thread::get_id();
  std::optional<HttpResult> result;
  std::thread::id calledOn;
  http.Get(server.feedUrl(), [&](HttpResult answer) {
    calledOn = std::this_thread::get_id();
    result = std::move(answer);
  });
  // Nothing is delivered outside a frame, however long the transfer has had.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(result.has_value());

  ASSERT_TRUE(StepUntil(world, [&] { return result.has_value(); }));
  ASSERT_TRUE(result->Ok()) << result->Error();
  EXPECT_EQ(result->Value().status, 200);
  EXPECT_EQ(result->Value().body, R"([{"name": ")" + server.base() + R"("}])");
  EXPECT_EQ(calledOn, mainThread);
  EXPECT_EQ(http.InFlight(), 0u);
}

TEST_F(HttpTest, ReadsFileAddresses) {
  testing_support::TempFolder folder;
  std::ofstream(folder / "feed.json") << "[]";
  HttpResult result = Fetch("file://" + (folder / "feed.json").string());
  ASSERT_TRUE(result.Ok()) << result.Error();
  EXPECT_EQ(result.Value().body, "[]");
}

TEST_F(HttpTest, FailuresSayWhy) {
  struct Case {
    std::string url;
    std::string why;
  };
  // The last cases sit one past their limits in kQuick. A file address is refused as a redirect
  // target even though Fetch may open one directly.
  const Case cases[] = {
      {"ftp://127.0.0.1/feed.json", "the ftp scheme is not fetched"},
      {"gopher://127.0.0.1/", "the gopher scheme is not fetched"},
      {"not an address", "not a valid address"},
      {"", "not a valid address"},
      {server.base() + "/nothing-here", "HTTP error 404"},
      {server.base() + "/big?bytes=1001", "longer than the limit of 1000 bytes"},
      {server.base() + "/hang", "timed out"},
      // Redirects are followed to http and https only.
      {server.base() + "/redirect?to=ftp://127.0.0.1/x", "ftp"},
      {server.base() + "/redirect?to=file:///etc/passwd", "file"},
      {server.base() + "/hops?n=3", "redirects"},
  };
  for (const Case& test : cases) {
    HttpResult result = Fetch(test.url);
    ASSERT_FALSE(result.Ok()) << test.url;
    EXPECT_NE(result.Error().find(test.why), std::string::npos)
        << test.url << " failed with: " << result.Error();
  }
  // The limits let through what is within them.
  EXPECT_TRUE(Fetch(server.base() + "/big?bytes=1000").Ok());
  // Exactly two redirects are still followed, so maxRedirects is inclusive.
  EXPECT_TRUE(Fetch(server.base() + "/hops?n=2").Ok());
}

TEST_F(HttpTest, NeverCallsBackAfterItsOwnerIsGone) {
  engine::Node* owner = nullptr;
  testing_support::Built(world, [&] { owner = &world.CreateNode("Panel"); });
  bool called = false;
  http.Get(server.feedUrl(), engine::Handle<engine::Trackable>(owner),
           [&](const HttpResult&) { called = true; });
  // The world has not been stepped since the request, so the callback cannot have run before its
  // owner is destroyed.
  world.Destroy(*owner);
  ASSERT_TRUE(StepUntil(world, [&] { return http.InFlight() == 0; }));
  // The transfer is already over here. The extra frames give a wrongly kept callback the chance to
  // run.
  StepFrames(3);
  EXPECT_FALSE(called);
}

TEST_F(HttpTest, StopsWithTransfersStillRunning) {
  // Installing replaces the world's client, so the fixture's http must not be used from here on.
  Http& patient = Http::Install(world, {.totalTimeoutSeconds = 60.0});
  bool called = false;
  patient.Get(server.base() + "/hang", [&](const HttpResult&) { called = true; });
  patient.Get(server.feedUrl(), [&](const HttpResult&) { called = true; });
  // The feed's answer is handed to the main thread, which does not run it before the client goes.
  for (int wait = 0; wait < 30000 && patient.InFlight() > 1; ++wait) {
    // Sleeps without stepping the world, so the feed's callback stays undelivered. InFlight falls
    // from 2 to 1 once that transfer ends, and only the hanging one remains.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(patient.InFlight(), 1u);
  const auto start = std::chrono::steady_clock::now();
  Http::Install(world, kQuick);  // the old client goes, its thread with it
  // The bound is half the client's 60 s timeout, so a shutdown that waited for the transfer would
  // fail here.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30))
      << "the hanging transfer held the client up until its timeout";
  StepFrames(3);
  EXPECT_FALSE(called);
}

}  // namespace
