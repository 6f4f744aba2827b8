#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/core/World.h"
#include "engine/math/Vector.h"
#include "engine/render/RenderSettings.h"

namespace engine {

struct FramePlan;
class ScreenDrawList;

// Draws a world's main camera view once a frame, in the render step. One per world, found
// with Renderer::Of; the app installs a GlRenderer when it has a GL context, and headless runs
// get a NullRenderer that draws nothing and plans a frame only when its stats are asked for,
// the same way a real frame is planned, so they are what that frame would cost.
class Renderer {
 public:
  explicit Renderer(World& world);
  virtual ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The world's renderer; a NullRenderer is installed if none was provided.
  static Renderer& Of(World& world);

  World& world() const { return world_; }
  RenderSettings& settings() { return settings_; }
  const RenderSettings& settings() const { return settings_; }
  // The last frame's costs. A renderer that plans on demand plans the world as it stands
  // when they are first asked for after a frame.
  const RenderStats& stats() const;

  // The drawable's size in pixels (the window's, on a phone the screen's). The app sets it
  // at start and on every resize; cameras project onto it.
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  void SetScreenSize(int width, int height);

  // A line of text for the next frame only, drawn over everything with the built-in pixel
  // font: position in pixels from the top-left corner, scale in whole pixels per font pixel.
  void DrawOverlayText(std::string text, Vector2 topLeft, Vector4 colour = Vector4(1.0f),
                       int scale = 2);

  // Screen-space quads drawn after the 3D scene and before the overlay text (the user
  // interface's); the list must outlive its use here, or be taken back with nullptr.
  void SetScreenDrawList(const ScreenDrawList* list) { screenDrawList_ = list; }
  const ScreenDrawList* screenDrawList() const { return screenDrawList_; }

  // Plans and draws one frame; the render step calls it, tests may too.
  void RenderFrame();

  // False for a renderer that draws nothing, so what only pictures need can wait.
  virtual bool DrawsPictures() const { return true; }

  // Writes what the last frame drew to a PNG file. Call it after the frame and before the
  // window swaps its buffers.
  virtual Result<bool> SaveScreenshot(const std::filesystem::path& path) = 0;

 protected:
  struct OverlayText {
    std::string text;
    Vector2 topLeft;
    Vector4 colour;
    int scale;
  };

  // Draws a planned frame and fills in its stats.
  virtual void Draw(const FramePlan& plan, RenderStats& stats) = 0;
  // Renderers that draw nothing leave the planning until someone looks at the stats.
  virtual bool PlansOnDemand() const { return false; }
  // A frame that is not planned now: its overlay text is gone by the time it would be.
  virtual void SkipDraw() {}
  const std::vector<OverlayText>& overlayTexts() const { return overlayTexts_; }
  // Glyphs (characters other than spaces) in this frame's overlay texts.
  int OverlayGlyphCount() const;

 private:
  World& world_;
  PhaseHookId hook_ = 0;
  RenderSettings settings_;
  void PlanAndDraw();

  mutable RenderStats stats_;
  mutable bool statsPending_ = false;  // a frame went by unplanned
  int screenWidth_ = 1280;
  int screenHeight_ = 720;
  std::vector<OverlayText> overlayTexts_;
  const ScreenDrawList* screenDrawList_ = nullptr;
  std::unique_ptr<FramePlan> plan_;  // kept to reuse its storage
};

// Headless: draws nothing, counts the frames, and plans the last one when its stats are asked
// for; a run that never asks does no rendering work, and plays the same.
class NullRenderer : public Renderer {
 public:
  using Renderer::Renderer;
  Result<bool> SaveScreenshot(const std::filesystem::path& path) override;
  bool DrawsPictures() const override { return false; }
  int framesRendered() const { return framesRendered_; }

 protected:
  void Draw(const FramePlan& plan, RenderStats& stats) override;
  bool PlansOnDemand() const override { return true; }
  void SkipDraw() override;

 private:
  int framesRendered_ = 0;
  int lastFrameGlyphs_ = 0;  // the overlay text's, kept for stats planned after the frame
};

}  // namespace engine
