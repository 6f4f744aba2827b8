#pragma once

namespace engine {
class Node;
class World;
}  // namespace engine

namespace game {
class GameController;
}

namespace content {

struct TeamsData;

// What a team deathmatch adds to the level's HUD, every piece among the controller's
// tdmObjects (hidden in a career mission): at the top in the middle the score board, the
// player's team's score in its blue, the match clock, the opponents' in red; on the right under
// the touch buttons the kill feed, newest on top, each entry the killer's flag and name in the
// team's colour, the weapon or head-shot icon and the victim's flag and name. Over the menus'
// canvas, hidden until the clock runs out, the result screen: the banner and the status in
// words, the final score, the prize of a win, a scrolling table per team (flag, name, kills,
// deaths, the player's own row marked) and the ways out (home, replay).
void BuildMatchHud(engine::World& world, game::GameController& controller, engine::Node& hud,
                   engine::Node& menus, const TeamsData& teams);

}  // namespace content
