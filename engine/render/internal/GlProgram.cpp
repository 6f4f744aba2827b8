/*
 * Compiles a vertex and a fragment shader, links them, and owns the resulting GL program. Build
 * passes both sources through Compile and returns either a finished program or the driver's log as
 * the failure. Ownership rests on id_, where 0 means nothing to delete, and calls that touch GL
 * need a current context.
 */
#include "engine/render/internal/GlProgram.h"

#include <utility>
#include <vector>

#include <fmt/format.h>

namespace engine::render_internal {
namespace {

constexpr std::string_view kVersionLine = "#version 300 es\n";

Result<GLuint> Compile(GLenum stage, std::string_view name, std::string_view defines,
                       std::string_view body) {
  const GLuint shader = glCreateShader(stage);
  // The version directive has to come before everything else in GLSL, so the defines go between it
  // and the body.
  const std::string source = std::string(kVersionLine) + std::string(defines) + std::string(body);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled != GL_TRUE) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so an empty log still reads as a terminated string.
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    glDeleteShader(shader);
    return Result<GLuint>::Failure(fmt::format(
        "{} {} shader: {}", name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data()));
  }
  return shader;
}

}  // namespace

Result<GlProgram> GlProgram::Build(std::string_view name, std::string_view vertexSource,
                                   std::string_view fragmentSource, std::string_view defines) {
  Result<GLuint> vertex = Compile(GL_VERTEX_SHADER, name, defines, vertexSource);
  if (!vertex) {
    return Result<GlProgram>::Failure(vertex.Error());
  }
  Result<GLuint> fragment = Compile(GL_FRAGMENT_SHADER, name, defines, fragmentSource);
  if (!fragment) {
    glDeleteShader(vertex.Value());
    return Result<GlProgram>::Failure(fragment.Error());
  }
  GlProgram program;
  program.id_ = glCreateProgram();
  glAttachShader(program.id_, vertex.Value());
  glAttachShader(program.id_, fragment.Value());
  glLinkProgram(program.id_);
  // GL only marks an attached shader for deletion, so the two stages go away with the program. On
  // a failed link, the local program's destructor removes both.
  glDeleteShader(vertex.Value());
  glDeleteShader(fragment.Value());
  GLint linked = GL_FALSE;
  glGetProgramiv(program.id_, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(program.id_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    glGetProgramInfoLog(program.id_, length, nullptr, log.data());
    return Result<GlProgram>::Failure(fmt::format("{} program: {}", name, log.data()));
  }
  return program;
}

// Leaves 0 behind so that the destructor of the moved-from object deletes nothing.
GlProgram::GlProgram(GlProgram&& other) noexcept
    : id_(std::exchange(other.id_, 0)), uniforms_(std::move(other.uniforms_)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  if (this != &other) {
    if (id_ != 0) {
      glDeleteProgram(id_);
    }
    id_ = std::exchange(other.id_, 0);
    // Locations belong to one linked program, so they must move together with its id.
    uniforms_ = std::move(other.uniforms_);
  }
  return *this;
}

GlProgram::~GlProgram() {
  if (id_ != 0) {
    glDeleteProgram(id_);
  }
}

GLint GlProgram::Uniform(const char* name) {
  const auto found = uniforms_.find(name);
  if (found != uniforms_.end()) {
    return found->second;
  }
  const GLint location = glGetUniformLocation(id_, name);
  // A location of -1 is stored as well, which spares asking GL again for an absent uniform.
  uniforms_.emplace(name, location);
  return location;
}

}  // namespace engine::render_internal
