/*
 * Makes the companion prefab: BuildSoldierNpc does the building from a setup for faction 1, and
 * the companion mark and kill report are added to its result.
 */
#include "content/mission/CompanionTemplate.h"

#include "content/models/SoldierModel.h"
#include "content/npc/SoldierNpc.h"
#include "engine/core/Node.h"
#include "game/mission/KillReport.h"
#include "game/npc/AI.h"

namespace content {

engine::Prefab CompanionTemplate() {
  return engine::Prefab("Companion", [](engine::Node& root) {
    SoldierNpcSetup setup;
    setup.look = TeamLook(0);
    setup.faction = 1;
    setup.companion = true;
    setup.voice = 2;
    game::AI& ai = BuildSoldierNpc(root, setup);
    ai.isPlayerCampanion = true;
    root.AddComponent<game::KillReport>();
  });
}

}  // namespace content
