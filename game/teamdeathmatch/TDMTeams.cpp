/*
 * Plays a lobby filling up and hands the result to the match. Init resets everything and starts
 * one routine per side; each draws a member, appends it to that side's list and shows its slot.
 * The player's side also launches StartTimer, which ends in OnStart, as does the button. The
 * marks, lists and timer are shared by these routines, so Init and OnStart both stop them all
 * before going on.
 */
#include "game/teamdeathmatch/TDMTeams.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/state/GameConfiguration.h"
#include "game/teamdeathmatch/LineUpDraw.h"

namespace game {
namespace {

void SetShown(engine::Component* widget, bool shown) {
  if (widget != nullptr) {
    widget->node().SetActive(shown);
  }
}

}  // namespace

void TDMTeams::Start() {
  // Keeps the scene's value before a countdown lowers timer; Init restores it from this copy.
  countdownLength_ = timer;
  checkForTeamA = LineUpDraw::FreshMarks(playerTeam);
  if (engine::Button* button = btn_Start.Get()) {
    button->onClick.AddListener(*this, [this] { OnStart(); });
  }
}

// A line-up drawn afresh each time; a second visit in one menu scene starts from the hidden
// slots and the full countdown again.
void TDMTeams::Init() {
  // Routines left from an earlier visit must end first, or they would push members into the new
  // lists and count the new timer down.
  StopAllRoutines();
  ShowIdle();
  timer = countdownLength_;
  countdownStarted_ = false;
  // 1.
  teamAData = std::make_shared<std::vector<TDMMemberStats>>();
  // New lists rather than cleared ones: OnStart may have shared the old ones with
  // GameConfiguration, where clearing would empty them too.
  teamBData = std::make_shared<std::vector<TDMMemberStats>>();
  checkForTeamA = LineUpDraw::FreshMarks(playerTeam);
  // 2.
  if (!availableEnemyTeam.empty()) {
    currentOpenentTeam =
        availableEnemyTeam[world().random().Range(0, static_cast<int>(availableEnemyTeam.size()))];
  }
  // The marks must follow the choice of opponents, since UniqueName needs exactly one mark per
  // name of the team it draws from.
  checkForTeamB = LineUpDraw::FreshMarks(currentOpenentTeam);
  // 3. Side by side.
  StartRoutine("AssigningTeamA", AssigningTeamA());
  StartRoutine("AssigningTeamB", AssigningTeamB());
}

void TDMTeams::ShowIdle() {
  for (const engine::Handle<MemberItem>& slot : teamA) {
    SetShown(slot.Get(), false);
  }
  for (const engine::Handle<MemberItem>& slot : teamB) {
    SetShown(slot.Get(), false);
  }
  SetShown(btn_Start.Get(), false);
  SetShown(txt_Dtails.Get(), false);
}

engine::Routine TDMTeams::AssigningTeamA() {
  // 1.
  co_await engine::WaitSeconds{kTeamAFirstWait};
  // 2.
  int filled = 0;
  for (const engine::Handle<MemberItem>& slot : teamA) {
    TDMMemberStats member;
    member.flag = GetRandomCountrySprite();
    member.name =
        filled == 0 ? GameConfiguration::GetStringGameKeyValue(GameConfiguration::gamePlayerNameKey)
                    : GetUniquePlayerTeamMemberName();
    teamAData->push_back(member);
    if (MemberItem* item = slot.Get()) {
      item->Init(member);
      item->node().SetActive(true);
    }
    ++filled;
    // With the default waits the fifth member joins 3 to 9 seconds after Init: 1 second, then four
    // waits of 0.5 to 2. With fewer than five slots neither the countdown nor the start button
    // would appear.
    if (filled == kCountdownAfter && !countdownStarted_) {
      countdownStarted_ = true;
      StartRoutine("StartTimer", StartTimer());
    }
    co_await engine::WaitSeconds{world().random().Range(kTeamAWaitMin, kTeamAWaitMax)};
  }
}

engine::Routine TDMTeams::AssigningTeamB() {
  co_await engine::WaitSeconds{world().random().Range(kTeamBFirstWaitMin, kTeamBFirstWaitMax)};
  for (const engine::Handle<MemberItem>& slot : teamB) {
    TDMMemberStats member;
    member.flag = GetRandomCountrySprite();
    member.name = GetUniqueOpenentTeamMemberName();
    teamBData->push_back(member);
    if (MemberItem* item = slot.Get()) {
      item->Init(member);
      item->node().SetActive(true);
    }
    co_await engine::WaitSeconds{world().random().Range(kTeamBWaitMin, kTeamBWaitMax)};
  }
}

void TDMTeams::ShowCountdown() {
  if (engine::Text* details = txt_Dtails.Get()) {
    details->text = "Match Starts in " + std::to_string(timer) + " sec...";
  }
}

engine::Routine TDMTeams::StartTimer() {
  // 1.
  ShowCountdown();
  SetShown(txt_Dtails.Get(), true);
  SetShown(btn_Start.Get(), true);
  co_await engine::WaitSeconds{kCountdownStep};
  // 2.
  for (;;) {
    // The test comes before the decrement, so 0 is shown for a full step too: a timer of 5 shows
    // 5, 4, 3, 2, 1, 0 and starts the match after six seconds.
    if (timer <= 0) {
      OnStart();
      co_return;
    }
    --timer;
    ShowCountdown();
    co_await engine::WaitSeconds{kCountdownStep};
  }
}

std::string TDMTeams::GetRandomCountrySprite() {
  return LineUpDraw::RandomFlag(flags, world().random());
}

std::string TDMTeams::GetUniquePlayerTeamMemberName() {
  return LineUpDraw::UniqueName(playerTeam, checkForTeamA, world().random());
}

std::string TDMTeams::GetUniqueOpenentTeamMemberName() {
  return LineUpDraw::UniqueName(currentOpenentTeam, checkForTeamB, world().random());
}

// Whatever is shown now is the match's line-up; members still to join do not come.
void TDMTeams::OnStart() {
  // 1.
  StopAllRoutines();
  // 2.
  GameConfiguration::teamAData() = teamAData;
  // The lists are shared, not copied. With the joining routines stopped above, nothing here adds
  // to them any more, and both must be in place before goToLoading starts the load.
  GameConfiguration::teamBData() = teamBData;
  // 3, 4.
  if (goToLoading) {
    goToLoading();
  }
  GameConfiguration::PlayButtonSound();
}

}  // namespace game
