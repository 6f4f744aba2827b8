/*
 * Copies a member's flag and name into the slot's widgets, skipping an unset one; showing the slot
 * is left to the caller.
 */
#include "game/teamdeathmatch/MemberItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/teamdeathmatch/IconLookup.h"

namespace game {

void MemberItem::Init(const TDMMemberStats& m) {
  if (engine::Image* picture = flag.Get()) {
    picture->sprite = IconLookup::Get(world(), m.flag);
  }
  if (engine::Text* label = name.Get()) {
    label->text = m.name;
  }
}

}  // namespace game
