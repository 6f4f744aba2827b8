#include "engine/render/internal/ScreenQuadPass.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/RebuildableCaches.h"
#include "engine/render/internal/GpuTextureCache.h"
#include "engine/render/internal/Shaders.h"

namespace engine::render_internal {
namespace {

// The vertex stage is the overlay text's: pixels from the top-left corner, uv and colour.
// Colours and texels are both sRGB with straight alpha, as the window shows them: the
// interface is drawn after the scene's tone mapping and never goes through it.
//
// Atlases are mipmapped and sampled in the nearest level. Left alone, that level is the one
// closest in size to what is drawn, often smaller, so an icon drawn at two thirds of its
// painted size would come from the half-size level, magnified and soft. Half a level of bias
// picks the next larger level instead, which bilinear filtering shrinks by at most a factor
// of two: sharp, without the shimmer of sampling the full-size level far down.
constexpr std::string_view kScreenQuadFragmentShader = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() {
  fragColour = vColour * texture(uTexture, vUv, -0.5);
}
)";

std::vector<ScreenQuadPass*>& LivePasses() {
  static std::vector<ScreenQuadPass*> passes;
  return passes;
}

// RGBA8, and a third more for the mip chain of a smooth texture.
size_t GpuBytes(const Texture& texture) {
  const size_t level = static_cast<size_t>(texture.width) * texture.height * 4;
  return texture.smooth ? level + level / 3 : level;
}

}  // namespace

ScreenQuadPass::ScreenQuadPass()
    : quads_(sizeof(ScreenVertex),
             {{kAttributePosition, 2, GL_FLOAT, GL_FALSE, offsetof(ScreenVertex, position)},
              {kAttributeUv, 2, GL_FLOAT, GL_FALSE, offsetof(ScreenVertex, uv)},
              {kAttributeColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(ScreenVertex, colour)}}) {
  static const bool registered = [] {
    RegisterRebuildableCache("interface textures on the GPU", &DropUploadedTextures);
    return true;
  }();
  static_cast<void>(registered);
  LivePasses().push_back(this);
}

ScreenQuadPass::~ScreenQuadPass() {
  std::erase(LivePasses(), this);
  for (auto& [key, entry] : textures_) {
    glDeleteTextures(1, &entry.id);
  }
}

size_t ScreenQuadPass::DropUploadedTextures() {
  size_t freed = 0;
  for (ScreenQuadPass* pass : LivePasses()) {
    for (auto& [key, entry] : pass->textures_) {
      glDeleteTextures(1, &entry.id);
      freed += entry.bytes;
    }
    pass->textures_.clear();
  }
  return freed;
}

Result<bool> ScreenQuadPass::Build(ScreenQuadPass& pass) {
  Result<GlProgram> program =
      GlProgram::Build("screen quads", kOverlayVertexShader, kScreenQuadFragmentShader);
  if (!program) {
    return Result<bool>::Failure(program.Error());
  }
  pass.program_ = std::move(program.Value());
  return true;
}

GLuint ScreenQuadPass::TextureFor(const ScreenBatch& batch, uint64_t revision) {
  const Texture* texture = batch.texture.get();
  auto found = textures_.find(texture);
  if (found != textures_.end() && found->second.source.lock() == batch.texture &&
      found->second.revision == revision) {
    return found->second.id;
  }
  if (found != textures_.end()) {
    glDeleteTextures(1, &found->second.id);
    textures_.erase(found);
  }
  // Textures that went away leave their GL copies behind until another one is uploaded.
  std::erase_if(textures_, [](auto& item) {
    if (item.second.source.expired()) {
      glDeleteTextures(1, &item.second.id);
      return true;
    }
    return false;
  });
  const GLuint id = GpuTextureCache::Upload(*texture);
  textures_.emplace(texture, Entry{id, batch.texture, revision, GpuBytes(*texture)});
  return id;
}

void ScreenQuadPass::Draw(const ScreenDrawList& list, int screenWidth, int screenHeight,
                          RenderStats& stats) {
  if (list.empty()) {
    return;
  }
  program_.Use();
  glUniform2f(program_.Uniform("uScreenSize"), static_cast<float>(screenWidth),
              static_cast<float>(screenHeight));
  glUniform1i(program_.Uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  quads_.Upload(list.vertices().data(), list.quadCount());
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // An atlas that gained cells while the list was made shows several revisions in it; the
  // pixels are already those of the newest, so it is uploaded once, at that one.
  std::unordered_map<const Texture*, uint64_t> newest;
  for (const ScreenBatch& batch : list.batches()) {
    uint64_t& revision = newest[batch.texture.get()];
    revision = std::max(revision, batch.textureRevision);
  }
  for (const ScreenBatch& batch : list.batches()) {
    if (batch.texture == nullptr || batch.quadCount == 0) {
      continue;
    }
    if (batch.clip.enabled) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(batch.clip.x, screenHeight - (batch.clip.y + batch.clip.height), batch.clip.width,
                batch.clip.height);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, TextureFor(batch, newest[batch.texture.get()]));
    quads_.Draw(batch.firstQuad, batch.quadCount);
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(batch.quadCount * 2);
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
}

}  // namespace engine::render_internal
