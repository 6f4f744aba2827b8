#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/math/Vector.h"
#include "kit/UpdateOrder.h"

namespace engine {
class World;
}

namespace game {

class AI;

// What each NPC is thinking, drawn into the view: over its head its mode, its target and
// its last few reasons for switching mode; on the ground the path it walks, and a line from
// its eyes to where it aims (green while it sees its target, red while not). For the
// --debug-ai command-line flag; it lasts across scene loads, so it shows in every level.
class AIDebugOverlay : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdateHud; }

  static constexpr int kReasonsShown = 3;
  static constexpr float kRedrawSeconds = 0.25f;  // unscaled: paths are re-planned this often
  static constexpr float kHeadroom = 0.6f;        // metres above the eyes the text starts

  // Makes the world's overlay, once.
  static AIDebugOverlay& Install(engine::World& world);

  // The lines over one NPC's head: "mode -> target", then its newest reasons with their age.
  static std::vector<std::string> LinesFor(const AI& ai);
  // The node drawing one NPC's path and aim line; none before its first redraw.
  engine::Node* PathNodeOf(const AI& ai) const;

 protected:
  void LateUpdate() override;

 private:
  struct Drawn {
    engine::Handle<AI> ai;
    engine::Handle<engine::Node> path;
  };

  void DrawText(const AI& ai);
  void RedrawPath(Drawn& drawn);
  Drawn& DrawnFor(AI& ai);
  void ForgetGone();

  std::vector<Drawn> drawn_;
  double redrawAt_ = 0.0;  // unscaled seconds
};

}  // namespace game
