#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Result.h"
#include "engine/render/internal/Gl.h"

namespace engine::render_internal {

// A linked vertex and fragment shader pair, with its uniform locations looked up once.
class GlProgram {
 public:
  // `defines` go after the version line ("#define SHADOW_TAPS 4\n").
  static Result<GlProgram> Build(std::string_view name, std::string_view vertexSource,
                                 std::string_view fragmentSource, std::string_view defines = "");

  GlProgram() = default;
  GlProgram(GlProgram&& other) noexcept;
  GlProgram& operator=(GlProgram&& other) noexcept;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  GLuint id() const { return id_; }
  void Use() const { glUseProgram(id_); }
  // -1 (which GL ignores) for a uniform the compiler optimised away. Pass string literals:
  // locations are remembered by the name's address, which costs no string per call.
  GLint Uniform(const char* name);

 private:
  GLuint id_ = 0;
  std::unordered_map<const char*, GLint> uniforms_;
};

}  // namespace engine::render_internal
