/*
 * Drives a seven-tile reward calendar through chosen dates and checks which tile can be claimed,
 * what is stored and which events are raised. The calendar reads its date from the fixture's
 * today, so a test moves time by assigning to it; RefreshTiles then brings the tiles up to date,
 * while ClaimTile checks the date itself. Claims reach claimedDays through each tile's OnClaim.
 * SetUp opens the store before a calendar is made, and calendars made later in the same test share
 * it.
 */
#include <chrono>
#include <string>
#include <vector>

#include "support/StoredWorldTest.h"
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "engine/storage/KeyValueStore.h"
#include "kit/rewards/DailyRewardCalendar.h"

namespace {

using kit::DailyRewardCalendar;
using std::chrono::December;
using std::chrono::local_days;
using std::chrono::year;

local_days Dec(int dayOfMonth, int inYear = 2026) {
  return local_days{year{inYear} / December / std::chrono::day{static_cast<unsigned>(dayOfMonth)}};
}

class DailyRewardCalendarTest : public testing_support::StoredWorldTest {
 protected:
  // A fatal failure inside OpenStore only leaves that function; the wrapper makes it end the
  // set-up too.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenStore()); }

  DailyRewardCalendar& MakeCalendar() {
    engine::Node& node = world.CreateNode("Calendar");
    auto& made = testing_support::AddAwake<DailyRewardCalendar>(node);
    // Captures the fixture, not the date, so a later change to today is seen by calendars already
    // made.
    made.clock = [this] { return today; };
    for (int i = 0; i < DailyRewardCalendar::kTileCount; ++i) {
      // Copies i, since the listener outlives the loop, and records days from 1: tile 0 gives day
      // 1.
      made.tiles[i].OnClaim.AddListener([this, i] { claimedDays.push_back(i + 1); });
    }
    StepFrames(1);
    return made;
  }

  // The tile claimable now (0 to 6), or -1.
  static int ClaimableTile(const DailyRewardCalendar& calendar) {
    for (int i = 0; i < DailyRewardCalendar::kTileCount; ++i) {
      if (calendar.tiles[i].claimable) {
        return i;
      }
    }
    return -1;
  }

  local_days today = Dec(1);
  std::vector<int> claimedDays;
};

struct Step {
  const char* what;
  local_days date;
  int claimableBefore;  // tile, or -1 for none
  // With no claimable tile, trying tile 0 shows that a refused claim returns false and raises
  // nothing.
  bool claims;          // collect the claimable tile (or tile 0 when none is)
};

// Follows one calendar through clock changes in both directions. Days missed don't reset the week:
// after claims on the 1st and 2nd, the 5th offers tile 2. Once tile 3 is claimed in 2027, going
// back to 6 December 2026 offers nothing. The claims end as days 1, 2, 3 and 4.
TEST_F(DailyRewardCalendarTest, TakesOneTileACalendarDayWhateverTheClockDoes) {
  const std::vector<Step> steps = {
      {"first start", Dec(1), 0, true},
      {"same day again", Dec(1), -1, true},
      {"next day", Dec(2), 1, true},
      {"clock set back a day", Dec(1), -1, true},
      {"clock set back a year", Dec(2, 2025), -1, true},
      {"the real date again", Dec(2), -1, false},
      {"two days missed", Dec(5), 2, true},
      {"clock set a year forward", Dec(5, 2027), 3, true},
      {"same forward day", Dec(5, 2027), -1, true},
      {"back to the real date", Dec(6), -1, false},
  };
  DailyRewardCalendar& calendar = MakeCalendar();
  std::vector<int> expectedClaims;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    today = step.date;
    calendar.RefreshTiles();
    const int claimable = ClaimableTile(calendar);
    EXPECT_EQ(claimable, step.claimableBefore);
    EXPECT_EQ(calendar.AnyClaimable(), claimable >= 0);
    if (step.claims) {
      EXPECT_EQ(calendar.ClaimTile(claimable >= 0 ? claimable : 0), claimable >= 0);
      if (claimable >= 0) {
        expectedClaims.push_back(claimable + 1);
      }
      EXPECT_FALSE(calendar.AnyClaimable()) << "one claim a day";
    }
  }
  EXPECT_EQ(claimedDays, expectedClaims);
}

TEST_F(DailyRewardCalendarTest, AWeekEndsAfterDaySevenAndTheNextStartsAtDayOne) {
  DailyRewardCalendar& calendar = MakeCalendar();
  // The tiles aren't refreshed between days, so each claim has to notice the new date by itself.
  for (int day = 1; day <= 7; ++day) {
    today = Dec(day);
    ASSERT_TRUE(calendar.ClaimTile(day - 1)) << "day " << day;
  }
  // The finished week stays on show for the rest of its last day.
  for (const kit::DailyRewardTile& tile : calendar.tiles) {
    EXPECT_TRUE(tile.claimed);
    EXPECT_FALSE(tile.claimable);
  }
  EXPECT_FALSE(calendar.ClaimTile(0));

  today = Dec(8);
  calendar.RefreshTiles();
  EXPECT_EQ(ClaimableTile(calendar), 0);
  for (const kit::DailyRewardTile& tile : calendar.tiles) {
    EXPECT_FALSE(tile.claimed);
  }
  EXPECT_FALSE(calendar.ClaimTile(6)) << "only the next tile can be taken";
  EXPECT_TRUE(calendar.ClaimTile(0));
  EXPECT_EQ(claimedDays, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1}));
  // The stored count starts over with the new week: after eight claims it is 1, not 8.
  EXPECT_EQ(store->GetInt(DailyRewardCalendar::kClaimedKey), 1);
}

TEST_F(DailyRewardCalendarTest, AClaimJudgesTodayNotTheTilesShownYesterday) {
  DailyRewardCalendar& calendar = MakeCalendar();
  ASSERT_TRUE(calendar.ClaimTile(0));
  today = Dec(2);
  calendar.RefreshTiles();
  // The tiles are deliberately not refreshed after this, so they still show the state of the 2nd.
  today = Dec(1);  // set back while the screen still shows tile 2 as claimable
  EXPECT_FALSE(calendar.ClaimTile(1));
  EXPECT_EQ(claimedDays, std::vector<int>{1});
}

TEST_F(DailyRewardCalendarTest, ClaimsSurviveReopeningTheStoreFile) {
  MakeCalendar().ClaimTile(0);
  today = Dec(2);
  // A second calendar on the same store, so the first claim can reach it only through what was
  // stored.
  MakeCalendar().ClaimTile(1);

  // Dropping the store and opening it again makes the next calendar depend on what was written to
  // the file.
  world.services().Remove<engine::KeyValueStore>();
  OpenStore();
  DailyRewardCalendar& reopened = MakeCalendar();
  EXPECT_TRUE(reopened.tiles[0].claimed);
  EXPECT_TRUE(reopened.tiles[1].claimed);
  EXPECT_EQ(ClaimableTile(reopened), -1) << "day 2 was claimed today";
  today = Dec(3);
  reopened.RefreshTiles();
  EXPECT_EQ(ClaimableTile(reopened), 2);
}

TEST_F(DailyRewardCalendarTest, RaisesItsStartCheckOnceAfterItsDelayInGameTime) {
  int checks = 0;
  engine::Node& node = world.CreateNode("Calendar");
  // Built by hand instead of with MakeCalendar, which already steps a frame: the listener is in
  // place before the first one and the count starts from zero.
  auto& calendar = testing_support::AddAwake<DailyRewardCalendar>(node);
  calendar.clock = [this] { return today; };
  calendar.OnStartCheck.AddListener([&] { ++checks; });
  // 170 frames are about 2.83 s and 190 about 3.17 s, on either side of the 3 s delay. The 400
  // after that would show a check that repeats.
  StepFrames(170);
  EXPECT_EQ(checks, 0) << "must not check before 3 s";
  StepFrames(20);
  EXPECT_EQ(checks, 1);
  StepFrames(400);
  EXPECT_EQ(checks, 1);
}

TEST_F(DailyRewardCalendarTest, WithoutAStoreNothingIsClaimable) {
  // The store goes before the calendar is made, so the calendar never sees one.
  world.services().Remove<engine::KeyValueStore>();
  DailyRewardCalendar& calendar = MakeCalendar();
  EXPECT_FALSE(calendar.AnyClaimable());
  EXPECT_FALSE(calendar.ClaimTile(0));
  EXPECT_TRUE(claimedDays.empty());
}

}  // namespace
