#pragma once

#include "engine/core/Component.h"
#include "kit/damage/DamageInfo.h"

namespace game {

// Tells the scene's GameController what became of the enemy it sits on (its root, beside the
// kit's damage component). In a career mission a death, whoever dealt it, is a kill: counted,
// added to "totalKills", leaving loot where the enemy fell and a death cry. A head shot the kit
// counts adds to the level's head shots and to "headShots". In a team deathmatch a death goes to
// the match operations, which score it by the sides of killer and victim.
class KillReport : public engine::Component {
 protected:
  void Awake() override;

 private:
  void OnDeath(const kit::DamageInfo& damage);
  void OnHeadShot();
};

}  // namespace game
