/*
 * Turns two stored integers, the count of tiles taken and the day of the last claim, into the
 * state of the seven tiles, and writes both back on a claim. ReadWeek works out the week,
 * RefreshTiles copies it into the tiles, and ClaimTile refreshes, stores, then refreshes again.
 * Nothing here watches for midnight, so the tiles change only when one of these runs.
 */
#include "kit/rewards/DailyRewardCalendar.h"

#include <algorithm>
#include <ctime>

#include "kit/player/StoredSettings.h"

namespace kit {

namespace {

int DayNumber(std::chrono::local_days day) {
  return static_cast<int>(day.time_since_epoch().count());
}

}  // namespace

DailyRewardCalendar::DailyRewardCalendar() {
  for (int i = 0; i < kTileCount; ++i) {
    tiles[i].day = i + 1;
  }
}

std::chrono::local_days DailyRewardCalendar::LocalToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::chrono::year_month_day date{
      std::chrono::year{local.tm_year + 1900},
      std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
      std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
  return std::chrono::local_days{date};
}

std::chrono::local_days DailyRewardCalendar::Today() const {
  return clock ? clock() : LocalToday();
}

void DailyRewardCalendar::Start() {
  RefreshTiles();
  Schedule("DailyRewardStartCheck", startCheckDelay, [this] { OnStartCheck.Invoke(); });
}

DailyRewardCalendar::Week DailyRewardCalendar::ReadWeek() const {
  const engine::KeyValueStore* store = StoreOf(world());
  if (store == nullptr) {
    return {};
  }
  Week week;
  week.claimed = std::clamp(store->GetInt(kClaimedKey), 0, kTileCount);
  // The day must be strictly later: with 20000 stored, 19999 and 20000 stay closed, while 20001
  // and 20005 both open just the next tile.
  week.openToday =
      !store->HasKey(kLastClaimDayKey) || DayNumber(Today()) > store->GetInt(kLastClaimDayKey);
  // A finished week shows all seven taken until the next day opens a new one.
  if (week.claimed == kTileCount && week.openToday) {
    // Only this copy is reset; the store keeps 7 until claiming the first tile writes 1.
    week.claimed = 0;
  }
  return week;
}

void DailyRewardCalendar::RefreshTiles() {
  const Week week = ReadWeek();
  const bool hasStore = StoreOf(world()) != nullptr;
  for (int i = 0; i < kTileCount; ++i) {
    tiles[i].claimed = i < week.claimed;
    // With 3 taken, tiles 0 to 2 are claimed and tile 3 can be claimable; with 7 no index matches.
    tiles[i].claimable = hasStore && week.openToday && i == week.claimed;
  }
  OnTilesRefreshed.Invoke();
}

bool DailyRewardCalendar::AnyClaimable() const {
  return std::any_of(tiles.begin(), tiles.end(),
                     [](const DailyRewardTile& tile) { return tile.claimable; });
}

bool DailyRewardCalendar::ClaimTile(int index) {
  // The tiles may be a day old: the claim is judged on the stored state and today's date.
  RefreshTiles();
  engine::KeyValueStore* store = StoreOf(world());
  if (index < 0 || index >= kTileCount || !tiles[index].claimable || store == nullptr) {
    return false;
  }
  const bool stored = store->Transaction([&] {
    store->SetInt(kClaimedKey, index + 1);
    store->SetInt(kLastClaimDayKey, DayNumber(Today()));
  });
  // Runs after a refused write too, so the tiles show what the store holds before OnClaim
  // listeners look.
  RefreshTiles();
  if (!stored) {
    return false;
  }
  tiles[index].OnClaim.Invoke();
  return true;
}

}  // namespace kit
