#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "game/menu/UIManager.h"

namespace game {

// The menus' half of --autoplay: from the main menu it presses the real buttons a newcomer
// would, one a second once the screen has settled: Play, career and team deathmatch in turns
// (career first), the first map, the highest unlocked level, the weapon screen's Next, the
// line-up's START once it shows, and then waits for the level or the match. A popup gets its
// only button or its "No"; any other screen its back button. It lasts across scene loads and
// does nothing where there is no menu. A full-screen advert, in the menus or a level, it closes
// with the back key, once a second until the advert lets it.
class MenuBot : public engine::Component {
 public:
  static constexpr double kPressInterval = 1.0;  // unscaled seconds on a settled screen
  static constexpr std::string_view kCareerButton = "btn_Career";
  static constexpr std::string_view kTeamDeathmatchButton = "btn_TeamDeathmatch";
  static constexpr std::string_view kStartButton = "btn_Start";

  static MenuBot& Install(engine::World& world);

  int UpdateOrder() const override { return kit::kUpdateHud + 1; }

 protected:
  void Update() override;

 private:
  engine::Button* NextPress(UIManager& manager) const;
  static engine::Button* Pressable(engine::Button* button);

  double settledFor_ = 0.0;  // unscaled seconds
  double advertFor_ = 0.0;
  // Career and team deathmatch in turns, by the games actually played: a way back to the mode
  // screen before a game started (the daily bonus opening by itself, a back press) keeps the
  // mode it was going for.
  int gamesPlayed_ = 0;
  bool inMenus_ = false;
};

}  // namespace game
