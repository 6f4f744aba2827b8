#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"
#include "kit/UpdateOrder.h"

namespace kit {

// What a rifle scope shows, as widgets on the canvas of the node it is put on: a round lens as
// tall as the screen with black beyond it, its rim darkening into the tube, and a fine reticle
// (thin cross lines with stadia ticks, thick outer posts, a centre dot). The lens is painted
// once into the shared UI atlas; the reticle's lines are plain quads whose widths are whole
// pixels, so the picture stays sharp at any screen size.
class ScopePicture : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdateHud; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  // A mark of the reticle: a line along one of the lens's axes, its rectangle stretched
  // between two anchors, or the dot, fixed at one.
  struct Mark {
    engine::Handle<engine::RectTransform> rect;
    float width = 1.0f;  // canvas units on a lens 720 units across, before rounding to pixels
  };

  void BuildReticle(engine::Node& lens);
  void BuildMask(engine::Node& lens);
  void AddLine(engine::Node& lens, engine::Vector2 from, engine::Vector2 to, float width);
  // Sizes the lens and the black beyond it for the screen, and rounds line widths to pixels.
  void Fit();
  void FitBars(float reach);  // canvas units past the lens's square
  void RoundMarks(float unitsPerDesignUnit, float pixelsPerUnit);

  engine::Handle<engine::RectTransform> lens_;
  std::vector<engine::Handle<engine::RectTransform>> bars_;  // left, right, bottom, top
  std::vector<Mark> marks_;
  engine::Vector2 fittedScreen_{-1.0f};  // the screen size (pixels) the picture was laid out for
};

}  // namespace kit
