#include "support/WorldFixture.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Prefab.h"

namespace {

using engine::Component;
using engine::Handle;
using engine::Node;
using testing::ElementsAre;
using testing_support::Recorder;
using testing_support::WorldTest;

using LifecycleTest = WorldTest;

TEST_F(LifecycleTest, HooksRunInOrderOverAComponentsLife) {
  Node& node = world.CreateNode("n");
  node.AddComponent<Recorder>(journal, "");
  EXPECT_THAT(journal, ElementsAre("Awake", "OnEnable"));
  StepFrames(2);
  world.Destroy(node);
  EXPECT_EQ(journal.size(), 7u) << "destruction waits for the end of the frame";
  StepFrames(1);
  EXPECT_THAT(journal, ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate", "Update",
                                   "LateUpdate", "Update", "LateUpdate", "OnDisable", "OnDestroy"));
}

TEST_F(LifecycleTest, InactiveNodeGetsNoHooksUntilActivated) {
  Node& node = world.CreateNode("n");
  node.SetActive(false);
  auto& recorder = node.AddComponent<Recorder>(journal, "");
  StepFrames(3);
  EXPECT_TRUE(journal.empty());

  node.SetActive(true);
  StepFrames(1);
  node.SetActive(false);
  StepFrames(2);
  EXPECT_THAT(journal,
              ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable"));
  EXPECT_EQ(recorder.updates, 1);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheWholeSubtreeOnce) {
  Node& parent = world.CreateNode("parent");
  Node& child = world.CreateNode("child", &parent);
  child.AddComponent<Recorder>(journal, "child");
  journal.clear();

  parent.SetActive(false);
  child.SetActive(false);  // already inactive in the hierarchy: no second OnDisable
  parent.SetActive(true);
  EXPECT_THAT(journal, ElementsAre("child.OnDisable"));
  EXPECT_FALSE(child.activeInHierarchy());
  child.SetActive(true);
  EXPECT_THAT(journal, ElementsAre("child.OnDisable", "child.OnEnable"));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveNodeDisables) {
  Node& hidden = world.CreateNode("hidden");
  hidden.SetActive(false);
  Node& node = world.CreateNode("n");
  node.AddComponent<Recorder>(journal, "");
  node.SetParent(&hidden);
  EXPECT_THAT(journal, ElementsAre("Awake", "OnEnable", "OnDisable"));
  EXPECT_FALSE(node.activeInHierarchy());
}

TEST_F(LifecycleTest, DisabledComponentIsAwakeButNotStartedOrUpdated) {
  Node& node = world.CreateNode("n");
  auto& recorder = node.AddComponent<Recorder>(journal, "");
  recorder.SetEnabled(false);
  StepFrames(2);
  EXPECT_THAT(journal, ElementsAre("Awake", "OnEnable", "OnDisable"));
  recorder.SetEnabled(true);
  StepFrames(1);
  EXPECT_THAT(journal, ElementsAre("Awake", "OnEnable", "OnDisable", "OnEnable", "Start", "Update",
                                   "LateUpdate"));
}

// A component whose Awake reads a field its builder sets after AddComponent.
class NeedsSetup : public Component {
 public:
  int speed = 0;
  int speedSeenInAwake = -1;

 protected:
  void Awake() override { speedSeenInAwake = speed; }
};

TEST_F(LifecycleTest, BuildersFillFieldsBeforeAwake) {
  const engine::Prefab prefab("Soldier", [](Node& root) {
    root.AddComponent<NeedsSetup>().speed = 7;
    Node& head = root.world().CreateNode("Head", &root);
    head.AddComponent<NeedsSetup>().speed = 3;
  });
  Node& copy = engine::Instantiate(prefab, {1, 2, 3}, engine::kQuaternionIdentity);
  EXPECT_EQ(copy.name(), "Soldier");
  EXPECT_EQ(copy.transform().position(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(copy.GetComponent<NeedsSetup>()->speedSeenInAwake, 7);
  EXPECT_EQ(copy.FindChild("Head")->GetComponent<NeedsSetup>()->speedSeenInAwake, 3);
}

TEST_F(LifecycleTest, InstantiateWakesAtOnceAndStartsBeforeTheNextUpdate) {
  const engine::Prefab prefab("Thing",
                              [this](Node& root) { root.AddComponent<Recorder>(journal, ""); });
  engine::Instantiate(prefab, {}, engine::kQuaternionIdentity);
  EXPECT_THAT(journal, ElementsAre("Awake", "OnEnable"));
  StepFrames(1);
  EXPECT_THAT(journal, ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate"));
}

// Adds a recorder to its node during its own Update.
class Spawner : public Component {
 public:
  explicit Spawner(std::vector<std::string>& journal) : journal_(journal) {}

 protected:
  void Update() override {
    if (!spawned_) {
      spawned_ = true;
      node().AddComponent<Recorder>(journal_, "late");
    }
  }

 private:
  std::vector<std::string>& journal_;
  bool spawned_ = false;
};

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  world.CreateNode("n").AddComponent<Spawner>(journal);
  StepFrames(1);
  EXPECT_THAT(journal, ElementsAre("late.Awake", "late.OnEnable"));
  StepFrames(1);
  EXPECT_THAT(journal, ElementsAre("late.Awake", "late.OnEnable", "late.Start", "late.Update",
                                   "late.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyedTargetsReadEmpty) {
  Node& parent = world.CreateNode("parent");
  Node& child = world.CreateNode("child", &parent);
  auto& recorder = child.AddComponent<Recorder>(journal, "");
  Handle<Node> parentHandle(parent);
  Handle<Node> childHandle(child);
  Handle<Recorder> componentHandle(recorder);
  Handle<Component> baseHandle = componentHandle;

  world.Destroy(parent);
  EXPECT_TRUE(childHandle) << "still there until the end of the frame";
  StepFrames(1);
  EXPECT_FALSE(parentHandle);
  EXPECT_FALSE(childHandle);
  EXPECT_FALSE(componentHandle);
  EXPECT_EQ(baseHandle.Get(), nullptr);
  EXPECT_EQ(world.FindNode("child"), nullptr);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsItsNode) {
  Node& node = world.CreateNode("n");
  auto& doomed = node.AddComponent<Recorder>(journal, "a");
  node.AddComponent<Recorder>(journal, "b");
  world.Destroy(doomed);
  StepFrames(1);
  EXPECT_EQ(node.components().size(), 1u);
  EXPECT_THAT(journal, testing::Contains("a.OnDestroy"));
  EXPECT_THAT(journal, testing::Not(testing::Contains("b.OnDestroy")));
}

TEST_F(LifecycleTest, QuitTellsEveryComponentOnce) {
  world.CreateNode("a").AddComponent<Recorder>(journal, "a");
  world.CreateNode("b").AddComponent<Recorder>(journal, "b");
  journal.clear();
  world.Quit();
  world.Quit();
  EXPECT_THAT(journal, ElementsAre("a.OnApplicationQuit", "b.OnApplicationQuit"));
}

TEST_F(LifecycleTest, FramePhasesRunInOrder) {
  std::vector<std::string>& order = journal;
  using engine::FramePhase;
  for (auto [phase, label] :
       {std::pair{FramePhase::Audio, "audio"}, std::pair{FramePhase::Input, "input"},
        std::pair{FramePhase::Render, "render"}, std::pair{FramePhase::Physics, "physics"},
        std::pair{FramePhase::UserInterface, "ui"}, std::pair{FramePhase::Navigation, "navigation"},
        std::pair{FramePhase::Animation, "animation"}}) {
    world.AddPhaseHook(phase, [&order, label] { order.emplace_back(label); });
  }
  world.PostToMainThread([&order] { order.emplace_back("queue"); });
  world.CreateNode("n").AddComponent<Recorder>(order, "");
  order.clear();
  StepFrames(1);
  EXPECT_THAT(order, ElementsAre("input", "queue", "Start", "physics", "Update", "navigation",
                                 "LateUpdate", "animation", "ui", "render", "audio"));
}

}  // namespace
