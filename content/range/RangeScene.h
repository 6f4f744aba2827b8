#pragma once

namespace engine {
class World;
}

namespace content {

// The practice range: a walled yard about 30 m wide and 40 m deep with a shooting line, lanes
// at 10, 20 and 30 m, cover walls and crates, and a pool behind the line to swim in; the
// player at the line with every weapon; soldier-shaped targets standing in the lanes and
// sliding along two rails, which flash when hit, fall when killed and rise again; the tally of
// hits, head hits and kills; and the on-screen controls ("TouchCanvas"), which play alongside
// the keyboard, mouse and gamepad.
void BuildRangeScene(engine::World& world);

}  // namespace content
