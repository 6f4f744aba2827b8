#include "engine/ui/FrameTimeReadout.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr float kFontSize = 15.0f;  // canvas units
constexpr Vector4 kColour{1.0f, 1.0f, 0.4f, 1.0f};
constexpr TextEffect kOutline{TextEffect::Kind::Outline, {0.0f, 0.0f, 0.0f, 0.9f}, 1.5f};
// Each frame moves the smoothed time this share of the way to its own.
constexpr double kSmoothing = 0.05;

}  // namespace

FrameTimeReadout& FrameTimeReadout::Show(World& world) {
  World::BuildScope scope(world);
  Node& canvasNode = world.CreateNode("FrameTimeCanvas");
  world.KeepAcrossLoads(canvasNode);
  canvasNode.AddComponent<Canvas>().sortingOrder = kSortingOrder;
  canvasNode.AddComponent<CanvasGroup>().blocksRaycasts = false;
  auto& readout = canvasNode.AddComponent<FrameTimeReadout>();

  // Along the top edge, above the corner plates screens put there.
  Node& line = world.CreateNode("txt_FrameTime", &canvasNode);
  auto& rect = line.AddComponent<RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 1.0f};
  rect.anchoredPosition = {16.0f, 0.0f};
  rect.sizeDelta = {400.0f, kFontSize + 2.0f};
  auto& text = line.AddComponent<Text>();
  text.fontSize = kFontSize;
  text.bold = true;
  text.color = kColour;
  text.effect = kOutline;
  text.wrap = false;
  text.raycastTarget = false;
  text.alignment = Alignment::MiddleLeft;
  readout.text_ = text;
  return readout;
}

void FrameTimeReadout::LateUpdate() {
  // Never smaller than at the reference resolution: on a small window the readout keeps its
  // size in pixels rather than shrinking with the screens under it.
  if (auto* canvas = node().GetComponent<Canvas>()) {
    const Renderer& renderer = Renderer::Of(world());
    const Vector2 screen{static_cast<float>(renderer.screenWidth()),
                         static_cast<float>(renderer.screenHeight())};
    canvas->referenceResolution =
        glm::max(glm::min(Canvas::kReferenceResolution, screen), Vector2(1.0f));
  }
  const double step = world().clock().unscaledDeltaTime();
  smoothedSeconds_ =
      smoothedSeconds_ <= 0.0 ? step : smoothedSeconds_ + (step - smoothedSeconds_) * kSmoothing;
  if (Text* text = text_.Get()) {
    const double fps = smoothedSeconds_ > 0.0 ? 1.0 / smoothedSeconds_ : 0.0;
    text->text = fmt::format("{:.1f} MS  {:.0f} FPS", smoothedSeconds_ * 1000.0, fps);
  }
}

}  // namespace engine
