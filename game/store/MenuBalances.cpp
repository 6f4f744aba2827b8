#include "game/store/MenuBalances.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/state/GameConfiguration.h"

namespace game {
namespace {

// The main menu's counters are named after their balance, their number on the child "Value".
void ShowBalance(engine::World& world, const char* counterName, const std::string& key) {
  engine::Node* counter = world.FindNode(counterName);
  engine::Node* value = counter != nullptr ? counter->FindChild("Value") : nullptr;
  if (engine::Text* text = value != nullptr ? value->GetComponent<engine::Text>() : nullptr) {
    text->text = std::to_string(GameConfiguration::GetGameIntegerGameValue(key));
  }
}

}  // namespace

void RefreshMenuBalances(engine::World& world) {
  ShowBalance(world, "txt_Cash", GameConfiguration::gameCashKey);
  ShowBalance(world, "txt_Coin", GameConfiguration::gameGoldKey);
}

}  // namespace game
