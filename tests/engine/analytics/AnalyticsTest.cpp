/*
 * Checks the event file that analytics writes: its exact text under a fixed clock, the failure
 * when its path cannot be opened, and the static entry point that finds the current world's file.
 */
#include <fstream>
#include <sstream>

#include "support/TempFolder.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/analytics/Analytics.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

using testing_support::TempFolder;

// Gives an empty string when the file cannot be opened, so a file that was never written shows up
// as a text mismatch.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// 2024-02-29 23:59:58 UTC, a leap day one second before midnight.
std::chrono::system_clock::time_point LeapDay() {
  // The 750 ms must be cut off, not rounded up: the expected text says 58 seconds.
  return std::chrono::sys_days{std::chrono::year{2024} / 2 / 29} + std::chrono::hours(23) +
         std::chrono::minutes(59) + std::chrono::seconds(58) + std::chrono::milliseconds(750);
}

TEST(AnalyticsTest, AppendsOneJsonObjectALineWithTheTimeInUtc) {
  TempFolder folder;
  engine::Analytics analytics(folder / "analytics.jsonl", LeapDay);
  ASSERT_TRUE(analytics.Send("Game Shutdown at level of : 0"));
  ASSERT_TRUE(analytics.Send("a \"quoted\" name\\"));
  EXPECT_EQ(Read(folder / "analytics.jsonl"),
            "{\"event\": \"Game Shutdown at level of : 0\", \"time\": \"2024-02-29T23:59:58Z\"}\n"
            "{\"event\": \"a \\\"quoted\\\" name\\\\\", \"time\": \"2024-02-29T23:59:58Z\"}\n");
}

TEST(AnalyticsTest, AFileThatCannotBeWrittenIsAFailureSaidOnce) {
  TempFolder folder;
  const engine::LogCapture log;
  // The parent folder does not exist and is not created for the caller, so opening the file fails.
  engine::Analytics analytics(folder / "no-such-folder" / "analytics.jsonl");
  const engine::Result<bool> sent = analytics.Send("quit");
  EXPECT_FALSE(sent);
  EXPECT_EQ(log.Count("analytics: cannot write"), 1u);
}

TEST(AnalyticsTest, TheFrontDoorSendsToTheCurrentWorldsFile) {
  TempFolder folder;
  engine::World world;
  engine::Analytics::SendCustomEvent("before any file");  // only logged
  engine::Analytics::Install(world, folder / "events.jsonl");
  engine::Analytics::SendCustomEvent("quit");
  // The real clock is used here, so the match stops where the time begins. It also shows that the
  // earlier event was not kept back and written first.
  EXPECT_THAT(Read(folder / "events.jsonl"),
              testing::StartsWith("{\"event\": \"quit\", \"time\": \""));
}

}  // namespace
