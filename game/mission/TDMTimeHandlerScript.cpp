/*
 * Start takes the match length and sets a repeating tick going; each tick subtracts the frame's
 * time and rewrites the label or, at zero, calls TDMCompleted. An empty length list keeps the time
 * already in the field.
 */
#include "game/mission/TDMTimeHandlerScript.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/mission/GameController.h"

namespace game {

void TDMTimeHandlerScript::Start() {
  if (!lvl_TimeLimt.empty()) {
    time = lvl_TimeLimt[0];
  }
  StartCoundownTimer();
}

void TDMTimeHandlerScript::StartCoundownTimer() {
  engine::Text* label = timerText.Get();
  if (label == nullptr) {
    return;
  }
  label->text = kStartText;
  ScheduleRepeating("UpdateTimer", 0.0, kTickSeconds, [this] { UpdateTimer(); });
}

void TDMTimeHandlerScript::UpdateTimer() {
  // 1.
  engine::Text* label = timerText.Get();
  if (label == nullptr || timesUp) {
    return;
  }
  // 2, 3. The label keeps its last text.
  time -= static_cast<float>(world().clock().deltaTime());
  if (time <= 0.0f) {
    engine::Log::Info("timesUp ");
    // The repeating tick is not cancelled here, so this flag is what turns later ticks away.
    timesUp = true;
    if (GameController* controller = GameController::Find(world())) {
      controller->TDMCompleted();
    }
    return;
  }
  // 4.
  label->text = FormatTimeLeft(time);
}

std::string TDMTimeHandlerScript::FormatTimeLeft(float seconds) {
  const int minutes = static_cast<int>(std::floor(seconds / 60.0f));
  // Both parts round down: 65.9 seconds give 1 and 5, shown as "01:05", and the last part-second
  // shows "00:00".
  const int rest = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
  const auto twoDigits = [](int value) { return (value < 10 ? "0" : "") + std::to_string(value); };
  return twoDigits(minutes) + ":" + twoDigits(rest);
}

}  // namespace game
