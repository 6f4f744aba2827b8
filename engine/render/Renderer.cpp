/*
 * Runs a world's frame: a hook on the render phase calls RenderFrame, which either plans and draws
 * at once or, for a renderer that plans on demand, only notes that stats are owed. The first
 * stats() call after that does the planning. Both routes go through PlanAndDraw, and queued
 * overlay text lasts until RenderFrame ends.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/FramePlan.h"

namespace engine {

Renderer::Renderer(World& world)
    : world_(world),
      hook_(world.AddPhaseHook(FramePhase::Render, [this] { RenderFrame(); })),
      plan_(std::make_unique<FramePlan>()) {}

Renderer::~Renderer() {
  // The hook's lambda holds this, so it must not outlive the renderer.
  world_.RemovePhaseHook(hook_);
}

Renderer& Renderer::Of(World& world) {
  if (Renderer* renderer = world.services().Find<Renderer>()) {
    return *renderer;
  }
  return world.services().Provide<Renderer>(std::make_unique<NullRenderer>(world));
}

void Renderer::SetScreenSize(int width, int height) {
  screenWidth_ = std::max(1, width);
  screenHeight_ = std::max(1, height);
}

void Renderer::DrawOverlayText(std::string text, Vector2 topLeft, Vector4 colour, int scale) {
  overlayTexts_.push_back(OverlayText{std::move(text), topLeft, colour, std::max(1, scale)});
}

const RenderStats& Renderer::stats() const {
  if (statsPending_) {
    statsPending_ = false;
    // Planning reads the world and fills only the renderer's own plan and stats.
    auto& self = const_cast<Renderer&>(*this);
    self.PlanAndDraw();
  }
  return stats_;
}

void Renderer::RenderFrame() {
  if (PlansOnDemand()) {
    // Has to come before the clear below: NullRenderer counts the queued glyphs here.
    SkipDraw();
    statsPending_ = true;
  } else {
    PlanAndDraw();
  }
  overlayTexts_.clear();
}

void Renderer::PlanAndDraw() {
  const float scale = std::clamp(settings_.renderScale, 0.1f, 1.0f);
  // At scale 0.5 a 1280 by 720 screen is planned at 640 by 360; the minimum of 1 stops a tiny
  // screen rounding to zero.
  const int width = std::max(1, static_cast<int>(std::lround(screenWidth_ * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(screenHeight_ * scale)));
  PlanFrame(world_, settings_, width, height, *plan_, screenWidth_, screenHeight_);
  RenderStats stats;
  Draw(*plan_, stats);
  stats_ = stats;
}

int Renderer::OverlayGlyphCount() const {
  int glyphs = 0;
  for (const OverlayText& line : overlayTexts_) {
    glyphs += static_cast<int>(
        std::count_if(line.text.begin(), line.text.end(), [](char c) { return c != ' '; }));
  }
  return glyphs;
}

Result<bool> NullRenderer::SaveScreenshot(const std::filesystem::path& path) {
  Log::Warning("screenshot {}: the headless renderer draws no image", path.string());
  return Result<bool>::Failure("the headless renderer draws no image");
}

void NullRenderer::SkipDraw() {
  lastFrameGlyphs_ = OverlayGlyphCount();
  ++framesRendered_;
}

void NullRenderer::Draw(const FramePlan& plan, RenderStats& stats) {
  stats = plan.Cost();
  // Relies on the count SkipDraw saved, as the queue may already hold the next frame's text. Five
  // glyphs add one draw call and 20 triangles.
  if (lastFrameGlyphs_ > 0) {
    ++stats.drawCalls;
    stats.triangles += 4 * lastFrameGlyphs_;  // each glyph and its drop shadow
  }
}

}  // namespace engine
