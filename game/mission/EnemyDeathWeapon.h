#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/math/Vector.h"

namespace game {

class GameController;

// One entry of the loot table: "Grenade" gives a grenade, "MediKit" a medical kit, any other
// name the player's weapon with the one-based number `index`, for the rest of the level.
struct WeaponRewardData {
  std::string name;
  engine::Handle<engine::Node> weapon;  // the model shown on the pickup
  int index = 0;
};

// The loot a killed enemy leaves where it fell: one glow and one reward, drawn at random from
// the pickup's own children, collected by the player walking into its trigger and gone ten
// seconds after the kill otherwise. Every drop is a new copy; a used one stays hidden.
class EnemyDeathWeapon : public engine::Component {
 public:
  static constexpr double kLifetime = 10.0;  // scaled seconds: it waits while the game does

  std::vector<engine::Handle<engine::Node>> particles;  // the glows, hidden until chosen
  std::vector<WeaponRewardData> weapons;                // the loot table

  engine::Handle<engine::Node> currentParticle;
  WeaponRewardData currentWeapon;
  bool isTriggered = false;
  std::function<void()> callBackReward;  // empty while idle: collected, expired or never armed

  // Arms the drop at `pos`: a random glow and reward, shown, and the reward they give.
  void Init(engine::Vector3 pos, GameController& controller);
  // Back to idle and hidden, once; a second call (the timer after a collection) does nothing.
  void Reset();
  void GiveReward();
  bool IsArmed() const { return static_cast<bool>(callBackReward); }

  void OnTriggerEnter(engine::Component& other) override;

 private:
  void ArmReward(engine::Handle<GameController> controller);
};

}  // namespace game
