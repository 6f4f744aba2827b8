/*
 * Pins the order and number of lifecycle hooks that components receive as nodes are created,
 * switched on and off, moved, built from prefabs and destroyed. Most tests attach a Recorder,
 * which writes hook names into the fixture's journal, then step frames and compare the whole
 * journal, so an extra or missing call fails as surely as a wrong order. Two rules return
 * throughout: Awake waits until the builder has finished, and destruction waits for the end of the
 * frame.
 */
#include <thread>

#include "support/WorldFixture.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/RebuildableCaches.h"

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
  testing_support::AddAwake<Recorder>(node, journal, "");
  EXPECT_THAT(journal, ElementsAre("Awake", "OnEnable"));
  StepFrames(2);
  world.Destroy(node);
  // Two hooks on waking, one Start, and Update with LateUpdate in each of two frames: 2 + 1 + 4 =
  // 7, with nothing yet from the destruction.
  EXPECT_EQ(journal.size(), 7u) << "destruction waits for the end of the frame";
  StepFrames(1);
  // The frame in which the node dies still updates it in full; OnDisable and OnDestroy follow that
  // frame's LateUpdate.
  EXPECT_THAT(journal, ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate", "Update",
                                   "LateUpdate", "Update", "LateUpdate", "OnDisable", "OnDestroy"));
}

TEST_F(LifecycleTest, InactiveNodeGetsNoHooksUntilActivated) {
  Node& node = world.CreateNode("n");
  // Deactivated before the component is attached, so even Awake is held back until the node first
  // becomes active.
  node.SetActive(false);
  auto& recorder = testing_support::AddAwake<Recorder>(node, journal, "");
  StepFrames(3);
  EXPECT_TRUE(journal.empty());

  node.SetActive(true);
  StepFrames(1);
  node.SetActive(false);
  StepFrames(2);
  // Awake and Start belong to the first activation; after the second SetActive(false) the two
  // further frames add nothing.
  EXPECT_THAT(journal,
              ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable"));
  EXPECT_EQ(recorder.updates, 1);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheWholeSubtreeOnce) {
  Node& parent = world.CreateNode("parent");
  Node& child = world.CreateNode("child", &parent);
  testing_support::AddAwake<Recorder>(child, journal, "child");
  journal.clear();

  parent.SetActive(false);
  child.SetActive(false);  // already inactive in the hierarchy: no second OnDisable
  parent.SetActive(true);
  EXPECT_THAT(journal, ElementsAre("child.OnDisable"));
  // The parent is active again, but the child's own flag was cleared in the meantime and keeps it
  // inactive.
  EXPECT_FALSE(child.activeInHierarchy());
  child.SetActive(true);
  EXPECT_THAT(journal, ElementsAre("child.OnDisable", "child.OnEnable"));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveNodeDisables) {
  Node& hidden = world.CreateNode("hidden");
  hidden.SetActive(false);
  Node& node = world.CreateNode("n");
  testing_support::AddAwake<Recorder>(node, journal, "");
  // The node's own flag stays set; the inactive ancestor is enough to disable its components.
  node.SetParent(&hidden);
  EXPECT_THAT(journal, ElementsAre("Awake", "OnEnable", "OnDisable"));
  EXPECT_FALSE(node.activeInHierarchy());
}

TEST_F(LifecycleTest, DisabledComponentIsAwakeButNotStartedOrUpdated) {
  Node& node = world.CreateNode("n");
  auto& recorder = testing_support::AddAwake<Recorder>(node, journal, "");
  // Awake has already run here, while Start has not: it is held until the first frame in which the
  // component is enabled.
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
  // Starts at -1, a value no builder here sets, so an Awake that never ran can be told from one
  // that saw 0.
  int speedSeenInAwake = -1;

 protected:
  void Awake() override { speedSeenInAwake = speed; }
};

TEST_F(LifecycleTest, BuildersFillFieldsBeforeAwake) {
  const engine::Prefab prefab("Soldier", [](Node& root) {
    // The assignment runs after AddAwake returns, and the test expects Awake to see it:
    // Instantiate must hold the hooks back until the whole builder, children included, has
    // finished.
    testing_support::AddAwake<NeedsSetup>(root).speed = 7;
    Node& head = root.world().CreateNode("Head", &root);
    testing_support::AddAwake<NeedsSetup>(head).speed = 3;
  });
  Node& copy = engine::Instantiate(prefab, {1, 2, 3}, engine::kQuaternionIdentity);
  EXPECT_EQ(copy.name(), "Soldier");
  EXPECT_EQ(copy.transform().position(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(copy.GetComponent<NeedsSetup>()->speedSeenInAwake, 7);
  EXPECT_EQ(copy.FindChild("Head")->GetComponent<NeedsSetup>()->speedSeenInAwake, 3);
}

TEST_F(LifecycleTest, InstantiateWakesAtOnceAndStartsBeforeTheNextUpdate) {
  const engine::Prefab prefab(
      "Thing", [this](Node& root) { testing_support::AddAwake<Recorder>(root, journal, ""); });
  engine::Instantiate(prefab, {}, engine::kQuaternionIdentity);
  // No frame has been stepped yet: waking belongs to Instantiate, while Start waits for the next
  // frame.
  EXPECT_THAT(journal, ElementsAre("Awake", "OnEnable"));
  StepFrames(1);
  EXPECT_THAT(journal, ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate"));
}

// Adds a recorder to its node during its own Update.
class Spawner : public Component {
 public:
  // Keeps a reference to the journal, which must therefore outlive the component; the fixture owns
  // it.
  explicit Spawner(std::vector<std::string>& journal) : journal_(journal) {}

 protected:
  void Update() override {
    // Without this flag another recorder would be added in each frame and the second frame's
    // journal would not match.
    if (!spawned_) {
      spawned_ = true;
      testing_support::AddAwake<Recorder>(node(), journal_, "late");
    }
  }

 private:
  std::vector<std::string>& journal_;
  bool spawned_ = false;
};

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  testing_support::AddAwake<Spawner>(world.CreateNode("n"), journal);
  StepFrames(1);
  // The new component wakes inside the running frame but gets neither Start nor LateUpdate from
  // it, so a component never sees LateUpdate before its first Update.
  EXPECT_THAT(journal, ElementsAre("late.Awake", "late.OnEnable"));
  StepFrames(1);
  EXPECT_THAT(journal, ElementsAre("late.Awake", "late.OnEnable", "late.Start", "late.Update",
                                   "late.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyedTargetsReadEmpty) {
  Node& parent = world.CreateNode("parent");
  Node& child = world.CreateNode("child", &parent);
  auto& recorder = testing_support::AddAwake<Recorder>(child, journal, "");
  Handle<Node> parentHandle(parent);
  Handle<Node> childHandle(child);
  Handle<Recorder> componentHandle(recorder);
  // Converting to a handle of the base type must keep tracking the same object, so it has to read
  // empty along with the others.
  Handle<Component> baseHandle = componentHandle;

  // Destroying the parent alone must empty the handles to the child and to the child's component
  // as well.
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
  auto& doomed = testing_support::AddAwake<Recorder>(node, journal, "a");
  testing_support::AddAwake<Recorder>(node, journal, "b");
  world.Destroy(doomed);
  StepFrames(1);
  EXPECT_EQ(node.components().size(), 1u);
  EXPECT_THAT(journal, testing::Contains("a.OnDestroy"));
  // Two components of the same type share the node, so this shows that the one passed in was
  // destroyed and not simply every Recorder.
  EXPECT_THAT(journal, testing::Not(testing::Contains("b.OnDestroy")));
}

TEST_F(LifecycleTest, QuitTellsEveryComponentOnce) {
  testing_support::AddAwake<Recorder>(world.CreateNode("a"), journal, "a");
  testing_support::AddAwake<Recorder>(world.CreateNode("b"), journal, "b");
  journal.clear();
  world.Quit();
  // The second call must be ignored, or each component would be told twice.
  world.Quit();
  EXPECT_THAT(journal, ElementsAre("a.OnApplicationQuit", "b.OnApplicationQuit"));
}

// Going to the background and back tells each component once per change, and no time passes
// while away: a timer due in half a second waits, then runs once the application is back.
TEST_F(LifecycleTest, InTheBackgroundComponentsAreToldOnceAndNoTimePasses) {
  Recorder& recorder = testing_support::AddAwake<Recorder>(world.CreateNode("a"), journal, "a");
  bool rang = false;
  recorder.ScheduleUnscaled("bell", 0.5, [&rang] { rang = true; });
  // Spends one frame of the timer before the pause, so the timer is already running when time
  // stops.
  StepFrames(1);
  journal.clear();

  world.SetApplicationPaused(true);
  // Repeats the current state on purpose: the hook reports a change, not a call.
  world.SetApplicationPaused(true);
  const double before = world.clock().unscaledTime();
  // Sixty frames would be a full second, twice what the timer needs.
  StepFrames(60);
  EXPECT_EQ(world.clock().unscaledTime(), before);
  EXPECT_FALSE(rang) << "must not ring while the application is away";

  world.SetApplicationPaused(false);
  // One frame before the pause and 30 after it cover the half second; the 60 in between count for
  // nothing.
  StepFrames(30);
  EXPECT_TRUE(rang);
  // Matches both Update and LateUpdate lines, which leaves the pause hooks to compare.
  std::erase_if(journal,
                [](const std::string& line) { return line.find("Update") != std::string::npos; });
  EXPECT_THAT(journal, ElementsAre("a.OnApplicationPause(true)", "a.OnApplicationPause(false)"));
}

TEST_F(LifecycleTest, LowMemoryTellsEveryComponentAndDropsTheRebuildableCaches) {
  testing_support::AddAwake<Recorder>(world.CreateNode("a"), journal, "a");
  // Registered for the program's life, so the count outlives this test.
  auto drops = std::make_shared<int>(0);
  // The callback holds its own share of the counter, since it can be called again after this test
  // has returned. It returns the number of bytes it dropped: 4096 is the 4 KiB in the log line.
  engine::RegisterRebuildableCache("test pictures", [drops] {
    ++*drops;
    return size_t{4096};
  });
  journal.clear();
  engine::LogCapture log;
  world.ReportLowMemory();
  EXPECT_THAT(journal, ElementsAre("a.OnLowMemory"));
  EXPECT_EQ(*drops, 1);
  EXPECT_EQ(log.Count("let go of 4 KiB of test pictures"), 1u);
}

TEST_F(LifecycleTest, FramePhasesRunInOrder) {
  std::vector<std::string>& order = journal;
  using engine::FramePhase;
  // The hooks are registered in a scrambled order, so the expected sequence can come only from the
  // phases themselves.
  for (auto [phase, label] :
       {std::pair{FramePhase::Audio, "audio"}, std::pair{FramePhase::Input, "input"},
        std::pair{FramePhase::Render, "render"}, std::pair{FramePhase::Physics, "physics"},
        std::pair{FramePhase::UserInterface, "ui"}, std::pair{FramePhase::Navigation, "navigation"},
        std::pair{FramePhase::Animation, "animation"}}) {
    world.AddPhaseHook(phase, [&order, label] { order.emplace_back(label); });
  }
  world.PostToMainThread(engine::Handle<engine::Node>(world.CreateNode("poster")),
                         [&order] { order.emplace_back("queue"); });
  testing_support::AddAwake<Recorder>(world.CreateNode("n"), order, "");
  // Drops the Awake and OnEnable lines that attaching the recorder has just written.
  order.clear();
  StepFrames(1);
  // Posted tasks run after input and before Start. Physics comes between Start and Update, so
  // objects set up in Start are there for the first physics step.
  EXPECT_THAT(order, ElementsAre("input", "queue", "Start", "physics", "Update", "navigation",
                                 "LateUpdate", "animation", "ui", "render", "audio"));
}

// Components of three update orders, attached latest-first.
template <int kOrder>
class Ordered : public Recorder {
 public:
  using Recorder::Recorder;
  // Lower values run first, and negative ones are allowed: -10 comes before 0 and 10.
  int UpdateOrder() const override { return kOrder; }
};

TEST_F(LifecycleTest, UpdatesRunByUpdateOrderWhateverTheAttachOrder) {
  {
    // AddComponent needs an open scope; the components wake when it closes.
    const engine::World::BuildScope scope(world);
    Node& node = world.CreateNode("n");
    node.AddComponent<Ordered<10>>(journal, "hud");
    node.AddComponent<Ordered<0>>(journal, "rules");
    world.CreateNode("m").AddComponent<Ordered<-10>>(journal, "input");
  }
  // The first frame also carries the Start lines, so it is stepped and cleared to leave a plain
  // frame to compare.
  StepFrames(1);
  journal.clear();
  StepFrames(1);
  // The order holds across nodes as well: the component on "m", attached last, goes first. Each
  // pass runs over all three components before the next pass begins.
  EXPECT_THAT(journal, ElementsAre("input.Update", "rules.Update", "hud.Update", "input.LateUpdate",
                                   "rules.LateUpdate", "hud.LateUpdate"));
}

class Configured : public Component {
 public:
  // The -1 means that Awake has not run yet, which the test checks while the scope is still open.
  int wavesAtAwake = -1;
  int waves = 0;

 protected:
  void Awake() override { wavesAtAwake = waves; }
};

TEST_F(LifecycleTest, AwakeSeesTheFieldsTheBuilderSetAfterAddingTheComponent) {
  // A pointer declared outside the block, because the component is looked at again after the scope
  // has closed.
  Configured* configured = nullptr;
  {
    const engine::World::BuildScope scope(world);
    configured = &world.CreateNode("spawner").AddComponent<Configured>();
    configured->waves = 3;
    EXPECT_EQ(configured->wavesAtAwake, -1) << "must not wake before the scope closes";
  }
  EXPECT_EQ(configured->wavesAtAwake, 3);
}

TEST_F(LifecycleTest, AddingAComponentOutsideABuildScopeIsRefused) {
  Node& node = world.CreateNode("n");
  // In a build with NDEBUG this macro runs the statement without expecting it to die, so the
  // refusal is checked in debug builds only.
  EXPECT_DEBUG_DEATH(node.AddComponent<Configured>(), "outside a World::BuildScope");
}

TEST_F(LifecycleTest, AHandleIsLiveUntilDestroyIsCalledAndValidUntilTheFrameEnds) {
  Node& node = world.CreateNode("n");
  auto& recorder = testing_support::AddAwake<Recorder>(node, journal, "");
  const Handle<Recorder> handle(recorder);
  EXPECT_EQ(handle.Live(), &recorder);
  world.Destroy(node);
  // Get() and Live() differ in this window: Get() still gives the object until the frame ends,
  // while IsLive() turns false as soon as Destroy is called on its node.
  EXPECT_EQ(handle.Get(), &recorder) << "its memory stays until the end of the frame";
  EXPECT_FALSE(handle.IsLive()) << "its node is being destroyed";
  StepFrames(1);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(handle.IsLive());
}

TEST_F(LifecycleTest, PostedWorkIsDroppedWithItsOwnerOrWhenCancelled) {
  Node& screen = world.CreateNode("screen");
  Node& other = world.CreateNode("other");
  const Handle<Node> screenHandle(screen);
  const Handle<Node> otherHandle(other);
  std::vector<std::string> ran;
  std::thread worker([&] {
    world.PostToMainThread(screenHandle, [&ran] { ran.emplace_back("screen"); });
    world.PostToMainThread(otherHandle, [&ran] { ran.emplace_back("kept"); });
  });
  // Joined before the next post, so the two worker tasks are surely queued before the one that
  // gets cancelled.
  worker.join();
  const engine::PostedTaskId cancelled =
      world.PostToMainThread(otherHandle, [&ran] { ran.emplace_back("cancelled"); });
  world.CancelPosted(cancelled);
  // The owner is marked for destruction before its task has run. The task still runs, as the queue
  // is emptied before the end of the frame, when the node goes.
  world.Destroy(screen);
  StepFrames(1);  // the screen goes at the end of this frame, after the queue ran
  EXPECT_THAT(ran, ElementsAre("screen", "kept"));

  ran.clear();
  // Posting with a handle that already reads empty is allowed; the task is dropped.
  world.PostToMainThread(screenHandle, [&ran] { ran.emplace_back("too late"); });
  StepFrames(1);
  EXPECT_TRUE(ran.empty()) << "a task whose owner is gone must not run";
}

}  // namespace
