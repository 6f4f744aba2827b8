/*
 * Turns CPU meshes into GL buffers and hands them out by mesh. Get returns a stored upload when
 * its weak reference still leads to the same mesh, and otherwise frees the stale one and uploads
 * again. The map owns the GL names, so an entry's buffers are freed before it is erased or
 * replaced, with the GL context current.
 */
#include "engine/render/internal/GpuMeshCache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/render/internal/Shaders.h"

namespace engine::render_internal {
namespace {

// Matches the attribute pointers set in Upload: 12 + 12 + 8 + 4 + 4 = 40 bytes, with no gaps
// between members.
struct PackedVertex {
  float position[3];
  float normal[3];
  float uv[2];
  uint8_t colour[4];  // sRGB, alpha
  uint8_t bone[4];    // the bone that carries a skinned mesh's vertex, then padding
};
static_assert(sizeof(PackedVertex) == 40, "vertex layout must be packed");

uint8_t ToByte(float value) {
  return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

GpuMeshCache::~GpuMeshCache() {
  for (auto& [key, mesh] : meshes_) {
    Free(mesh);
  }
}

// The mesh must not be null, and edits made to it after its first upload are not picked up. The
// reference stays valid while other meshes are added, but not once this entry is dropped.
const GpuMesh& GpuMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
  auto found = meshes_.find(mesh.get());
  if (found != meshes_.end()) {
    // An expired source locks to null and so never equals the live mesh now at that address.
    if (found->second.source.lock() == mesh) {
      return found->second;
    }
    Free(found->second);
    meshes_.erase(found);
  }
  return meshes_.emplace(mesh.get(), Upload(mesh)).first->second;
}

void GpuMeshCache::DropExpired() {
  for (auto entry = meshes_.begin(); entry != meshes_.end();) {
    if (entry->second.source.expired()) {
      Free(entry->second);
      // erase returns the next entry, since the erased iterator can no longer be advanced.
      entry = meshes_.erase(entry);
    } else {
      ++entry;
    }
  }
}

GpuMesh GpuMeshCache::Upload(const std::shared_ptr<const Mesh>& mesh) {
  // Interleave; what the mesh lacks gets neutral values.
  std::vector<PackedVertex> vertices(mesh->positions.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    PackedVertex& vertex = vertices[i];
    // The size checks are per vertex, so an array shorter than positions is used as far as it goes
    // and the default fills the rest.
    const Vector3 normal = i < mesh->normals.size() ? mesh->normals[i] : kVectorUp;
    const Vector2 uv = i < mesh->uvs.size() ? mesh->uvs[i] : Vector2(0.0f);
    const Vector4 colour = i < mesh->colours.size() ? mesh->colours[i] : Vector4(1.0f);
    for (int axis = 0; axis < 3; ++axis) {
      vertex.position[axis] = mesh->positions[i][axis];
      vertex.normal[axis] = normal[axis];
    }
    vertex.uv[0] = uv.x;
    vertex.uv[1] = uv.y;
    for (int channel = 0; channel < 4; ++channel) {
      vertex.colour[channel] = ToByte(colour[channel]);
    }
    vertex.bone[0] = i < mesh->bones.size() ? mesh->bones[i] : 0;
  }

  GpuMesh gpu;
  gpu.source = mesh;
  gpu.indexCount = static_cast<GLsizei>(mesh->indices.size());
  glGenVertexArrays(1, &gpu.vertexArray);
  glGenBuffers(1, &gpu.vertexBuffer);
  glGenBuffers(1, &gpu.indexBuffer);
  glBindVertexArray(gpu.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PackedVertex)),
               vertices.data(), GL_STATIC_DRAW);
  // The vertex array records this binding, so it must be bound first; drawing then needs only the
  // vertex array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
  auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
  glEnableVertexAttribArray(kAttributePosition);
  glVertexAttribPointer(kAttributePosition, 3, GL_FLOAT, GL_FALSE, stride,
                        at(offsetof(PackedVertex, position)));
  glEnableVertexAttribArray(kAttributeNormal);
  glVertexAttribPointer(kAttributeNormal, 3, GL_FLOAT, GL_FALSE, stride,
                        at(offsetof(PackedVertex, normal)));
  glEnableVertexAttribArray(kAttributeUv);
  glVertexAttribPointer(kAttributeUv, 2, GL_FLOAT, GL_FALSE, stride,
                        at(offsetof(PackedVertex, uv)));
  glEnableVertexAttribArray(kAttributeColour);
  // Normalised, so byte 255 reaches the shader as 1.0.
  glVertexAttribPointer(kAttributeColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        at(offsetof(PackedVertex, colour)));
  glEnableVertexAttribArray(kAttributeBone);
  // Not normalised: bone 3 arrives as 3.0, usable as an index. Only the first of the four bytes is
  // read.
  glVertexAttribPointer(kAttributeBone, 1, GL_UNSIGNED_BYTE, GL_FALSE, stride,
                        at(offsetof(PackedVertex, bone)));
  // The instance matrix: four columns, advancing once per instance.
  for (unsigned column = 0; column < 4; ++column) {
    // A matrix attribute takes four consecutive locations, one per column.
    glEnableVertexAttribArray(kAttributeModel + column);
    glVertexAttribDivisor(kAttributeModel + column, 1);
  }
  // Unbound so that a later index buffer binding cannot change this mesh's vertex array.
  glBindVertexArray(0);
  return gpu;
}

void GpuMeshCache::Free(GpuMesh& mesh) {
  glDeleteVertexArrays(1, &mesh.vertexArray);
  glDeleteBuffers(1, &mesh.vertexBuffer);
  glDeleteBuffers(1, &mesh.indexBuffer);
  // Zeroed names make a second Free harmless, as GL ignores deletion of 0.
  mesh = GpuMesh{};
}

}  // namespace engine::render_internal
