/*
 * Checks how a world loads, stages and searches its scenes, and how nodes keep their place under
 * parents and among siblings. Two small scenes are registered under indexes 0 and 1 before each
 * test, and the staged tests add a third whose steps and build write to the journal. A test asks
 * for a load, advances the world with StepFrames, then looks at nodes, handles and journal lines.
 * LoadSceneNow takes effect within the call, while LoadScene and LoadSceneAsync need stepped
 * frames before the new scene stands.
 */
#include "support/WorldFixture.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

using engine::Handle;
using engine::Node;
using engine::World;
using testing_support::Recorder;
using testing_support::WorldTest;

// An empty component that gives searches by type something to find.
class Marker : public engine::Component {};

class SceneTest : public WorldTest {
 protected:
  // The builders run when a scene is loaded, not here, so a test that loads nothing starts without
  // any of these nodes.
  void SetUp() override {
    world.scenes().Register(0, "Splash", [this](World& w) {
      Node& keeper = w.CreateNode("Keeper");
      testing_support::AddAwake<Recorder>(keeper, journal, "keeper");
      // The keeper outlives its scene, which leaves Logo as the node that a later load takes away.
      w.KeepAcrossLoads(keeper);
      w.CreateNode("Logo").SetTag("Finish");
    });
    world.scenes().Register(1, "Main Menu", [](World& w) {
      // Play sits below Menu so that a test can keep the child and look for its parent afterwards.
      Node& menu = w.CreateNode("Menu");
      testing_support::AddAwake<Marker>(w.CreateNode("Play", &menu));
    });
  }
};

TEST_F(SceneTest, LoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsSurvivors) {
  ASSERT_TRUE(world.LoadSceneNow(0));
  // A handle turns false once its node is gone, so it can still be asked after the load, when a
  // plain reference to Logo would dangle.
  Handle<Node> logo(world.FindNode("Logo"));
  Handle<Node> keeper(world.FindNode("Keeper"));
  ASSERT_TRUE(logo);
  // Lets the level time run up to half a second, so that the 0 read after the load shows a reset.
  StepFrames(30);

  ASSERT_TRUE(world.LoadScene("Main Menu"));
  EXPECT_TRUE(logo) << "the old scene stays until the frame ends";
  // The swap comes at the end of this step, after the clock has advanced, which is why the level
  // time reads exactly 0 and not 1/60.
  StepFrames(1);
  EXPECT_FALSE(logo);
  EXPECT_TRUE(keeper);
  EXPECT_EQ(world.activeScene()->index, 1);
  EXPECT_NE(world.FindComponent<Marker>(), nullptr);
  EXPECT_EQ(world.clock().timeSinceLevelLoad(), 0.0);
  EXPECT_THAT(journal, testing::Not(testing::Contains("keeper.OnDestroy")));
  StepFrames(1);
  EXPECT_THAT(journal, testing::Contains("keeper.Update"));
}

TEST_F(SceneTest, UnknownSceneIsRefusedWithALogLine) {
  // Has to exist before the refused loads, so that the lines they log can be searched.
  engine::LogCapture log;
  EXPECT_FALSE(world.LoadScene("Gameplay 9"));
  EXPECT_FALSE(world.LoadScene(7));
  EXPECT_TRUE(log.Contains("scene \"Gameplay 9\" is not registered"));
  EXPECT_TRUE(log.Contains("scene 7 is not registered"));
}

TEST_F(SceneTest, FindsByNameTagAndTypeAmongActiveNodesOnly) {
  world.LoadSceneNow(0);
  // Hidden gets the same tag as Logo and the only Marker, so each search below would give a
  // different answer if inactive nodes were not skipped.
  Node& hidden = world.CreateNode("Hidden");
  testing_support::AddAwake<Marker>(hidden);
  hidden.SetTag("Finish");
  hidden.SetActive(false);

  EXPECT_EQ(world.FindNode("Keeper")->name(), "Keeper") << "survivors are searched too";
  EXPECT_EQ(world.FindWithTag("Finish")->name(), "Logo");
  EXPECT_EQ(world.FindNodesWithTag("Finish").size(), 1u);
  EXPECT_EQ(world.FindNode("Hidden"), nullptr);
  EXPECT_EQ(world.FindComponent<Marker>(), nullptr);
  EXPECT_EQ(world.FindComponent<Marker>(/*includeInactive=*/true), hidden.GetComponent<Marker>());
}

// Searched every frame, the answers still follow components joining, leaving and switching.
TEST_F(SceneTest, FindingComponentsByTypeFollowsEveryChangeBetweenSearches) {
  // A search for Marker has to return this derived type too, while a search for Special must leave
  // a plain Marker out.
  class Special : public Marker {};
  Node& first = world.CreateNode("First");
  Marker& plain = testing_support::AddAwake<Marker>(first);
  EXPECT_EQ(world.FindComponents<Marker>(), std::vector<Marker*>{&plain});
  // Searching before any Special exists matters: an empty answer remembered from here would show
  // up as wrong once one is added.
  EXPECT_TRUE(world.FindComponents<Special>().empty());

  Node& second = world.CreateNode("Second");
  Special& special = testing_support::AddAwake<Special>(second);
  // Vectors compare in order, so this also fixes that components come back in the order they were
  // added.
  EXPECT_EQ(world.FindComponents<Marker>(), (std::vector<Marker*>{&plain, &special}));
  EXPECT_EQ(world.FindComponents<Special>(), std::vector<Special*>{&special});

  EXPECT_EQ(world.FindComponent<Marker>(), &plain) << "the first of them";

  // With the first node inactive, special becomes the first answer, and plain comes back only when
  // inactive nodes are included.
  first.SetActive(false);
  EXPECT_EQ(world.FindComponents<Marker>(), std::vector<Marker*>{&special});
  EXPECT_EQ(world.FindComponents<Marker>(/*includeInactive=*/true).size(), 2u);
  EXPECT_EQ(world.FindComponent<Marker>(), &special);
  EXPECT_EQ(world.FindComponent<Marker>(/*includeInactive=*/true), &plain);

  // The destruction is checked after a stepped frame; from then on second and special must not be
  // used.
  world.Destroy(second);
  StepFrames(1);
  EXPECT_TRUE(world.FindComponents<Special>().empty());
  EXPECT_EQ(world.FindComponent<Special>(), nullptr);
  EXPECT_EQ(world.FindComponents<Marker>(/*includeInactive=*/true), std::vector<Marker*>{&plain});
  // No component is added or removed here, so the switch alone has to bring plain back into the
  // answers.
  first.SetActive(true);
  EXPECT_EQ(world.FindComponent<Marker>(), &plain);
}

TEST_F(SceneTest, KeepingAChildKeepsItsWholeTree) {
  world.LoadSceneNow(1);
  Node& play = *world.FindNode("Play");
  // Keeping a child keeps the tree up to its root, so Menu stays as well. The reference play is
  // usable after the second load only because of this.
  world.KeepAcrossLoads(play);
  world.LoadSceneNow(0);
  EXPECT_NE(world.FindNode("Menu"), nullptr);
  EXPECT_TRUE(world.SurvivesLoads(play));
}

TEST_F(SceneTest, ChildrenKeepTheirWorldPlacementWhenReparented) {
  Node& parent = world.CreateNode("parent");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  Node& child = world.CreateNode("child");
  // The child stands 5 along world Z from the parent. The parent's local +X points to world -Z, so
  // that offset reads as -5 on local X.
  child.transform().SetPosition({10, 0, 5});
  // With one argument, SetParent keeps the world placement and works out new local values from it.
  child.SetParent(&parent);
  EXPECT_NEAR(child.transform().localPosition().x, -5.0f, 1e-5f)
      << "a yaw of 90 degrees turns local +X to world -Z";
  EXPECT_NEAR(glm::distance(child.transform().position(), engine::Vector3(10, 0, 5)), 0.0f, 1e-5f);
  EXPECT_EQ(parent.FindChild("child"), &child);
  EXPECT_TRUE(child.IsChildOf(parent));
}

TEST_F(SceneTest, SiblingOrderCanBeChanged) {
  Node& parent = world.CreateNode("parent");
  for (const char* name : {"a", "b", "c"}) {
    world.CreateNode(name, &parent);
  }
  // Starting from a, b, c, this gives c, a, b; moving a to the end then gives c, b, a, with b at
  // index 1.
  parent.FindChild("c")->SetAsFirstSibling();
  parent.FindChild("a")->SetAsLastSibling();
  std::vector<std::string> order;
  for (size_t i = 0; i < parent.ChildCount(); ++i) {
    order.push_back(parent.Child(i).name());
  }
  EXPECT_THAT(order, testing::ElementsAre("c", "b", "a"));
  EXPECT_EQ(parent.FindChild("b")->SiblingIndex(), 1u);
}

// A scene prepared in three steps of weights 1, 2 and 1, its build weighing 4.
class StagedSceneTest : public SceneTest {
 protected:
  void SetUp() override {
    // The base scenes come first because scene 1 is loaded at the end of this method.
    SceneTest::SetUp();
    world.scenes().Register(
        2, "Level",
        [this](World& w) {
          journal.push_back("build");
          w.CreateNode("Level");
        },
        [this] {
          std::vector<engine::SceneLoadStep> steps;
          for (int step = 1; step <= 3; ++step) {
            // Each step pairs a weight with its job. The job captures the step number by value,
            // since it runs frames after this loop has ended.
            steps.push_back({step == 2 ? 2.0f : 1.0f,
                             [this, step] { journal.push_back("step " + std::to_string(step)); }});
          }
          return steps;
        },
        4.0f);
    // Menu serves as the old scene. Its builder writes nothing to the journal, so the tests start
    // with an empty one.
    ASSERT_TRUE(world.LoadSceneNow(1));
  }
};

TEST_F(StagedSceneTest, RunsOneStepAFrameWhileTheOldSceneRunsThenBuildsInItsPlace) {
  const auto load = world.LoadSceneAsync("Level");
  ASSERT_NE(load, nullptr);
  EXPECT_EQ(load->progress(), 0.0f);
  EXPECT_TRUE(journal.empty()) << "nothing runs before the frame ends";

  // The weights add up to 1 + 2 + 1 + 4 = 8, so the steps bring progress to 1/8, 3/8 and 4/8. The
  // build accounts for the remaining half.
  const std::vector<float> expected = {0.125f, 0.375f, 0.5f};
  for (float progress : expected) {
    StepFrames(1);
    EXPECT_FLOAT_EQ(load->progress(), progress);
    EXPECT_FALSE(load->isDone());
    EXPECT_NE(world.FindNode("Menu"), nullptr) << "the old scene stands until the build";
  }
  // The fourth frame belongs to the build, which replaces Menu and completes the load.
  StepFrames(1);
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(world.FindNode("Menu"), nullptr);
  EXPECT_NE(world.FindNode("Level"), nullptr);
  EXPECT_EQ(journal, (std::vector<std::string>{"step 1", "step 2", "step 3", "build"}));
}

TEST_F(StagedSceneTest, ASceneWithoutStepsBuildsAtTheEndOfTheFrame) {
  // Scene 0 was registered without steps, so a single frame is enough.
  const auto load = world.LoadSceneAsync(0);
  StepFrames(1);
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(world.activeScene()->index, 0);
}

TEST_F(StagedSceneTest, ALaterLoadReplacesAPendingStagedOne) {
  engine::LogCapture log;
  const auto load = world.LoadSceneAsync("Level");
  StepFrames(1);
  // The staged load has run only its first step here. It is marked as replaced at once, before the
  // new scene is built.
  ASSERT_TRUE(world.LoadScene(0));
  EXPECT_TRUE(load->wasReplaced());
  // Two steps and the build were left, so five frames would have finished the staged load had it
  // gone on.
  StepFrames(5);
  EXPECT_EQ(world.activeScene()->index, 0);
  EXPECT_FALSE(load->isDone());
  // The keeper in scene 0 writes its own lines to the journal, so these checks look for single
  // lines and do not compare the whole.
  EXPECT_THAT(journal, testing::Not(testing::Contains("step 2")));
  EXPECT_THAT(journal, testing::Not(testing::Contains("build")));

  // An unknown name gives no load object at all, so a caller has to check for null before asking
  // for progress.
  EXPECT_EQ(world.LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_TRUE(log.Contains("scene \"Nowhere\" is not registered"));
}

}  // namespace
