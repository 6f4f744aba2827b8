#pragma once

namespace engine {

// What a load asks the network for. Ours has no options (no keywords, test devices or
// extras): every load is given a new, empty one.
struct AdRequest {};

}  // namespace engine
