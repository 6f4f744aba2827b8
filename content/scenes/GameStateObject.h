#pragma once

namespace engine {
class World;
}

namespace content {

// The game-state object: GameConfiguration, kept across every later scene load, with the
// button-click source on its first child. The splash makes it; a scene started on its own
// (a level from the command line) makes it when the run has none yet.
void AddGameStateObject(engine::World& world);

}  // namespace content
