#pragma once

namespace engine {
class World;
}

namespace content {

// The test yard as a small battle: a squad of enemies, two patrolling the yard's loop and
// three on watch at their posts, against the player with two companions at its side who
// follow and stay on the use button. A ground to watch the NPCs think (with --debug-ai).
void BuildNpcYardScene(engine::World& world);

}  // namespace content
