#pragma once

#include <functional>
#include <memory>

#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

namespace engine {

// How a material lays its texture on a surface.
enum class TextureMapping {
  Automatic,  // the mesh's uvs when it has them, else World
  MeshUv,
  World,  // triplanar in world space, textureScale metres per repeat: level geometry
};

// A texture made the first time it is asked for. Generated patterns take long to make, and a
// run that draws nothing (headless: the tests, the soak, the benchmarks of play) never asks.
class TextureOnFirstUse {
 public:
  TextureOnFirstUse() = default;
  explicit TextureOnFirstUse(std::function<std::shared_ptr<const Texture>()> make)
      : make_(std::move(make)) {}

  const std::shared_ptr<const Texture>& Get() const {
    if (make_) {
      made_ = make_();
      make_ = nullptr;
    }
    return made_;
  }
  bool Pending() const { return static_cast<bool>(make_); }

 private:
  mutable std::function<std::shared_ptr<const Texture>()> make_;
  mutable std::shared_ptr<const Texture> made_;
};

// How a surface looks. Colours are sRGB in [0, 1] as a designer picks them; the renderer
// lights in linear space. Materials may be changed at any time (a flash, a fade): the
// renderer reads them every frame. Renderers sharing one material and one mesh are drawn
// together in one call.
struct Material {
  Vector4 baseColour{1.0f};
  std::shared_ptr<const Texture> texture;  // multiplies baseColour; none is white
  TextureOnFirstUse textureOnFirstDraw;    // used when texture is none
  float textureScale = 1.0f;               // world metres per repeat, for World mapping
  TextureMapping mapping = TextureMapping::Automatic;
  bool lit = true;          // unlit surfaces show exactly baseColour × texture + emissive
  Vector3 emissive{0.0f};   // added light, not affected by lighting or shadows
  bool alphaBlend = false;  // baseColour.a and the texture's alpha blend; drawn back to front
  bool doubleSided = false;
  // The sun's highlight on lit surfaces: strength in [0, 1] (0: none, as for chalk or cloth;
  // wet stone, paint and polymer a little, metal and water most) and how tight it is, as a
  // Blinn-Phong exponent (8: a broad sheen, 64: polished). A texture's alpha masks it.
  float specular = 0.0f;
  float shininess = 24.0f;

  // The texture to draw with, made now if it was left to the first draw.
  const std::shared_ptr<const Texture>& DrawnTexture() const {
    return texture != nullptr ? texture : textureOnFirstDraw.Get();
  }
};

using SharedMaterial = std::shared_ptr<Material>;

}  // namespace engine
