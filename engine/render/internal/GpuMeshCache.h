#pragma once

#include <memory>
#include <unordered_map>

#include "engine/render/Mesh.h"
#include "engine/render/internal/Gl.h"

namespace engine::render_internal {

// A mesh in GL buffers: interleaved vertices, 32-bit indices, and a vertex array that binds
// them (the per-instance matrix is pointed at the instance buffer per draw).
struct GpuMesh {
  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLsizei indexCount = 0;
  std::weak_ptr<const Mesh> source;  // the upload is stale once this expires
};

// Uploads each mesh on first use and keeps it while the mesh lives. Keyed by address, with a
// weak reference to tell a new mesh at a freed mesh's address from the old one.
class GpuMeshCache {
 public:
  GpuMeshCache() = default;
  GpuMeshCache(const GpuMeshCache&) = delete;
  GpuMeshCache& operator=(const GpuMeshCache&) = delete;
  ~GpuMeshCache();

  const GpuMesh& Get(const std::shared_ptr<const Mesh>& mesh);
  // Frees the buffers of meshes that no longer exist.
  void DropExpired();
  size_t size() const { return meshes_.size(); }

 private:
  static GpuMesh Upload(const std::shared_ptr<const Mesh>& mesh);
  static void Free(GpuMesh& mesh);

  std::unordered_map<const Mesh*, GpuMesh> meshes_;
};

}  // namespace engine::render_internal
