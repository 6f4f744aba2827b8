#pragma once

#include <memory>
#include <unordered_map>

#include "engine/core/Result.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenDrawList.h"
#include "engine/render/internal/GlProgram.h"
#include "engine/render/internal/QuadBuffer.h"

namespace engine::render_internal {

// The user interface's screen draw list over the finished 3D frame: one upload of every quad,
// then one call per batch with its texture and scissor rectangle. Textures whose pixels change
// after upload (atlases gaining glyphs) carry a revision and are uploaded again when it moves.
class ScreenQuadPass {
 public:
  static Result<bool> Build(ScreenQuadPass& pass);

  ScreenQuadPass();
  ScreenQuadPass(const ScreenQuadPass&) = delete;
  ScreenQuadPass& operator=(const ScreenQuadPass&) = delete;
  ~ScreenQuadPass();

  void Draw(const ScreenDrawList& list, int screenWidth, int screenHeight, RenderStats& stats);

  // Deletes the GL copies of every pass's textures, which are uploaded again from their pixels
  // when next drawn; the bytes given back (mipmaps counted). A rebuildable cache: the main
  // thread calls it with the passes' context current.
  static size_t DropUploadedTextures();

 private:
  struct Entry {
    GLuint id = 0;
    std::weak_ptr<const Texture> source;
    uint64_t revision = 0;
    size_t bytes = 0;  // on the GPU, mipmaps counted
  };

  // The GL copy of the batch's texture, uploaded again unless it is at `revision`.
  GLuint TextureFor(const ScreenBatch& batch, uint64_t revision);

  GlProgram program_;
  QuadBuffer quads_;
  std::unordered_map<const Texture*, Entry> textures_;
};

}  // namespace engine::render_internal
