#include "engine/render/MeshRenderer.h"

#include "engine/core/Node.h"

namespace engine {

Bounds MeshRenderer::WorldBounds() const {
  if (mesh == nullptr) {
    return Bounds();
  }
  return mesh->bounds.Transformed(node().transform().LocalToWorldMatrix());
}

}  // namespace engine
