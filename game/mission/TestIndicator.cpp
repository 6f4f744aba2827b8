/*
 * Subscribes to the attack components on and under the node, inactive ones included, and hands
 * DI_System this component's node, not the attack's own.
 */
#include "game/mission/TestIndicator.h"

#include "engine/core/Node.h"
#include "game/mission/DI_System.h"
#include "kit/damage/DamageInfo.h"
#include "kit/npc/NPCAttack.h"

namespace game {

void TestIndicator::Awake() {
  for (kit::NPCAttack* attack : node().GetComponentsInChildren<kit::NPCAttack>(true)) {
    attack->onPlayerHit.AddListener(*this, [this](const kit::DamageInfo&) { Register(); });
  }
}

void TestIndicator::Register() {
  DI_System::CreateIndicator().Invoke(node());
}

}  // namespace game
