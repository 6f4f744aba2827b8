#pragma once

namespace engine {
class SceneRegistry;
class World;
}  // namespace engine

namespace content {

struct Environment;

// Scene indices of the gameplay scenes: environment n is kFirstGameplaySceneIndex + n - 1,
// after the splash (0) and the main menu (1).
inline constexpr int kFirstGameplaySceneIndex = 2;

// The gameplay scene of one environment, everything that differs from another coming from the
// environment's data: its map (geometry, look, points), ambience and music. On the map stand
// the player (with the game's camera controller), the points where the player may start and
// enemies spawn, the NPC manager, the enemy spawner with the three kinds of enemy, the level's
// controller with its clips and loot, the HUD, menus and on-screen controls, the ambience and
// the music. The controller then plays the stored level in career mode, or the match in a team
// deathmatch.
void BuildGameplayScene(engine::World& world, const Environment& environment);

// Registers "Gameplay 1", "Gameplay 2", … for the career's environments.
void RegisterGameplayScenes(engine::SceneRegistry& scenes);

}  // namespace content
