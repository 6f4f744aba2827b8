#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

namespace kit {

// A patrol route: the ordered scene nodes an NPC walks between. Scenes fill the list, or code
// that lays out a route at run time appends the markers it creates.
class WaypointGroup : public engine::Component {
 public:
  std::vector<engine::Handle<engine::Node>> wayPoints;
};

}  // namespace kit
