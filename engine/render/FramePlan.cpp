#include "engine/render/FramePlan.h"

#include "engine/core/World.h"

namespace engine {

RenderStats FramePlan::Cost() const {
  return RenderStats{};
}

FramePlan PlanFrame(World& /*world*/, const RenderSettings& /*settings*/, int targetWidth,
                    int targetHeight) {
  FramePlan plan;
  plan.targetWidth = targetWidth;
  plan.targetHeight = targetHeight;
  return plan;
}

}  // namespace engine
