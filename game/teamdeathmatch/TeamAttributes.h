#pragma once

#include <string>
#include <vector>

namespace game {

// A team as the line-up draws from it: its name and the names its members may take.
struct TeamAttributes {
  std::string name;
  std::vector<std::string> members;
};

}  // namespace game
