#pragma once

namespace engine {
class World;
}

namespace game {

// After a balance changed: the main menu's cash and gold labels show the stored amounts again.
void RefreshMenuBalances(engine::World& world);

}  // namespace game
