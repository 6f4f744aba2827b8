#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "kit/UpdateOrder.h"

namespace engine {
class Text;
}

namespace game {

// The match clock: counts the match's length down on the HUD in minutes and seconds and, when
// it runs out, ends the match through the scene's GameController, once. It runs on scaled
// time, so it stands still while the game is paused.
class TDMTimeHandlerScript : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdateHud; }

  static constexpr double kTickSeconds = 0.01667;  // scaled seconds between two updates
  static inline const std::string kStartText = "Time Left: 20:00:000";

  engine::Handle<engine::Text> timerText;  // without it the clock does not run
  std::vector<float> lvl_TimeLimt;         // seconds; the first is the match's length
  float time = 600.0f;                     // seconds left
  bool timesUp = false;
  engine::Handle<engine::Node> TDMCompletaionScreen;

  void StartCoundownTimer();
  void UpdateTimer();

  // "mm:ss" of whole minutes and whole seconds left, each of at least two digits.
  static std::string FormatTimeLeft(float seconds);

 protected:
  void Start() override;
};

}  // namespace game
