/*
 * Checks the text the debug overlay makes for a soldier and the path mesh it keeps for one on the
 * move, from the first step to the soldier's death.
 */
#include "NpcScenario.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/npc/AIDebugOverlay.h"

namespace npc_test {
namespace {

class DebugOverlayTest : public NpcScenario {
 protected:
  void SetUp() override {
    NpcScenario::SetUp();
    BuildStage("test-yard", {26.0f, 0.0f, -26.0f});
    overlay = &game::AIDebugOverlay::Install(world);
  }

  // A missing node, renderer or mesh counts as 0, the same as an empty path.
  size_t PathTriangles(const game::AI& ai) const {
    const engine::Node* path = overlay->PathNodeOf(ai);
    const auto* renderer = path != nullptr ? path->GetComponent<engine::MeshRenderer>() : nullptr;
    return renderer != nullptr && renderer->mesh ? renderer->mesh->TriangleCount() : 0;
  }

  game::AIDebugOverlay* overlay = nullptr;
};

TEST_F(DebugOverlayTest, ShowsTheModeTargetAndNewestReasonsOverTheHead) {
  game::AI& ai = Watcher({-10.0f, 0.0f, 20.0f}, 0.0f);
  StepSeconds(1.0);
  const std::vector<std::string> lines = game::AIDebugOverlay::LinesFor(ai);
  ASSERT_EQ(lines.size(), 3u);
  // First the mode and target, then the reasons with their ages, newest first.
  EXPECT_EQ(lines[0], "watch -> -");
  EXPECT_EQ(lines[1], "0.9s watch: told to stand watch");
  EXPECT_EQ(lines[2], "1.0s spawning: enabled");
  EXPECT_EQ(&game::AIDebugOverlay::Install(world), overlay) << "one per world";
}

TEST_F(DebugOverlayTest, DrawsThePathOnTheGroundWhileWalkingAndForgetsTheDead) {
  game::AI& ai = Watcher({-10.0f, 0.0f, 20.0f}, 0.0f);
  StepSeconds(1.0);
  EXPECT_EQ(PathTriangles(ai), 0u) << "standing: no path";
  ai.GoToPosition({-20.0f, 0.0f, 10.0f}, true);
  StepSeconds(1.0);
  EXPECT_GE(PathTriangles(ai), 2u);
  engine::Handle<engine::Node> path = overlay->PathNodeOf(ai);
  // With the body left in the world, the path node can only go because the overlay drops it; the
  // handle taken beforehand turns false once the node is destroyed.
  ai.GetComponent<kit::CharacterDamage>()->removeBody = false;
  Kill(ai);
  StepFrames(2);
  EXPECT_FALSE(path);
}

}  // namespace
}  // namespace npc_test
