/*
 * Writes a member's record into the row's widgets, skipping unset ones, and then shows the row.
 * The player's marker is separate from this.
 */
#include "game/teamdeathmatch/UITDMMemberStats.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/teamdeathmatch/IconLookup.h"

namespace game {

void UITDMMemberStats::Init(const TDMMemberStats& stats) {
  if (engine::Image* flag = img_Flag.Get()) {
    flag->sprite = IconLookup::Get(world(), stats.flag);
  }
  if (engine::Text* name = txt_name.Get()) {
    name->text = stats.name;
  }
  if (engine::Text* kills = txt_Kills.Get()) {
    kills->text = std::to_string(stats.kills);
  }
  if (engine::Text* deaths = txt_Deaths.Get()) {
    deaths->text = std::to_string(stats.deaths);
  }
  if (engine::Node* panel = pnlItem.Get()) {
    panel->SetActive(true);
  }
}

// Init leaves the marker alone and nothing here switches it off, so a row once marked stays
// marked.
void UITDMMemberStats::MarkAsPlayer() {
  if (engine::Node* marker = obj_Marker.Get()) {
    marker->SetActive(true);
  }
}

}  // namespace game
