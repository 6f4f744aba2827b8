#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/state/TDMMemberStats.h"
#include "game/teamdeathmatch/MemberItem.h"
#include "game/teamdeathmatch/TeamAttributes.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The line-up before a team deathmatch: the two teams fill one member after another as if
// players were joining an online lobby, the player first on its own side under the stored
// name. From the fifth member of the player's side a countdown runs with a start button; the
// countdown's end or the button hands both teams over and starts loading the match.
class TDMTeams : public engine::Component {
 public:
  static constexpr int kCountdownAfter = 5;  // members of the player's side
  // Seconds: before the player's side starts, and the waits between its members; the same for
  // the opponents; one step of the countdown.
  static constexpr double kTeamAFirstWait = 1.0;
  static constexpr float kTeamAWaitMin = 0.5f;
  static constexpr float kTeamAWaitMax = 2.0f;
  static constexpr float kTeamBFirstWaitMin = 0.8f;
  static constexpr float kTeamBFirstWaitMax = 3.0f;
  static constexpr float kTeamBWaitMin = 1.0f;
  static constexpr float kTeamBWaitMax = 2.0f;
  static constexpr double kCountdownStep = 1.0;

  TeamAttributes playerTeam;
  std::vector<TeamAttributes> availableEnemyTeam;
  std::vector<engine::Handle<MemberItem>> teamA;  // at least five
  std::vector<engine::Handle<MemberItem>> teamB;
  std::vector<std::string> flags;  // names of flag pictures in the icon atlas
  engine::Handle<engine::Button> btn_Start;
  engine::Handle<engine::Text> txt_Dtails;
  int timer = 5;  // seconds of the countdown
  // The menu's way to the match: the loading screen, and its load started. Set by the scene.
  std::function<void()> goToLoading;

  TeamAttributes currentOpenentTeam;
  std::vector<int> checkForTeamA;  // 0 free, 1 used, per name of playerTeam
  std::vector<int> checkForTeamB;
  TDMTeamList teamAData = std::make_shared<std::vector<TDMMemberStats>>();
  TDMTeamList teamBData = std::make_shared<std::vector<TDMMemberStats>>();

  void Init();
  engine::Routine AssigningTeamA();
  engine::Routine AssigningTeamB();
  engine::Routine StartTimer();
  std::string GetRandomCountrySprite();
  std::string GetUniquePlayerTeamMemberName();
  std::string GetUniqueOpenentTeamMemberName();
  void OnStart();

 protected:
  void Start() override;

 private:
  void ShowCountdown();
  void ShowIdle();

  int countdownLength_ = 5;  // seconds, as the scene set `timer`
  bool countdownStarted_ = false;
};

}  // namespace game
