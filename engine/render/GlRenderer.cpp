#include "engine/render/GlRenderer.h"

#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/render/FramePlan.h"
#include "engine/render/LinearColour.h"
#include "engine/render/Texture.h"
#include "engine/render/internal/Gl.h"
#include "engine/render/internal/GlProgram.h"
#include "engine/render/internal/GpuMeshCache.h"
#include "engine/render/internal/GpuTextureCache.h"
#include "engine/render/internal/OverlayPass.h"
#include "engine/render/internal/RenderTargets.h"
#include "engine/render/internal/ScreenQuadPass.h"
#include "engine/render/internal/Shaders.h"
#include "engine/render/internal/SkyPass.h"
#include "engine/render/internal/SpritePass.h"
#include "engine/render/internal/UpscalePass.h"

namespace engine {

using namespace render_internal;

namespace {

// Buffers of meshes and textures that no longer exist are freed this often (frames).
constexpr uint64_t kCacheSweepFrames = 600;
// Depth bias of the shadow pass: constant and slope-scaled, in GL's polygon-offset units.
constexpr float kShadowBiasSlope = 1.5f;
constexpr float kShadowBiasUnits = 2.0f;
// Batches in a slice on a software rasteriser: fewer flush too often to overlap anything,
// more leave its threads idle while the first are set up (measured on the gameplay frame).
constexpr int kSoftwareBatchesPerFlush = 12;

constexpr GLuint kTextureUnitAlbedo = 0;
constexpr GLuint kTextureUnitShadow = 1;

// Surfaces that take no shadow this frame use the variant without the lookup: on a phone or
// in software GL the lookup is a large share of every pixel's cost.
int ShadowVariant(const FramePlan& plan, const FramePlan::Batch& batch) {
  if (!plan.shadow.enabled || !batch.receiveShadows) {
    return 0;
  }
  return plan.shadow.quality == ShadowQuality::High ? 2 : 1;
}

}  // namespace

struct GlRenderer::Impl {
  // Scene programs by shadow variant (taps 0, 1, 4), point-light count, whether the surface
  // has a texture, whether its mesh is skinned and whether it shows the sun's highlight,
  // built when a frame first needs them.
  std::unique_ptr<GlProgram> scene[3][kMaxPointLights + 1][2][2][2];
  bool sceneBuildFailed = false;
  GlProgram depth[2];  // rigid, skinned
  SkyPass sky;
  SpritePass sprites;
  OverlayPass overlay;
  ScreenQuadPass screenQuads;
  UpscalePass upscale;
  GpuMeshCache meshes;
  GpuTextureCache textures;
  ShadowMapTarget shadowMap;
  SceneTarget sceneTarget;
  GLuint instanceBuffer = 0;
  bool windowHasDepth = true;
  // Mesa's software rasteriser starts drawing only when its commands are flushed, and one long
  // run of draws costs it more to set up than several short ones. Handing the batches over in
  // slices lets its threads draw the first while the rest are set up (a quarter off the opaque
  // scene's time there). A tiled GPU would end its render pass at each flush, so only software
  // GL gets slices; 0 hands a pass over whole.
  int batchesPerFlush = 0;
  uint64_t frames = 0;
  GLsync lastFrameDone = nullptr;       // signalled when the GPU has finished the last frame
  GlProgram* currentProgram = nullptr;  // the scene program in use, within a frame
  // The frame and the view (the main one or one over the interface) each program's frame
  // uniforms were last set for.
  struct UniformsSet {
    uint64_t frame = 0;
    const FramePlan* view = nullptr;
  };
  std::unordered_map<const GlProgram*, UniformsSet> uniformsSetForFrame;
  std::vector<OverlayPass::Line> lines;

  Impl() { glGenBuffers(1, &instanceBuffer); }
  ~Impl() {
    if (lastFrameDone != nullptr) {
      glDeleteSync(lastFrameDone);
    }
    glDeleteBuffers(1, &instanceBuffer);
  }

  Result<bool> Build() {
    // The plainest variant now, so that a shader that does not build fails installing.
    if (SceneProgram({}) == nullptr) {
      return Result<bool>::Failure(sceneBuildError);
    }
    const std::string rigid = SkinningDefines(false), skinned = SkinningDefines(true);
    for (auto [target, name, vertex, fragment, defines] :
         {std::tuple{&depth[0], "depth", kDepthVertexShader, kDepthFragmentShader, &rigid},
          std::tuple{&depth[1], "depth", kDepthVertexShader, kDepthFragmentShader, &skinned}}) {
      Result<GlProgram> program = GlProgram::Build(name, vertex, fragment, *defines);
      if (!program) {
        return Result<bool>::Failure(program.Error());
      }
      *target = std::move(program.Value());
    }
    if (Result<bool> built = SkyPass::Build(sky); !built) {
      return built;
    }
    if (Result<bool> built = SpritePass::Build(sprites); !built) {
      return built;
    }
    if (Result<bool> built = ScreenQuadPass::Build(screenQuads); !built) {
      return built;
    }
    if (Result<bool> built = OverlayPass::Build(overlay); !built) {
      return built;
    }
    if (Result<bool> built = UpscalePass::Build(upscale); !built) {
      return built;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    windowHasDepth = depthBits > 0;
    const auto* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    batchesPerFlush = IsSoftwareRasteriser(rendererName != nullptr ? rendererName : "")
                          ? kSoftwareBatchesPerFlush
                          : 0;
    return true;
  }

  static bool IsSoftwareRasteriser(std::string_view rendererName) {
    return rendererName.find("llvmpipe") != std::string_view::npos ||
           rendererName.find("softpipe") != std::string_view::npos;
  }

  // After the `drawn`-th batch of a pass: a slice is complete.
  void HandOverSlice(size_t drawn) const {
    if (batchesPerFlush > 0 && drawn % static_cast<size_t>(batchesPerFlush) == 0) {
      glFlush();
    }
  }

  std::string sceneBuildError;

  static std::string SkinningDefines(bool skinned) {
    return fmt::format("#define SKINNED {}\n#define MAX_BONES {}\n", skinned ? 1 : 0,
                       kMaxMeshBones);
  }

  struct SceneVariant {
    int shadow = 0;  // ShadowVariant
    int pointLights = 0;
    bool textured = false;
    bool skinned = false;
    bool specular = false;
  };

  GlProgram* SceneProgram(const SceneVariant& variant) {
    std::unique_ptr<GlProgram>& slot =
        scene[variant.shadow][variant.pointLights][variant.textured ? 1 : 0]
             [variant.skinned ? 1 : 0][variant.specular ? 1 : 0];
    if (slot == nullptr && !sceneBuildFailed) {
      constexpr int kTaps[3] = {0, 1, 4};
      const std::string defines =
          fmt::format(
              "#define SHADOW_TAPS {}\n#define POINT_LIGHTS {}\n#define TEXTURED {}\n"
              "#define SPECULAR {}\n",
              kTaps[variant.shadow], variant.pointLights, variant.textured ? 1 : 0,
              variant.specular ? 1 : 0) +
          SkinningDefines(variant.skinned);
      Result<GlProgram> program =
          GlProgram::Build("scene", kSceneVertexShader, kSceneFragmentShader, defines);
      if (!program) {
        // Logged once: every later frame would fail the same way.
        sceneBuildFailed = true;
        sceneBuildError = program.Error();
        Log::Error("renderer: {}", program.Error());
        return nullptr;
      }
      slot = std::make_unique<GlProgram>(std::move(program.Value()));
    }
    return slot.get();
  }

  void DrawInstanced(const FramePlan& plan, const FramePlan::Batch& batch, GlProgram& program,
                     RenderStats& stats) {
    const std::shared_ptr<const Mesh>& mesh = batch.mesh;
    if (batch.boneCount > 0) {
      glUniformMatrix4fv(program.Uniform("uBones"), static_cast<GLsizei>(batch.boneCount), GL_FALSE,
                         glm::value_ptr(plan.bones[batch.firstBone]));
    }
    const GpuMesh& gpu = meshes.Get(mesh);
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const size_t first = batch.firstInstance * sizeof(Matrix4);
    for (unsigned column = 0; column < 4; ++column) {
      glVertexAttribPointer(kAttributeModel + column, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4),
                            reinterpret_cast<const void*>(first + column * sizeof(Vector4)));
    }
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.instanceCount));
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(mesh->TriangleCount() * batch.instanceCount);
  }

  void DrawShadowMap(const FramePlan& plan, RenderStats& stats) {
    shadowMap.Ensure(plan.shadow.resolution);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowMap.framebuffer());
    glViewport(0, 0, plan.shadow.resolution, plan.shadow.resolution);
    glClear(GL_DEPTH_BUFFER_BIT);
    for (GlProgram& program : depth) {
      program.Use();
      glUniformMatrix4fv(program.Uniform("uWorldToClip"), 1, GL_FALSE,
                         glm::value_ptr(plan.shadow.worldToShadow));
    }
    // Back faces only: half the work, and the depth stored is that of the far side, so a
    // lit face cannot shadow itself; the bias covers thin objects and the faces' edges.
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kShadowBiasSlope, kShadowBiasUnits);
    const GlProgram* current = nullptr;
    size_t drawn = 0;
    for (const FramePlan::Batch& batch : plan.shadow.casters) {
      GlProgram& program = depth[batch.boneCount > 0 ? 1 : 0];
      if (&program != current) {
        program.Use();
        current = &program;
      }
      DrawInstanced(plan, batch, program, stats);
      stats.shadowCasters += static_cast<int>(batch.instanceCount);
      HandOverSlice(++drawn);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
  }

  void SetFrameUniforms(GlProgram& program, const FramePlan& plan) {
    const RenderSettings& settings = plan.settings;
    glUniformMatrix4fv(program.Uniform("uWorldToClip"), 1, GL_FALSE,
                       glm::value_ptr(plan.worldToClip));
    glUniform3fv(program.Uniform("uEye"), 1, glm::value_ptr(plan.eye));
    const Vector3 sunColour = plan.hasSun ? plan.sun.colour : Vector3(0.0f);
    glUniform3fv(program.Uniform("uSunDirection"), 1, glm::value_ptr(plan.sun.direction));
    glUniform3fv(program.Uniform("uSunColour"), 1, glm::value_ptr(sunColour));
    const Vector3 ambientSky = ToLinear(settings.ambient.sky) * settings.ambient.intensity;
    const Vector3 ambientGround = ToLinear(settings.ambient.ground) * settings.ambient.intensity;
    glUniform3fv(program.Uniform("uAmbientSky"), 1, glm::value_ptr(ambientSky));
    glUniform3fv(program.Uniform("uAmbientGround"), 1, glm::value_ptr(ambientGround));
    glUniform1f(program.Uniform("uExposure"), settings.exposure);

    const auto lights = static_cast<GLsizei>(plan.pointLights.size());
    if (lights > 0) {
      Vector3 positions[kMaxPointLights], colours[kMaxPointLights];
      float ranges[kMaxPointLights];
      for (GLsizei i = 0; i < lights; ++i) {
        positions[i] = plan.pointLights[i].position;
        colours[i] = plan.pointLights[i].colour;
        ranges[i] = plan.pointLights[i].range;
      }
      glUniform3fv(program.Uniform("uPointPosition"), lights, &positions[0].x);
      glUniform3fv(program.Uniform("uPointColour"), lights, &colours[0].x);
      glUniform1fv(program.Uniform("uPointRange"), lights, ranges);
    }

    glUniformMatrix4fv(program.Uniform("uWorldToShadow"), 1, GL_FALSE,
                       glm::value_ptr(plan.shadow.worldToShadow));
    glUniform1f(program.Uniform("uShadowTexel"), plan.shadow.texelSize);
    // Shadows fade out over the last 15% of their distance.
    const float fadeSpan = std::max(0.15f * settings.shadowDistance, 1e-3f);
    glUniform2f(program.Uniform("uShadowFade"), 1.0f / fadeSpan,
                -(settings.shadowDistance - fadeSpan) / fadeSpan);
    const float mapTexel = plan.shadow.resolution > 0 ? 1.0f / plan.shadow.resolution : 0.0f;
    glUniform2f(program.Uniform("uShadowMapTexel"), mapTexel, mapTexel);
    glUniform1i(program.Uniform("uShadowMap"), kTextureUnitShadow);
    glUniform1i(program.Uniform("uTexture"), kTextureUnitAlbedo);

    const FogSettings& fog = settings.fog;
    const float span = std::max(fog.end - fog.start, 1e-3f);
    glUniform4f(program.Uniform("uFog"), fog.start, 1.0f / span, fog.enabled ? 1.0f : 0.0f, 0.0f);
    const Vector3 fogColour = ToLinear(fog.colour);
    glUniform3fv(program.Uniform("uFogColour"), 1, glm::value_ptr(fogColour));
  }

  // Every batch's placements of a view in one upload.
  void UploadInstances(const FramePlan& plan) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(plan.instances.size() * sizeof(Matrix4)),
                 plan.instances.data(), GL_STREAM_DRAW);
  }

  // The variant for a batch, in use and with this frame's uniforms set; null if it does not
  // build.
  GlProgram* UseSceneProgram(const FramePlan& plan, const FramePlan::Batch& batch) {
    const Material& material = *batch.material;
    const std::shared_ptr<const Texture>& texture = material.DrawnTexture();
    GlProgram* program = SceneProgram({.shadow = ShadowVariant(plan, batch),
                                       .pointLights = static_cast<int>(plan.pointLights.size()),
                                       .textured = texture != nullptr && !texture->pixels.empty(),
                                       .skinned = batch.boneCount > 0,
                                       .specular = material.lit && material.specular > 0.0f});
    if (program == nullptr) {
      return nullptr;
    }
    if (program != currentProgram) {
      program->Use();
      currentProgram = program;
      UniformsSet& setFor = uniformsSetForFrame[program];
      if (setFor.frame != frames || setFor.view != &plan) {
        SetFrameUniforms(*program, plan);
        setFor = {frames, &plan};
      }
    }
    return program;
  }

  void DrawSurfaces(const std::vector<FramePlan::Batch>& batches, const FramePlan& plan,
                    bool blended, RenderStats& stats) {
    if (batches.empty()) {
      return;
    }
    currentProgram = nullptr;  // the sky or a pass may have used another since
    if (plan.shadow.enabled) {
      glActiveTexture(GL_TEXTURE0 + kTextureUnitShadow);
      glBindTexture(GL_TEXTURE_2D, shadowMap.depthTexture());
    }
    if (blended) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    }
    glActiveTexture(GL_TEXTURE0 + kTextureUnitAlbedo);
    size_t drawn = 0;
    for (const FramePlan::Batch& batch : batches) {
      const Material& material = *batch.material;
      GlProgram* program = UseSceneProgram(plan, batch);
      if (program == nullptr) {
        break;
      }
      const Vector4 baseColour(ToLinear(Vector3(material.baseColour)), material.baseColour.w);
      const Vector3 emissive = ToLinear(material.emissive);
      glUniform4fv(program->Uniform("uBaseColour"), 1, glm::value_ptr(baseColour));
      glUniform3fv(program->Uniform("uEmissive"), 1, glm::value_ptr(emissive));
      glUniform1i(program->Uniform("uLit"), material.lit ? 1 : 0);
      const bool worldMapping =
          material.mapping == TextureMapping::World ||
          (material.mapping == TextureMapping::Automatic && batch.mesh->uvs.empty());
      glUniform1i(program->Uniform("uWorldMapping"), worldMapping ? 1 : 0);
      glUniform1f(program->Uniform("uTextureScale"), std::max(material.textureScale, 1e-3f));
      glUniform1i(program->Uniform("uDoubleSided"), material.doubleSided ? 1 : 0);
      if (material.lit && material.specular > 0.0f) {
        glUniform2f(program->Uniform("uSpecular"), material.specular,
                    std::max(material.shininess, 1.0f));
      }
      glBindTexture(GL_TEXTURE_2D, textures.Get(material.DrawnTexture()));
      if (material.doubleSided) {
        glDisable(GL_CULL_FACE);
      } else {
        glEnable(GL_CULL_FACE);
      }
      DrawInstanced(plan, batch, *program, stats);
      HandOverSlice(++drawn);
    }
    glEnable(GL_CULL_FACE);
    if (blended) {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
  }
};

GlRenderer::GlRenderer(World& world) : Renderer(world), impl_(std::make_unique<Impl>()) {}

GlRenderer::~GlRenderer() = default;

Result<GlRenderer*> GlRenderer::Install(World& world, int drawableWidth, int drawableHeight) {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (version == nullptr) {
    Log::Error("renderer: no current GL context");
    return Result<GlRenderer*>::Failure("no current GL context");
  }
  auto renderer = std::make_unique<GlRenderer>(world);
  if (Result<bool> built = renderer->impl_->Build(); !built) {
    Log::Error("renderer: {}", built.Error());
    return Result<GlRenderer*>::Failure(built.Error());
  }
  if (const Renderer* previous = world.services().Find<Renderer>()) {
    renderer->settings() = previous->settings();
  }
  renderer->SetScreenSize(drawableWidth, drawableHeight);
  Log::Info("renderer: {} on {}", version, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  GlRenderer* installed = renderer.get();
  world.services().Provide<Renderer>(std::unique_ptr<Renderer>(std::move(renderer)));
  return installed;
}

void GlRenderer::Draw(const FramePlan& plan, RenderStats& stats) {
  Impl& gl = *impl_;
  // One frame in flight, as a swap chain allows: before this frame's work goes in, the last
  // one must be done, so a fast CPU cannot queue frames without end.
  if (gl.lastFrameDone != nullptr) {
    glClientWaitSync(gl.lastFrameDone, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
    glDeleteSync(gl.lastFrameDone);
    gl.lastFrameDone = nullptr;
  }
  if (++gl.frames % kCacheSweepFrames == 0) {
    gl.meshes.DropExpired();
    gl.textures.DropExpired();
  }
  const bool offscreen = plan.targetWidth != screenWidth() || plan.targetHeight != screenHeight() ||
                         !gl.windowHasDepth;

  gl.UploadInstances(plan);

  // Meshes are wound clockwise seen from the front, and the projection keeps screen x right
  // and y up, so front faces are clockwise on screen too.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);

  // Drawn even with no casters in it, so that nothing reads an old frame's shadows.
  if (plan.hasCamera && plan.shadow.enabled) {
    gl.DrawShadowMap(plan, stats);
  }

  // The scene: the sky's dome, then the opaque batches nearest first, the sun where the sky
  // still shows, then blended surfaces and sprites far to near.
  if (offscreen) {
    gl.sceneTarget.Ensure(plan.targetWidth, plan.targetHeight);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, offscreen ? gl.sceneTarget.framebuffer() : 0);
  glViewport(0, 0, plan.targetWidth, plan.targetHeight);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (plan.hasCamera) {
    glViewport(static_cast<GLint>(plan.viewport.x), static_cast<GLint>(plan.viewport.y),
               static_cast<GLsizei>(plan.viewport.z), static_cast<GLsizei>(plan.viewport.w));
    gl.sky.DrawDome(plan, stats);
    gl.DrawSurfaces(plan.opaque, plan, false, stats);
    gl.sky.DrawSun(plan, stats);
    gl.DrawSurfaces(plan.transparent, plan, true, stats);
    gl.sprites.Draw(plan, stats);
  }

  // The user interface, then text over everything, at the window's resolution, over the
  // finished scene: their colours are shown as given, never tone-mapped.
  const GLuint sceneCopy = offscreen ? gl.sceneTarget.CopyToTexture() : 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screenWidth(), screenHeight());
  if (offscreen) {
    gl.upscale.Draw(sceneCopy);
  }
  if (const ScreenDrawList* quads = screenDrawList()) {
    gl.screenQuads.Draw(*quads, screenWidth(), screenHeight(), stats);
  }
  // Views over the user interface: each clears the depth of its own rectangle only.
  for (const FramePlan& view : plan.uiViews) {
    if (!view.hasCamera) {
      continue;
    }
    const auto x = static_cast<GLint>(view.viewport.x);
    const auto y = static_cast<GLint>(view.viewport.y);
    const auto width = static_cast<GLsizei>(view.viewport.z);
    const auto height = static_cast<GLsizei>(view.viewport.w);
    glViewport(x, y, width, height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    gl.UploadInstances(view);
    gl.DrawSurfaces(view.opaque, view, false, stats);
    gl.DrawSurfaces(view.transparent, view, true, stats);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glViewport(0, 0, screenWidth(), screenHeight());
  }
  gl.lines.clear();
  for (const OverlayText& text : overlayTexts()) {
    gl.lines.push_back({&text.text, text.topLeft, text.colour, text.scale});
  }
  gl.overlay.Draw(gl.lines, screenWidth(), screenHeight(), stats);
  glBindVertexArray(0);

  // Draws and triangles were counted as they were issued; the rest is the plan's.
  const RenderStats planned = plan.Cost();
  stats.visibleRenderers = planned.visibleRenderers;
  stats.pointLights = planned.pointLights;
  gl.lastFrameDone = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
}

void GlRenderer::Finish() {
  glFinish();
}

Result<bool> GlRenderer::SaveScreenshot(const std::filesystem::path& path) {
  Texture image;
  image.width = screenWidth();
  image.height = screenHeight();
  image.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
    Log::Warning("screenshot {}: reading the framebuffer failed (GL error {:#x})", path.string(),
                 error);
    return Result<bool>::Failure("reading the framebuffer failed");
  }
  // GL's rows run bottom to top, a PNG's top to bottom; the window's alpha means nothing.
  const size_t rowBytes = static_cast<size_t>(image.width) * 4;
  for (int row = 0; row < image.height / 2; ++row) {
    std::swap_ranges(
        image.pixels.begin() + static_cast<std::ptrdiff_t>(row * rowBytes),
        image.pixels.begin() + static_cast<std::ptrdiff_t>((row + 1) * rowBytes),
        image.pixels.begin() + static_cast<std::ptrdiff_t>((image.height - 1 - row) * rowBytes));
  }
  for (size_t alpha = 3; alpha < image.pixels.size(); alpha += 4) {
    image.pixels[alpha] = 255;
  }
  return SaveTexture(image, path);
}

}  // namespace engine
