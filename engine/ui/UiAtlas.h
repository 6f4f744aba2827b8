#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace engine {

// One large texture that icons, panels and font glyphs are packed into as they are made, so
// most of a screen draws from a single texture in one batch. Rows of rectangles are filled
// left to right (shelf packing); a rectangle keeps its place for the atlas's life, so sprites
// and laid-out text may keep their atlas pixels.
//
// Each rectangle remembers how its pixels are painted, and is painted the first time it is
// drawn or read (EnsurePainted), so a headless run, whose renderer draws nothing, never paints
// one. When memory is short the atlas lets go of its pixels (DropPixels) and paints a rectangle
// again the next time it is drawn, so what is not drawn again costs nothing and nothing on
// screen changes.
class UiAtlas {
 public:
  static constexpr int kDefaultSide = 2048;  // pixels

  // Paints a cell's pixels into the atlas's texture, inside `cell` only. Called when the cell
  // is first drawn and again whenever it is repainted, so it must paint the same each time and
  // must not hold references to anything that may go first.
  using CellPainter = std::function<void(Texture& atlas, const UiRect& cell)>;

  explicit UiAtlas(int side = kDefaultSide);
  ~UiAtlas();
  UiAtlas(const UiAtlas&) = delete;
  UiAtlas& operator=(const UiAtlas&) = delete;

  // The process's atlas, which the fonts and the icon set share. Registered as a rebuildable
  // cache: a low-memory report drops its pixels.
  static UiAtlas& Shared();
  // The atlas a texture belongs to, null for any other texture.
  static UiAtlas* Of(const Texture* texture);
  // Makes sure a sprite's pixels are there to be read on the CPU (a sprite of no atlas always is).
  static void EnsurePainted(const Sprite& sprite);

  // A free rectangle of the given size with a pixel of clear space around it, or nothing when
  // the atlas is full. `paint` paints it when it is first drawn or read.
  std::optional<UiRect> Allocate(int width, int height, CellPainter paint);
  // Call after writing pixels outside a painter, so the renderer uploads the texture again.
  void MarkChanged() { ++revision_; }

  // Lets go of every pixel; the bytes given back. Each cell is painted again when it is next
  // drawn or read through EnsurePainted.
  size_t DropPixels();
  // Paints the cell under an atlas pixel (x right, y down) if it is not painted yet or was
  // dropped.
  void EnsurePainted(Vector2 pixel);
  // Bytes the pixels take on the CPU now (0 until a cell is painted, and after a drop until
  // something is drawn again).
  size_t pixelBytes() const { return texture_->pixels.capacity(); }
  size_t unpaintedCellCount() const { return unpainted_; }

  // The texture to paint into: its pixels are allocated (clear) if there are none yet or they
  // were dropped.
  Texture& texture();
  const SharedTexture& sharedTexture() const { return shared_; }
  uint64_t revision() const { return revision_; }
  int side() const { return side_; }

  // A sprite of solid white (for plain-colour quads that keep the batch).
  Sprite WhiteSprite() const;
  Sprite MakeSprite(const UiRect& pixels, Vector4 border = Vector4(0.0f)) const;

 private:
  struct Cell {
    UiRect rect;
    CellPainter paint;
    bool painted = false;
  };
  // A row of cells: those of cells_[firstCell, the next shelf's firstCell), left to right,
  // reaching down to the next shelf's top.
  struct Shelf {
    int top = 0;  // pixels from the atlas's top, padding included
    size_t firstCell = 0;
  };

  Cell* CellAt(Vector2 pixel);
  void Paint(Cell& cell);

  int side_;
  std::shared_ptr<Texture> texture_;
  SharedTexture shared_;
  uint64_t revision_ = 1;
  int shelfX_ = 0;
  int shelfY_ = 0;
  int shelfHeight_ = 0;
  std::vector<Cell> cells_;
  std::vector<Shelf> shelves_;
  size_t unpainted_ = 0;
  UiRect white_;
};

}  // namespace engine
