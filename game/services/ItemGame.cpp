/*
 * Runs one promotion tile. Init stores the feed's entry and starts the download, whose bytes are
 * decoded, rounded at the corners and shown as the tile's picture. The same sprite then goes to
 * the copies made before it arrived, and InGamePromotion counts one more picture. A failure at any
 * step is logged and ends the download, leaving the tile uncounted.
 */
#include "game/services/ItemGame.h"

#include <memory>
#include <optional>
#include <span>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/net/DownloadedImage.h"
#include "engine/net/Http.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/services/InGamePromotion.h"

namespace game {

void ItemGame::Awake() {
  btn_Game = node().GetComponent<engine::Button>();
  if (engine::Button* button = btn_Game.Get()) {
    button->onClick.AddListener(*this, [this] { OnGame(); });
  }
}

void ItemGame::Init(GameAttributesServer data) {
  myData = std::move(data);
  StartRoutine("DownloadSprite", DownloadSprite(myData.thumbnail_url));
}

void ItemGame::OnGame() {
  // A refused link is logged by the opener; nothing else happens.
  (void)engine::OpenURL(myData.game_link);
}

void ItemGame::Show(bool shown) {
  if (engine::CanvasGroup* fade = group.Get()) {
    fade->alpha = shown ? 1.0f : 0.0f;
    fade->blocksRaycasts = shown;
  }
}

void ItemGame::AddCopyAwaitingPicture(engine::Handle<ItemGame> copy) {
  copiesAwaitingPicture_.push_back(std::move(copy));
}

void ItemGame::ShowPicture(const engine::Sprite& sprite) {
  hasPicture_ = true;
  if (engine::Image* image = img_Game.Get()) {
    image->sprite = sprite;
    // An opaque white tint shows the thumbnail in its own colours, whatever tint the template had.
    image->color = engine::Vector4(1.0f);
  }
}

engine::Routine ItemGame::DownloadSprite(std::string url) {
  // The address comes from the network: only web addresses are fetched, never local files.
  if (std::optional<std::string_view> refusal = engine::WebAddressRefusal(url)) {
    engine::Log::Error("WWW Error: {}", *refusal);
    co_return;
  }
  // The callback shares ownership of the answer, so a result that comes after this routine has
  // ended still has somewhere valid to go.
  auto answer = std::make_shared<std::optional<engine::HttpResult>>();
  engine::Http::Of(world()).Get(
      url, engine::Handle<engine::Trackable>(this),
      [answer](engine::HttpResult result) { *answer = std::move(result); });
  while (!answer->has_value()) {
    co_await engine::NextFrame{};
  }
  engine::HttpResult& result = **answer;
  if (!result) {
    engine::Log::Error("WWW Error: {}", result.Error());
    co_return;
  }
  const std::string& body = result.Value().body;
  engine::Result<engine::Texture> picture = engine::DecodeDownloadedImage(
      std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
  if (!picture) {
    engine::Log::Error("WWW Error: {}", picture.Error());
    co_return;
  }
  // The sprite covers the whole picture.
  engine::RoundCorners(picture.Value(), pictureCornerRadius);
  engine::Sprite sprite;
  // This refers into picture, so the size must be read before the texture is moved out below.
  const engine::Texture& texture = picture.Value();
  sprite.pixels = engine::UiRect{0.0f, 0.0f, static_cast<float>(texture.width),
                                 static_cast<float>(texture.height)};
  // One texture, shared by the tile and its copies through the sprite.
  sprite.texture = std::make_shared<const engine::Texture>(std::move(picture.Value()));
  ShowPicture(sprite);
  for (const engine::Handle<ItemGame>& copy : copiesAwaitingPicture_) {
    // A panel may have been destroyed, and its copy with it, while the picture was on its way.
    if (ItemGame* waiting = copy.Live()) {
      waiting->ShowPicture(sprite);
    }
  }
  copiesAwaitingPicture_.clear();
  // Comes after the pictures are handed out, because SetBool may make waiting panels copy tiles at
  // once. CopyTile must then find HasPicture true, or its copy would join a list that has already
  // been served.
  if (InGamePromotion* promotion = InGamePromotion::Instance()) {
    promotion->SetBool(true);
  }
  StopAllRoutines();
}

}  // namespace game
