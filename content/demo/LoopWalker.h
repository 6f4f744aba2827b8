#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "kit/UpdateOrder.h"

namespace content {

// Walks its node's navigation agent round a loop of points for ever, with the
// soldier's walk animation; a showcase for the demo yard, not game AI.
class LoopWalker : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdateAI; }

  std::vector<engine::Vector3> loop;  // metres, visited in order
  size_t next = 0;
  float arriveDistance = 0.6f;  // metres

 protected:
  void Start() override;
  void Update() override;

 private:
  void HeadForNext();
};

}  // namespace content
