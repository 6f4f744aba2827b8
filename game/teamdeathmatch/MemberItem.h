#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/state/TDMMemberStats.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// One slot of the line-up: a member's flag and name.
class MemberItem : public engine::Component {
 public:
  engine::Handle<engine::Image> flag;
  engine::Handle<engine::Text> name;

  void Init(const TDMMemberStats& m);
};

}  // namespace game
