#include "engine/ui/UiAtlas.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::vector<const UiAtlas*>& LiveAtlases() {
  static std::vector<const UiAtlas*> atlases;
  return atlases;
}

constexpr int kPadding = 1;  // clear pixels between rectangles so filtering never bleeds

}  // namespace

Vector2 Sprite::UvAt(Vector2 fraction) const {
  if (texture == nullptr || texture->width == 0 || texture->height == 0) {
    return fraction;
  }
  // Atlas rows run top to bottom while the fraction's y runs up.
  const float u = (pixels.x + fraction.x * pixels.width) / static_cast<float>(texture->width);
  const float v =
      (pixels.y + (1.0f - fraction.y) * pixels.height) / static_cast<float>(texture->height);
  return {u, v};
}

UiAtlas::UiAtlas(int side) : side_(side), texture_(std::make_shared<Texture>()) {
  texture_->width = side;
  texture_->height = side;
  texture_->pixels.assign(static_cast<size_t>(side) * side * 4, 0);
  texture_->repeat = false;
  texture_->smooth = true;
  shared_ = texture_;
  LiveAtlases().push_back(this);
  // A 4×4 white block: sampling its middle stays white under bilinear filtering.
  white_ = Allocate(4, 4).value_or(UiRect{});
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      texture_->SetPixel(static_cast<int>(white_.x) + x, static_cast<int>(white_.y) + y,
                         Vector4(1.0f));
    }
  }
}

UiAtlas::~UiAtlas() {
  std::erase(LiveAtlases(), this);
}

UiAtlas& UiAtlas::Shared() {
  static UiAtlas atlas;
  return atlas;
}

uint64_t UiAtlas::RevisionOf(const Texture* texture) {
  for (const UiAtlas* atlas : LiveAtlases()) {
    if (atlas->texture_.get() == texture) {
      return atlas->revision_;
    }
  }
  return 0;
}

std::optional<UiRect> UiAtlas::Allocate(int width, int height) {
  const int paddedWidth = width + 2 * kPadding;
  const int paddedHeight = height + 2 * kPadding;
  if (paddedWidth > side_ || paddedHeight > side_) {
    return std::nullopt;
  }
  if (shelfX_ + paddedWidth > side_) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + paddedHeight > side_) {
    static bool logged = false;
    if (!logged) {
      Log::Warning("the UI atlas ({0}×{0} pixels) is full; later glyphs and icons are blank",
                   side_);
      logged = true;
    }
    return std::nullopt;
  }
  const UiRect placed{static_cast<float>(shelfX_ + kPadding),
                      static_cast<float>(shelfY_ + kPadding), static_cast<float>(width),
                      static_cast<float>(height)};
  shelfX_ += paddedWidth;
  shelfHeight_ = std::max(shelfHeight_, paddedHeight);
  MarkChanged();
  return placed;
}

Sprite UiAtlas::WhiteSprite() const {
  return Sprite{shared_, UiRect{white_.x + 1.5f, white_.y + 1.5f, 1.0f, 1.0f}, Vector4(0.0f)};
}

Sprite UiAtlas::MakeSprite(const UiRect& pixels, Vector4 border) const {
  return Sprite{shared_, pixels, border};
}

}  // namespace engine
