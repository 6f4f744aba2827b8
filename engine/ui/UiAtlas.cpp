/*
 * Packs small pictures into one square texture, row by row, and paints each only when it is asked
 * for. Allocate reserves a cell and stores its painter; EnsurePainted finds the cell under a pixel
 * and runs the painter if it hasn't run. DropPixels frees the memory but keeps cells and painters,
 * so rectangles handed out earlier stay valid and are repainted on demand. Cells are only ever
 * appended, which keeps them in the order that CellAt's binary searches rely on.
 */
#include "engine/ui/UiAtlas.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RebuildableCaches.h"

namespace engine {
namespace {

// Built on first use by an atlas constructor, so the list exists before any atlas is complete and
// outlives the static one in Shared, whose destructor still erases from it.
std::vector<UiAtlas*>& LiveAtlases() {
  static std::vector<UiAtlas*> atlases;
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
  // For a sprite at y 10, 20 high, in a texture 100 high, fraction 0 gives 0.3 (its bottom) and
  // fraction 1 gives 0.1.
  const float v =
      (pixels.y + (1.0f - fraction.y) * pixels.height) / static_cast<float>(texture->height);
  return {u, v};
}

UiAtlas::UiAtlas(int side) : side_(side), texture_(std::make_shared<Texture>()) {
  texture_->width = side;
  texture_->height = side;
  texture_->repeat = false;
  texture_->smooth = true;
  shared_ = texture_;
  LiveAtlases().push_back(this);
  // A 4×4 white block: sampling its middle stays white under bilinear filtering.
  white_ = Allocate(4, 4, [](Texture& texture, const UiRect& cell) {
             for (int y = 0; y < 4; ++y) {
               for (int x = 0; x < 4; ++x) {
                 texture.SetPixel(static_cast<int>(cell.x) + x, static_cast<int>(cell.y) + y,
                                  Vector4(1.0f));
               }
             }
           }).value_or(UiRect{});
}

UiAtlas::~UiAtlas() {
  std::erase(LiveAtlases(), this);
}

UiAtlas& UiAtlas::Shared() {
  static UiAtlas atlas;
  // A static initialiser runs once, so repeated calls don't register the cache again.
  static const bool registered = [] {
    RegisterRebuildableCache("glyph and sprite atlas", [] { return atlas.DropPixels(); });
    return true;
  }();
  static_cast<void>(registered);
  return atlas;
}

UiAtlas* UiAtlas::Of(const Texture* texture) {
  for (UiAtlas* atlas : LiveAtlases()) {
    if (atlas->texture_.get() == texture) {
      return atlas;
    }
  }
  return nullptr;
}

void UiAtlas::EnsurePainted(const Sprite& sprite) {
  if (UiAtlas* atlas = Of(sprite.texture.get())) {
    atlas->EnsurePainted(sprite.pixels.center());
  }
}

std::optional<UiRect> UiAtlas::Allocate(int width, int height, CellPainter paint) {
  const int paddedWidth = width + 2 * kPadding;
  const int paddedHeight = height + 2 * kPadding;
  if (paddedWidth > side_ || paddedHeight > side_) {
    return std::nullopt;
  }
  // A full row is closed and the next starts below its tallest cell. With a side of 100 and padded
  // cells of 40 by 20, the third would reach 120, so it goes to x 0, y 20.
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
  // A shelf is listed only once a cell is placed on it; cells_.size() is the index that cell is
  // about to take.
  if (shelves_.empty() || shelves_.back().top != shelfY_) {
    shelves_.push_back(Shelf{shelfY_, cells_.size()});
  }
  const UiRect placed{static_cast<float>(shelfX_ + kPadding),
                      static_cast<float>(shelfY_ + kPadding), static_cast<float>(width),
                      static_cast<float>(height)};
  shelfX_ += paddedWidth;
  shelfHeight_ = std::max(shelfHeight_, paddedHeight);
  cells_.push_back(Cell{placed, std::move(paint), false});
  ++unpainted_;
  return placed;
}

size_t UiAtlas::DropPixels() {
  const size_t freed = pixelBytes();
  if (freed == 0) {
    return 0;
  }
  // Swapping with an empty vector releases the storage, which clear() would keep.
  std::vector<uint8_t>().swap(texture_->pixels);
  for (Cell& cell : cells_) {
    cell.painted = false;
  }
  unpainted_ = cells_.size();
  MarkChanged();
  return freed;
}

void UiAtlas::EnsurePainted(Vector2 pixel) {
  if (unpainted_ == 0) {
    return;
  }
  if (Cell* cell = CellAt(pixel); cell != nullptr && !cell->painted) {
    Paint(*cell);
  }
}

Texture& UiAtlas::texture() {
  // Pixels are created on the first request, and again after DropPixels, as zeros, so unpainted
  // areas are clear.
  if (texture_->pixels.empty()) {
    texture_->pixels.assign(static_cast<size_t>(side_) * side_ * 4, 0);
  }
  return *texture_;
}

UiAtlas::Cell* UiAtlas::CellAt(Vector2 pixel) {
  // The shelf whose rows hold the pixel, then its last cell starting at or left of it.
  const auto shelfAfter = std::upper_bound(
      shelves_.begin(), shelves_.end(), pixel.y,
      [](float y, const Shelf& shelf) { return y < static_cast<float>(shelf.top); });
  if (shelfAfter == shelves_.begin()) {
    return nullptr;
  }
  const Shelf& shelf = *std::prev(shelfAfter);
  // A shelf's cells end where the next shelf's begin; the last shelf runs to the end of the list.
  const size_t lastCell = shelfAfter == shelves_.end() ? cells_.size() : shelfAfter->firstCell;
  const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(shelf.firstCell);
  const auto last = cells_.begin() + static_cast<std::ptrdiff_t>(lastCell);
  const auto cellAfter = std::upper_bound(
      first, last, pixel.x, [](float x, const Cell& cell) { return x < cell.rect.x - kPadding; });
  if (cellAfter == first) {
    return nullptr;
  }
  Cell& cell = *std::prev(cellAfter);
  const UiRect& rect = cell.rect;
  // The searches only bound the pixel from above and from the left, so it may still lie in free
  // space beyond the last cell or under a short one.
  const bool inside = pixel.x <= rect.x + rect.width + kPadding && pixel.y >= rect.y - kPadding &&
                      pixel.y <= rect.y + rect.height + kPadding;
  return inside ? &cell : nullptr;
}

void UiAtlas::Paint(Cell& cell) {
  // Going through texture() makes sure the pixels exist before the painter writes to them.
  cell.paint(texture(), cell.rect);
  cell.painted = true;
  // Paint must get an unpainted cell, as EnsurePainted checks; counting one twice would make the
  // early return there skip cells still waiting.
  --unpainted_;
  MarkChanged();
}

Sprite UiAtlas::WhiteSprite() const {
  // The rectangle spans 1.5 to 2.5 of the 4×4 block, so bilinear sampling reads only its inner
  // pixels and never the clear padding.
  return Sprite{shared_, UiRect{white_.x + 1.5f, white_.y + 1.5f, 1.0f, 1.0f}, Vector4(0.0f)};
}

Sprite UiAtlas::MakeSprite(const UiRect& pixels, Vector4 border) const {
  return Sprite{shared_, pixels, border};
}

}  // namespace engine
