#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

namespace engine {

// A clip rectangle in drawable pixels from the top-left corner.
struct ScreenClip {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool enabled = false;  // false: the whole screen

  friend bool operator==(const ScreenClip&, const ScreenClip&) = default;
};

struct ScreenVertex {
  Vector2 position;   // drawable pixels from the top-left corner, y down
  Vector2 uv;         // [0, 1] across the texture, v down
  uint8_t colour[4];  // sRGB, straight alpha
};

// A run of quads drawn with one texture and one clip rectangle.
struct ScreenBatch {
  SharedTexture texture;     // never empty: solid colour uses a white texel of an atlas
  uint64_t textureRevision;  // bumped when the texture's pixels change after upload
  ScreenClip clip;
  uint32_t firstQuad = 0;
  uint32_t quadCount = 0;
};

// Textured, coloured quads in screen space, drawn in order over the 3D scene and under the
// overlay text. The user interface fills one every frame; consecutive quads that share a
// texture and a clip rectangle go in one batch, so a screen drawn from one atlas is one call.
class ScreenDrawList {
 public:
  void Clear() {
    vertices_.clear();
    batches_.clear();
  }

  // Four corners in order around the quad (either winding).
  void AddQuad(const SharedTexture& texture, uint64_t revision, const ScreenClip& clip,
               const ScreenVertex (&corners)[4]) {
    if (batches_.empty() || batches_.back().texture != texture ||
        batches_.back().textureRevision != revision || !(batches_.back().clip == clip)) {
      batches_.push_back(
          ScreenBatch{texture, revision, clip, static_cast<uint32_t>(vertices_.size() / 4), 0});
    }
    vertices_.insert(vertices_.end(), corners, corners + 4);
    ++batches_.back().quadCount;
  }

  const std::vector<ScreenVertex>& vertices() const { return vertices_; }
  const std::vector<ScreenBatch>& batches() const { return batches_; }
  size_t quadCount() const { return vertices_.size() / 4; }
  bool empty() const { return vertices_.empty(); }

 private:
  std::vector<ScreenVertex> vertices_;
  std::vector<ScreenBatch> batches_;
};

}  // namespace engine
