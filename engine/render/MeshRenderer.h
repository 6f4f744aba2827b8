#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// Draws a mesh at its node's placement with one material. No mesh or no material draws nothing.
class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<const Mesh> shape, std::shared_ptr<Material> look)
      : mesh(std::move(shape)), material(std::move(look)) {}

  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<Material> material;
  bool castShadows = true;
  bool receiveShadows = true;

  // The mesh's bounds in world space at the node's current placement; empty without a mesh.
  Bounds WorldBounds() const;
};

}  // namespace engine
