/*
 * Builds a small turn about the chosen axis and adds it to the local rotation each frame.
 */
#include "game/mission/Rotate.h"

#include "engine/core/Node.h"
#include "engine/math/Rotation.h"

namespace game {

void Rotate::Update() {
  engine::Vector3 axisVector;
  switch (_axis) {
    case axis::x:
      axisVector = engine::kVectorRight;
      break;
    case axis::y:
      axisVector = engine::kVectorUp;
      break;
    case axis::z:
      axisVector = engine::kVectorForward;
      break;
    default:
      return;
  }
  engine::Transform& transform = node().transform();
  // Multiplying on the right turns about the already rotated axis; at speed 1 a full turn takes
  // 360 frames.
  transform.SetLocalRotation(transform.localRotation() * engine::AngleAxis(speed, axisVector));
}

}  // namespace game
