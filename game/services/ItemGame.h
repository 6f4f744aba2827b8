#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Sprite.h"
#include "game/services/GameAttributesServer.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
}  // namespace engine

namespace game {

// A promotion tile: its picture, its button and the game it shows. The feed's own tiles
// download their picture; the panels show copies of them (MakeCopy).
class ItemGame : public engine::Component {
 public:
  engine::Handle<engine::Button> btn_Game;  // the tile's own button, found when it is created
  GameAttributesServer myData;
  // Set by the tile's template: the picture the thumbnail replaces, and the group that shows
  // and hides the tile.
  engine::Handle<engine::Image> img_Game;
  engine::Handle<engine::CanvasGroup> group;
  float pictureCornerRadius = 0.0f;  // picture pixels cut round, to sit in a rounded frame

  // Keeps the entry and downloads its thumbnail onto the tile.
  void Init(GameAttributesServer data);
  // Opens the game's link with the platform's opener, which takes only http and https.
  void OnGame();

  // Shows (alpha 1, catching touches) or hides (alpha 0, letting them through) the tile.
  void Show(bool shown);

  // A panel may copy the tile before its picture has arrived (the feed counts as ready once
  // enough pictures are in, whichever they are): such copies get the picture when it comes.
  void AddCopyAwaitingPicture(engine::Handle<ItemGame> copy);
  bool HasPicture() const { return hasPicture_; }

 protected:
  void Awake() override;

 private:
  engine::Routine DownloadSprite(std::string url);
  void ShowPicture(const engine::Sprite& sprite);

  std::vector<engine::Handle<ItemGame>> copiesAwaitingPicture_;
  bool hasPicture_ = false;
};

}  // namespace game
