#pragma once

namespace engine {
class World;
}

namespace content {

// The test map, lit and shadowed under its sky and fog, with soldiers walking
// loops on its navigation mesh and a free-flying camera.
void BuildTestYardScene(engine::World& world);

}  // namespace content
