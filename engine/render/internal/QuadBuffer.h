#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/internal/Gl.h"

namespace engine::render_internal {

// A vertex array for quads rebuilt every frame: four vertices each, drawn as two triangles
// through an index buffer that grows with the largest frame.
class QuadBuffer {
 public:
  struct Attribute {
    GLuint location;
    GLint components;
    GLenum type;
    GLboolean normalised;
    size_t offset;  // bytes into a vertex
  };

  QuadBuffer(size_t vertexBytes, const std::vector<Attribute>& attributes);
  QuadBuffer(const QuadBuffer&) = delete;
  QuadBuffer& operator=(const QuadBuffer&) = delete;
  ~QuadBuffer();

  // Uploads `quadCount` quads of packed vertices (four each) and binds the vertex array.
  void Upload(const void* vertices, size_t quadCount);
  // Binds the vertex array, for drawing quads uploaded in an earlier frame.
  void Bind() const;
  // Draws quads [first, first + count) of the last upload.
  void Draw(size_t firstQuad, size_t quadCount) const;

 private:
  size_t vertexBytes_;
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  size_t indexedQuads_ = 0;
};

}  // namespace engine::render_internal
