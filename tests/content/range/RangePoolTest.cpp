#include "content/player/TouchInputBridge.h"
#include "content/range/RangeFixture.h"
#include "engine/core/Node.h"
#include "engine/math/MathExpect.h"
#include "engine/nav/NavMesh.h"
#include "kit/camera/MouseLook.h"
#include "kit/player/FPSWalker.h"
#include "kit/player/UnderwaterView.h"

namespace testing_support {
namespace {

// The pool behind the shooting line, to the player's right: 9 m along x from x = 5, 4 m wide,
// its surface 0.25 m below the ground, a ramp down into it at its near end.
constexpr engine::Vector3 kDeepEnd{11.5f, -3.0f, -17.0f};

TEST_F(RangeTest, ThePlayerWalksDownTheRampIntoThePoolSwimsAndDives) {
  engine::Node& player = *world.FindNode("Player");
  auto& walker = *player.GetComponent<kit::FPSWalker>();
  auto& look = *world.FindComponent<kit::MouseLook>();
  const auto& view = *world.FindComponent<kit::UnderwaterView>();
  kit::VirtualControls& controls = world.FindComponent<kit::InputControl>()->virtualControls;
  // Driven here rather than by fingers on the on-screen controls.
  world.FindComponent<content::TouchInputBridge>()->SetEnabled(false);

  // Along the back of the range, then down the ramp into the deep end.
  look.rotationX = 90.0f;
  controls.move = {0.0f, 1.0f};
  StepFrames(150);
  ASSERT_TRUE(walker.swimming) << "feet at " << engine::Describe(player.transform().position());
  EXPECT_FALSE(view.underwater());

  look.rotationY = -60.0f;
  StepFrames(40);
  EXPECT_TRUE(view.underwater());
  EXPECT_LT(player.transform().position().y, -2.0f);
}

TEST_F(RangeTest, AgentsKeepOutOfThePool) {
  const engine::NavMesh& navMesh = engine::NavMesh::Of(world);
  ASSERT_TRUE(navMesh.HasData());
  EXPECT_FALSE(navMesh.SamplePosition(kDeepEnd, 1.5f, engine::kAllAreas).has_value());
  EXPECT_TRUE(navMesh.SamplePosition({0.0f, 0.0f, -16.0f}, 0.3f, engine::kAllAreas).has_value())
      << "the ground behind the line";
}

}  // namespace
}  // namespace testing_support
