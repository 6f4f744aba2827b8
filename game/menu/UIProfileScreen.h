#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Handle.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
class Image;
class InputField;
class Text;
}  // namespace engine

namespace game {

// The profile screen: the player's name and icon, saved together with the create button, and
// the career totals. The name is what the team line-up shows for the player.
class UIProfileScreen : public engine::Component {
 public:
  // Code points a name may hold: it fits the line-up's name column.
  static constexpr int kNameCharacterLimit = 16;

  std::vector<engine::Sprite> icons;  // never empty: every stored index points into it
  engine::Handle<engine::Image> currentIcon;
  engine::Handle<engine::Text> txt_Headshots;
  engine::Handle<engine::Text> txt_Kills;
  engine::Handle<engine::Text> txt_BossKills;
  engine::Handle<engine::InputField> playerName;
  engine::Handle<engine::Button> btn_Create;
  engine::Handle<engine::Image> img_ProfileIcon;
  engine::Handle<engine::Text> txt_PlayerName;
  int iconIndex = 0;
  // Raised with the index of the icon being chosen, for the screen to mark its tile.
  engine::EventList<int> onIconChosen;

  void OnIconChange(int index);
  void OnCreate();
  void InitScreen();
  void SetPlayerIcon(const engine::Sprite& picture);

  // The name as typed, without control characters (a pasted tab or line break, an escape)
  // and cut to the limit.
  static std::string CleanPlayerName(std::string_view typed);

 protected:
  void Start() override;

 private:
  int ValidIcon(int index) const;
};

}  // namespace game
