/*
 * Hands JSON text straight to ReadPromotionFeed and checks both the result it returns and the
 * lines it logs. The outcomes covered are entries filled by member name, a feed refused as a whole
 * with one log line, and a long feed cut to its first entries with one log line. No world or
 * server takes part.
 */
#include <string>

#include <gtest/gtest.h>

#include "content/promo/PromotionFeed.h"
#include "engine/core/Log.h"

namespace {

using content::ReadPromotionFeed;

std::string Repeat(const std::string& part, size_t times) {
  std::string text;
  for (size_t i = 0; i < times; ++i) {
    text += part;
  }
  return text;
}

TEST(PromotionFeedTest, FillsEntriesByMemberName) {
  auto feed = ReadPromotionFeed(R"([
    {"game_link": "https://a", "status": true, "name": "A", "bundle_id": "com.a",
     "thumbnail_url": "https://a/t.png", "extra": [1, 2]},
    {"name": "B"}
  ])");
  ASSERT_TRUE(feed.Ok()) << feed.Error();
  ASSERT_EQ(feed.Value().size(), 2u);
  const game::GameAttributesServer& first = feed.Value()[0];
  EXPECT_EQ(first.name, "A");
  EXPECT_EQ(first.bundle_id, "com.a");
  EXPECT_TRUE(first.status);
  EXPECT_EQ(first.thumbnail_url, "https://a/t.png");
  EXPECT_EQ(first.game_link, "https://a");
  // Missing members keep their defaults.
  EXPECT_EQ(feed.Value()[1].name, "B");
  EXPECT_FALSE(feed.Value()[1].status);
  EXPECT_EQ(feed.Value()[1].game_link, "");
}

TEST(PromotionFeedTest, RefusesWhatIsNotAFeedInOneLine) {
  struct Case {
    std::string text;
    std::string why;
  };
  // Each row pairs a text with a fragment of the message it must cause. The last row is valid
  // JSON, an empty array padded to 300002 bytes, so only its size can be the reason for refusing
  // it.
  const Case cases[] = {
      {"", "not JSON"},
      {"[{\"name\": \"A\"", "not JSON"},
      {R"({"name": "A"})", "not an array"},
      {"\"feed\"", "not an array"},
      {"[1]", "entry 0: it is not an object"},
      {R"([{"name": "A"}, {"status": "true"}])", "entry 1: \"status\" is not a boolean"},
      {R"([{"name": 5}])", "\"name\" is not a string"},
      {R"([{"thumbnail_url": null}])", "\"thumbnail_url\" is not a string"},
      {R"([{"game_link": ["https://a"]}])", "\"game_link\" is not a string"},
      {R"([{"bundle_id": {}}])", "\"bundle_id\" is not a string"},
      {R"([{"name": ")" + std::string(3000, 'x') + "\"}]", "\"name\" is longer than 2048 bytes"},
      {Repeat("[", 100000) + Repeat("]", 100000), "nests deeper than 8 levels"},
      {R"([{"name": "A", "extra": [[[[[[[[1]]]]]]]]}])", "nests deeper than 8 levels"},
      {"[" + std::string(300000, ' ') + "]", "over the limit of 262144"},
  };
  for (const Case& test : cases) {
    // Made anew for each case, so the count below covers this call alone.
    engine::LogCapture log;
    auto feed = ReadPromotionFeed(test.text);
    ASSERT_FALSE(feed.Ok()) << test.why;
    EXPECT_NE(feed.Error().find(test.why), std::string::npos) << feed.Error();
    // Stops the test unless there is exactly one line, which also makes reading the first line
    // below valid.
    ASSERT_EQ(log.Lines().size(), 1u) << test.why;
    EXPECT_TRUE(log.Contains("promotion feed: refused, ") && log.Contains(test.why))
        << log.Lines()[0];
  }
}

TEST(PromotionFeedTest, TakesFeedsUpToItsDepth) {
  // The outer array, an entry and an unknown member's own nesting: eight levels in all.
  EXPECT_TRUE(ReadPromotionFeed(R"([{"extra": [[[[[[1]]]]]]}])").Ok());
}

TEST(PromotionFeedTest, KeepsTheFirstEntriesOfALongFeed) {
  // The trailing comma lets copies be joined: 2999 of them and a last entry without one make a
  // valid array of 3000. At 31 bytes each they come to about 93000 bytes, well under the size
  // limit, so only the entry count is put to the test.
  const std::string entry = R"({"name": "G", "status": false},)";
  std::string text = "[" + Repeat(entry, 2999) + R"({"name": "last"}])";
  engine::LogCapture log;
  auto feed = ReadPromotionFeed(text);
  ASSERT_TRUE(feed.Ok()) << feed.Error();
  EXPECT_EQ(feed.Value().size(), content::kMaxFeedEntries);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("3000 entries, only the first 64 are shown"));
}

}  // namespace
