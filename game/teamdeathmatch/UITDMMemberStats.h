#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "game/state/TDMMemberStats.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// One row of the result table: a member's flag, name, kills and deaths.
class UITDMMemberStats : public engine::Component {
 public:
  engine::Handle<engine::Image> img_Flag;
  engine::Handle<engine::Text> txt_name;
  engine::Handle<engine::Text> txt_Kills;
  engine::Handle<engine::Text> txt_Deaths;
  engine::Handle<engine::Node> pnlItem;
  engine::Handle<engine::Node> obj_Marker;  // optional: shown on the player's own row

  void Init(const TDMMemberStats& stats);
  void MarkAsPlayer();
};

}  // namespace game
