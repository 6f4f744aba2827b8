/*
 * Turns the time spent moving into a position on a straight rail.
 */
#include "content/range/TargetRail.h"

#include <cmath>
#include <numbers>

#include "content/range/PracticeTarget.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"

namespace content {

float TargetRail::Progress() const {
  const float length = engine::Distance(from, to);
  if (length <= 0.0f || speed <= 0.0f) {
    return 0.0f;
  }
  // A cosine from end to end: full speed mid-rail, none at the ends.
  const float runTime = length / speed;
  // A 10 m rail at 2.5 m/s takes 4 s a run: 0 s gives 0, 2 s gives 0.5, 4 s gives 1 and 8 s is
  // back at 0.
  return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * runSeconds_ / runTime);
}

void TargetRail::Start() {
  Place();
}

void TargetRail::Update() {
  // The run time stops as well, so the slide resumes from the same spot without a jump.
  if (target && target->IsDown()) {
    return;
  }
  runSeconds_ += static_cast<float>(world().clock().deltaTime());
  Place();
}

void TargetRail::Place() {
  node().transform().SetPosition(engine::Lerp(from, to, Progress()));
}

}  // namespace content
