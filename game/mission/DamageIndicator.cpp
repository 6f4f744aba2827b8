#include "game/mission/DamageIndicator.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

engine::CanvasGroup& DamageIndicator::CanvasGroup() {
  if (!canvasGroup_) {
    canvasGroup_ = node().GetComponent<engine::CanvasGroup>();
  }
  if (!canvasGroup_) {
    const engine::World::BuildScope scope(world());
    canvasGroup_ = &node().AddComponent<engine::CanvasGroup>();
  }
  return *canvasGroup_;
}

engine::RectTransform& DamageIndicator::Rect() {
  if (!rect_) {
    rect_ = node().GetComponent<engine::RectTransform>();
  }
  if (!rect_) {
    const engine::World::BuildScope scope(world());
    rect_ = &node().AddComponent<engine::RectTransform>();
  }
  return *rect_;
}

void DamageIndicator::Register(engine::Node& target, engine::Node& player,
                               std::function<void()> onUnregister) {
  Target = target;
  Player = player;
  unRegister = std::move(onUnregister);
  StartRoutine("RotateToTheTarget", RotateToTheTarget());
  StartTimer();
}

void DamageIndicator::Restart() {
  timer = MaxTimer;
  StartTimer();
}

void DamageIndicator::StartTimer() {
  StopRoutine("CountDown");
  IE_CountDown = StartRoutine("CountDown", CountDown());
}

// Frame times and waits are game time: a paused game holds the marker as it is.
engine::Routine DamageIndicator::CountDown() {
  engine::CanvasGroup& group = CanvasGroup();
  // 1. Fade in.
  while (group.alpha < 1.0f) {
    group.alpha = std::min(1.0f, group.alpha + kFadeInRate * engine::Time::deltaTime());
    co_await engine::NextFrame{};
  }
  // 2. Hold, a second at a time.
  while (timer > 0.0f) {
    timer -= 1.0f;
    co_await engine::WaitSeconds{1.0};
  }
  // 3. Fade out.
  while (group.alpha > 0.0f) {
    group.alpha = std::max(0.0f, group.alpha - kFadeOutRate * engine::Time::deltaTime());
    co_await engine::NextFrame{};
  }
  // 4.
  if (unRegister) {
    unRegister();
  }
  world().Destroy(node());
}

engine::Routine DamageIndicator::RotateToTheTarget() {
  while (enabled()) {
    PointAtTarget();
    co_await engine::NextFrame{};
  }
}

// A turn about the screen's normal by the player's heading less the heading from the attacker
// to the player: 0 for an attacker behind, 180 ahead, +90 (counter-clockwise) to the right.
void DamageIndicator::PointAtTarget() {
  // 1. A destroyed attacker is pointed at where it was last.
  if (const engine::Node* attacker = Target.Get()) {
    tPos = attacker->transform().position();
    tRot = attacker->transform().rotation();
  }
  const engine::Node* player = Player.Get();
  if (player == nullptr) {
    return;
  }
  // 2, 3. The look rotation's yaw, turned into a roll the other way.
  const engine::Vector3 toPlayer = player->transform().position() - tPos;
  const engine::Quaternion look = engine::LookRotation(toPlayer, engine::kVectorUp);
  tRot = engine::Quaternion(look.w, 0.0f, 0.0f, -look.y);
  // 4.
  const float heading = engine::EulerAngles(player->transform().rotation()).y;
  node().transform().SetLocalRotation(tRot * engine::Euler(0.0f, 0.0f, heading));
}

}  // namespace game
