#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "game/state/TDMMemberStats.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// One entry of the kill feed: killer and victim, each with flag and name, and what the kill
// was made with between them. It shows itself when filled and hides kDelay seconds later; the
// feed keeps hidden entries.
class KillInfoItem : public engine::Component {
 public:
  static constexpr double kDelay = 3.0;  // scaled seconds an entry stays shown

  engine::Handle<engine::Image> img_FlagKiller;
  engine::Handle<engine::Text> txt_NameKiller;
  engine::Handle<engine::Image> img_FlagKilled;
  engine::Handle<engine::Text> txt_NameKilled;
  engine::Handle<engine::Node> pnl_Item;
  engine::Handle<engine::Image> img_Weapon;  // optional: the weapon or head-shot icon

  void Init(const TDMMemberStats& killer, const TDMMemberStats& killed);
  // The icon of what made the kill, by its name in the icon atlas; empty leaves the default.
  void ShowWeapon(const std::string& icon);
  void Delay();
};

}  // namespace game
