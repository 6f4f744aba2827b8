/*
 * Keeps a vertex buffer that is refilled by each Upload and an index buffer that is rewritten only
 * when more quads arrive than it has covered so far. The constructor records the vertex layout in
 * the vertex array once. Draw binds nothing itself, so Upload or Bind must have left this vertex
 * array bound.
 */
#include "engine/render/internal/QuadBuffer.h"

#include <cstdint>

namespace engine::render_internal {

QuadBuffer::QuadBuffer(size_t vertexBytes, const std::vector<Attribute>& attributes)
    : vertexBytes_(vertexBytes) {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  // Bound before the rest, because the vertex array records the index buffer and, for each
  // attribute, the vertex buffer bound at that moment.
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  for (const Attribute& attribute : attributes) {
    glEnableVertexAttribArray(attribute.location);
    glVertexAttribPointer(attribute.location, attribute.components, attribute.type,
                          attribute.normalised, static_cast<GLsizei>(vertexBytes),
                          reinterpret_cast<const void*>(attribute.offset));
  }
  glBindVertexArray(0);
}

QuadBuffer::~QuadBuffer() {
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
}

void QuadBuffer::Upload(const void* vertices, size_t quadCount) {
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // Orphan last frame's storage so the driver need not wait for draws still reading it.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadCount * 4 * vertexBytes_), vertices,
               GL_STREAM_DRAW);
  // The pattern depends only on the quad's number (quad 1 is 4, 5, 6, 4, 6, 7), so a smaller frame
  // reuses the start of a larger one's indices.
  if (quadCount > indexedQuads_) {
    std::vector<uint32_t> indices;
    indices.reserve(quadCount * 6);
    for (uint32_t quad = 0; quad < quadCount; ++quad) {
      const uint32_t base = quad * 4;
      // Corners go round the quad; both triangles share its diagonal 0-2.
      indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                 indices.data(), GL_STATIC_DRAW);
    indexedQuads_ = quadCount;
  }
}

void QuadBuffer::Bind() const {
  glBindVertexArray(vertexArray_);
}

void QuadBuffer::Draw(size_t firstQuad, size_t quadCount) const {
  // The last argument is a byte offset: quad 2 starts at 2 * 6 * 4 = 48.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quadCount * 6), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(firstQuad * 6 * sizeof(uint32_t)));
}

}  // namespace engine::render_internal
