#pragma once

#include <memory>
#include <optional>

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace engine {

// One large texture that icons, panels and font glyphs are packed into as they are made, so
// most of a screen draws from a single texture in one batch. Rows of rectangles are filled
// left to right (shelf packing); nothing is ever freed, since what goes in is made once.
class UiAtlas {
 public:
  static constexpr int kDefaultSide = 2048;  // pixels

  explicit UiAtlas(int side = kDefaultSide);
  ~UiAtlas();
  UiAtlas(const UiAtlas&) = delete;
  UiAtlas& operator=(const UiAtlas&) = delete;

  // The process's atlas, which the fonts and the icon set share.
  static UiAtlas& Shared();
  // The revision of the atlas a texture belongs to, 0 for any other texture.
  static uint64_t RevisionOf(const Texture* texture);

  // A free rectangle of the given size with a pixel of clear space around it, or nothing
  // when the atlas is full.
  std::optional<UiRect> Allocate(int width, int height);
  // Call after writing pixels, so the renderer uploads the texture again.
  void MarkChanged() { ++revision_; }

  Texture& texture() { return *texture_; }
  const SharedTexture& sharedTexture() const { return shared_; }
  uint64_t revision() const { return revision_; }
  int side() const { return side_; }

  // A sprite of solid white (for plain-colour quads that keep the batch).
  Sprite WhiteSprite() const;
  Sprite MakeSprite(const UiRect& pixels, Vector4 border = Vector4(0.0f)) const;

 private:
  int side_;
  std::shared_ptr<Texture> texture_;
  SharedTexture shared_;
  uint64_t revision_ = 1;
  int shelfX_ = 0;
  int shelfY_ = 0;
  int shelfHeight_ = 0;
  UiRect white_;
};

}  // namespace engine
