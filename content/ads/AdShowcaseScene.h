#pragma once

namespace engine {
class World;
}

namespace content {

// A showcase of the adverts as the game shows them, through the ad integration: buttons for
// an interstitial, a rewarded video (it counts the rewards earned) and the banner. It carries
// its own integration with the network's test ids and stays put: started with --scene, it has
// no splash before it.
void BuildAdShowcaseScene(engine::World& world);

}  // namespace content
