/*
 * Init draws a glow and a reward, shows them, stores the reward as a callback and schedules Reset.
 * Walking into the trigger runs that callback, which grants the item and then calls Reset itself,
 * so collection and timeout share one cleanup. The stored callback doubles as the armed flag.
 */
#include "game/mission/EnemyDeathWeapon.h"

#include "engine/core/World.h"
#include "game/mission/GameController.h"
#include "game/state/GameConfiguration.h"

namespace game {
namespace {

// A null handle is skipped, so a drop without a glow still appears.
void SetShown(const engine::Handle<engine::Node>& object, bool shown) {
  if (engine::Node* node = object.Get()) {
    node->SetActive(shown);
  }
}

}  // namespace

void EnemyDeathWeapon::Init(engine::Vector3 pos, GameController& controller) {
  // 1, 2. The table and the glows come from the scene, which fills both.
  engine::Random& random = world().random();
  if (!particles.empty()) {
    currentParticle = particles[random.Range(0, static_cast<int>(particles.size()))];
  }
  if (!weapons.empty()) {
    currentWeapon = weapons[random.Range(0, static_cast<int>(weapons.size()))];
  }
  // 3.
  SetShown(currentParticle, true);
  SetShown(currentWeapon.weapon, true);
  node().transform().SetPosition(pos);
  node().SetActive(true);
  // 4, 5.
  ArmReward(controller);
  Schedule("Reset", kLifetime, [this] { Reset(); });
}

void EnemyDeathWeapon::ArmReward(engine::Handle<GameController> controller) {
  const std::string& name = currentWeapon.name;
  if (name == "Grenade") {
    callBackReward = [this] {
      GameConfiguration::SetVariableIntegerGameValue(GameConfiguration::gameGrenade, 1);
      Reset();
    };
  } else if (name == "MediKit") {
    callBackReward = [this] {
      GameConfiguration::SetVariableIntegerGameValue(GameConfiguration::gameMedicalKit, 1);
      Reset();
    };
  } else {
    // The number is copied into the action: an entry with index 3 ends in GiveWeapon(3).
    const int number = currentWeapon.index;
    callBackReward = [this, controller, number] {
      // The controller may be gone by the time of collection; the drop then gives nothing but
      // still resets.
      if (GameController* owner = controller.Live()) {
        owner->GiveWeapon(number);
      }
      Reset();
    };
  }
}

void EnemyDeathWeapon::Reset() {
  if (!callBackReward) {
    return;
  }
  callBackReward = nullptr;
  // Both are hidden before the fields are cleared below, since afterwards these fields no longer
  // lead to them.
  SetShown(currentParticle, false);
  SetShown(currentWeapon.weapon, false);
  currentParticle.Reset();
  currentWeapon = {};
  node().SetActive(false);
  isTriggered = false;
}

void EnemyDeathWeapon::GiveReward() {
  if (callBackReward) {
    // Reset, from inside the action, empties the function it runs in: run a copy.
    const std::function<void()> reward = callBackReward;
    reward();
  }
}

void EnemyDeathWeapon::OnTriggerEnter(engine::Component& other) {
  if (!other.node().CompareTag("Player") || isTriggered) {
    return;
  }
  isTriggered = true;
  GiveReward();
}

}  // namespace game
