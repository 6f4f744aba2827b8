#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "kit/UpdateOrder.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace game {

// One marker on the heads-up display that turns to show from where an attacker shot the
// player: it fades in, stays for MaxTimer seconds of game time, fades out and removes itself.
// A new hit from the same attacker sends it back to the fade-in with a full timer. At rest
// (no turn) it stands for an attacker straight behind the player, so its graphic points down.
class DamageIndicator : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdateHud; }

  static constexpr float MaxTimer = 5.0f;      // seconds
  static constexpr float kFadeInRate = 4.0f;   // alpha per second
  static constexpr float kFadeOutRate = 2.0f;  // alpha per second

  float timer = MaxTimer;  // whole seconds still to stay fully shown
  engine::Handle<engine::Node> Target;
  engine::Handle<engine::Node> Player;
  engine::RoutineHandle IE_CountDown;
  std::function<void()> unRegister;  // takes this marker's attacker off the system's list
  engine::Quaternion tRot = engine::kQuaternionIdentity;
  engine::Vector3 tPos = engine::kVectorZero;  // the attacker's last known position

  // The marker's fade group and rectangle, added to its node if missing.
  engine::CanvasGroup& CanvasGroup();
  engine::RectTransform& Rect();

  void Register(engine::Node& target, engine::Node& player, std::function<void()> onUnregister);
  void Restart();
  void StartTimer();

 private:
  engine::Routine CountDown();
  engine::Routine RotateToTheTarget();
  void PointAtTarget();

  engine::Handle<engine::CanvasGroup> canvasGroup_;
  engine::Handle<engine::RectTransform> rect_;
};

}  // namespace game
