/*
 * Fills one kill feed entry and times how long it shows. Init writes both members through
 * ShowMember, switches the panel on and schedules Delay, which switches it off again. ShowWeapon
 * changes only the weapon picture, leaving the panel and the timer as they are.
 */
#include "game/teamdeathmatch/KillInfoItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/teamdeathmatch/IconLookup.h"

namespace game {
namespace {

void ShowMember(engine::World& world, const engine::Handle<engine::Image>& flag,
                const engine::Handle<engine::Text>& name, const TDMMemberStats& member) {
  if (engine::Image* picture = flag.Get()) {
    picture->sprite = IconLookup::Get(world, member.flag);
  }
  if (engine::Text* label = name.Get()) {
    label->text = member.name;
  }
}

}  // namespace

void KillInfoItem::Init(const TDMMemberStats& killer, const TDMMemberStats& killed) {
  ShowMember(world(), img_FlagKiller, txt_NameKiller, killer);
  ShowMember(world(), img_FlagKilled, txt_NameKilled, killed);
  if (engine::Node* panel = pnl_Item.Get()) {
    panel->SetActive(true);
  }
  Schedule("Delay", kDelay, [this] { Delay(); });
}

void KillInfoItem::ShowWeapon(const std::string& icon) {
  engine::Image* picture = img_Weapon.Get();
  // Leaving before the lookup keeps the present sprite; an empty name would otherwise replace it
  // with whatever the lookup gives for it.
  if (picture == nullptr || icon.empty()) {
    return;
  }
  picture->sprite = IconLookup::Get(world(), icon);
}

void KillInfoItem::Delay() {
  if (engine::Node* panel = pnl_Item.Get()) {
    panel->SetActive(false);
  }
}

}  // namespace game
