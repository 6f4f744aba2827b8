// What the NPCs of a team deathmatch ask about the teams: their first targets and a
// companion's flag.
#include <limits>

#include "engine/math/MathUtil.h"
#include "engine/math/Vector.h"
#include "game/mission/GameController.h"
#include "game/teamdeathmatch/IconLookup.h"
#include "kit/damage/CharacterDamage.h"
#include "kit/player/FPSPlayer.h"

namespace game {
namespace {

// A member's body counts while it is in the scene, shown and alive.
bool IsLiveBody(const engine::Node& body) {
  if (!body.activeInHierarchy()) {
    return false;
  }
  if (const auto* npc = body.GetComponent<kit::CharacterDamage>()) {
    return !npc->IsDead();
  }
  const auto* playerBody = body.GetComponent<kit::FPSPlayer>();
  return playerBody == nullptr || !playerBody->IsDead();
}

// The nearest live body to `from`; of two as near, the one with the higher id.
engine::Node* Nearest(const std::vector<engine::Handle<engine::Node>>& bodies,
                      const engine::Node& from) {
  const engine::Vector3 origin = from.transform().position();
  engine::Node* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const engine::Handle<engine::Node>& handle : bodies) {
    engine::Node* body = handle.Live();
    if (body == nullptr || !IsLiveBody(*body)) {
      continue;
    }
    const float distance = engine::Distance(origin, body->transform().position());
    if (distance <= best) {
      best = distance;
      nearest = body;
    }
  }
  return nearest;
}

}  // namespace

engine::Node* GameController::GetNearestTargetCampanion(engine::Node& tran) {
  return Nearest(ref_TeamA, tran);
}

engine::Node* GameController::GetNearestTargetEnemy(engine::Node& tran) {
  return Nearest(ref_TeamB, tran);
}

engine::Sprite GameController::GetFlagSprite(int i) {
  if (i < 0 || i >= static_cast<int>(teamAData->size())) {
    return {};
  }
  return IconLookup::Get(world(), (*teamAData)[i].flag);
}

}  // namespace game
