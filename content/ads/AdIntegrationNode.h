#pragma once

namespace engine {
class Node;
class World;
}  // namespace engine

namespace content {

// The node that carries the game's advert ids and the ad integration (it keeps itself across
// scene loads). `testMode` asks the network for its test adverts instead.
engine::Node& BuildAdIntegrationNode(engine::World& world, bool testMode = false);

}  // namespace content
