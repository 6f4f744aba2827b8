/*
 * Turns quads given in a widget's own space into coloured pixel vertices and appends them to the
 * draw list. Begin stores the transform, clip and fade that the following quads use, so it has to
 * run before a widget adds its own. AddRect and AddTriangle only work out corners and texture
 * coordinates; AddQuad does the fading, the transform and the painting of atlas cells.
 */
#include "engine/ui/UiMeshBuilder.h"

#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/ui/UiAtlas.h"

namespace engine {

void UiMeshBuilder::Begin(const glm::mat3& localToPixels, const ScreenClip& clip, float groupAlpha,
                          float pixelsPerUnit) {
  localToPixels_ = localToPixels;
  clip_ = clip;
  groupAlpha_ = groupAlpha;
  pixelsPerUnit_ = pixelsPerUnit;
}

void UiMeshBuilder::AddQuad(const SharedTexture& texture, const Vector2 (&corners)[4],
                            const Vector2 (&uvs)[4], Vector4 colour) {
  const float alpha = colour.w * groupAlpha_;
  // Leaves before the atlas is touched, so an invisible glyph or icon does not get its cell
  // painted.
  if (alpha <= 0.0f) {
    return;
  }
  // A null texture means plain colour: every corner then reads the middle of the atlas's white
  // sprite, whatever uvs were passed.
  const SharedTexture& used = texture != nullptr ? texture : UiAtlas::Shared().sharedTexture();
  ScreenVertex vertices[4];
  uint8_t bytes[4];
  for (int channel = 0; channel < 3; ++channel) {
    bytes[channel] = static_cast<uint8_t>(std::lround(Clamp01(colour[channel]) * 255.0f));
  }
  // Only alpha takes the group fade: 0.5 in a group at 0.5 gives 0.25, stored as 64.
  bytes[3] = static_cast<uint8_t>(std::lround(Clamp01(alpha) * 255.0f));
  for (int corner = 0; corner < 4; ++corner) {
    const glm::vec3 pixel = localToPixels_ * glm::vec3(corners[corner], 1.0f);
    vertices[corner].position = {pixel.x, pixel.y};
    vertices[corner].uv =
        texture != nullptr ? uvs[corner] : UiAtlas::Shared().WhiteSprite().UvAt({0.5f, 0.5f});
    for (int channel = 0; channel < 4; ++channel) {
      vertices[corner].colour[channel] = bytes[channel];
    }
  }
  uint64_t revision = 0;
  if (UiAtlas* atlas = UiAtlas::Of(used.get())) {
    // A cell not painted yet, or let go of, is painted before the atlas's revision is read,
    // so the renderer uploads it with this frame.
    if (paintsAtlas_) {
      // The corners can lie on a cell's edge, but their average falls inside it. Times the side it
      // becomes an atlas pixel: 0.25 of 2048 is 512.
      const Vector2 middle =
          (vertices[0].uv + vertices[1].uv + vertices[2].uv + vertices[3].uv) * 0.25f;
      atlas->EnsurePainted(middle * static_cast<float>(atlas->side()));
    }
    revision = atlas->revision();
  }
  list_.AddQuad(used, revision, clip_, vertices);
}

void UiMeshBuilder::AddRect(const Sprite& sprite, const UiRect& local, const UiRect& fraction,
                            Vector4 colour) {
  const Vector2 corners[4] = {local.min(),
                              {local.x, local.y + local.height},
                              local.max(),
                              {local.x + local.width, local.y}};
  const Vector2 uvs[4] = {
      sprite.UvAt(fraction.min()), sprite.UvAt({fraction.x, fraction.y + fraction.height}),
      sprite.UvAt(fraction.max()), sprite.UvAt({fraction.x + fraction.width, fraction.y})};
  AddQuad(sprite.texture, corners, uvs, colour);
}

void UiMeshBuilder::AddTriangle(const Sprite& sprite, const Vector2 (&corners)[3],
                                const Vector2 (&fractions)[3], Vector4 colour) {
  const Vector2 quad[4] = {corners[0], corners[1], corners[2], corners[2]};
  const Vector2 uvs[4] = {sprite.UvAt(fractions[0]), sprite.UvAt(fractions[1]),
                          sprite.UvAt(fractions[2]), sprite.UvAt(fractions[2])};
  AddQuad(sprite.texture, quad, uvs, colour);
}

}  // namespace engine
