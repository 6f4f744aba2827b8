#pragma once

#include <glm/mat3x3.hpp>

#include "engine/math/Vector.h"
#include "engine/render/ScreenDrawList.h"
#include "engine/ui/Sprite.h"

namespace engine {

// What a widget draws with: quads given in the widget's own space (canvas units), turned into
// screen pixels, faded by the groups above the widget and clipped by the masks above it.
class UiMeshBuilder {
 public:
  // paintsAtlas: whether the atlas cells under the quads are painted as they are added; false
  // for a renderer that draws nothing, so a headless run never paints glyphs or icons.
  explicit UiMeshBuilder(ScreenDrawList& list, bool paintsAtlas = true)
      : list_(list), paintsAtlas_(paintsAtlas) {}

  // Set by the user interface before each widget draws.
  void Begin(const glm::mat3& localToPixels, const ScreenClip& clip, float groupAlpha,
             float pixelsPerUnit);

  // Corners and texture coordinates in order around the quad.
  void AddQuad(const SharedTexture& texture, const Vector2 (&corners)[4], const Vector2 (&uvs)[4],
               Vector4 colour);
  // An axis-aligned quad showing a rectangle of a sprite, given as fractions of the sprite.
  void AddRect(const Sprite& sprite, const UiRect& local, const UiRect& spriteFraction,
               Vector4 colour);
  // A triangle, as a quad with its last corner repeated.
  void AddTriangle(const Sprite& sprite, const Vector2 (&corners)[3], const Vector2 (&fractions)[3],
                   Vector4 colour);

  // Drawable pixels per canvas unit at this widget, for text sharp at its drawn size.
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  float groupAlpha() const { return groupAlpha_; }
  ScreenDrawList& list() { return list_; }

 private:
  ScreenDrawList& list_;
  bool paintsAtlas_;
  glm::mat3 localToPixels_{1.0f};
  ScreenClip clip_;
  float groupAlpha_ = 1.0f;
  float pixelsPerUnit_ = 1.0f;
};

}  // namespace engine
