#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class Text;
class World;

// The frame time and rate in the top-left corner, over everything (the --fps readout):
// outlined TrueType, so it reads over any scene, never smaller than at the reference resolution,
// and smoothed over about half a second so the digits can be read. Its canvas is kept across
// scene loads.
class FrameTimeReadout : public Component {
 public:
  static constexpr int kSortingOrder = 1000;  // above every screen's canvases

  // Builds the readout on a canvas of its own; one per world is enough.
  static FrameTimeReadout& Show(World& world);

  // Seconds of unscaled time per frame, smoothed.
  double smoothedFrameSeconds() const { return smoothedSeconds_; }

 protected:
  void LateUpdate() override;

 private:
  Handle<Text> text_;
  double smoothedSeconds_ = 0.0;
};

}  // namespace engine
