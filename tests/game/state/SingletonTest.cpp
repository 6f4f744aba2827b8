/*
 * Tests the per-type singleton base through a small component that counts its awakenings as the
 * registered instance. Instance returns the object already in the world or creates a node for one,
 * a later duplicate is removed with its node, and after a quit Instance gives null.
 */
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/state/Singleton.h"

namespace game_test {

class Drawer : public game::Singleton<Drawer> {
 public:
  int awakeCalls = 0;

 protected:
  void Awake() override {
    // The base call settles which object is registered, so it has to come before the check; a
    // duplicate is then left out of the count.
    Singleton::Awake();
    if (IsRegisteredInstance()) {
      ++awakeCalls;
    }
  }
};

// No reset between tests: each test's world starts with empty slots of its own.
class SingletonTest : public testing_support::WorldTest {
 protected:
  Drawer& Place(const char* name) {
    engine::World::BuildScope scope(world);
    return world.CreateNode(name).AddComponent<Drawer>();
  }
};

TEST_F(SingletonTest, InstanceFindsTheOneInTheScene) {
  Drawer& placed = Place("Menu");
  EXPECT_EQ(Drawer::Instance(), &placed);
  EXPECT_TRUE(Drawer::HasInstance());
  EXPECT_TRUE(world.SurvivesLoads(placed.node()));
}

TEST_F(SingletonTest, InstanceCreatesANodeNamedAfterTheType) {
  // True because no instance exists yet. It is also true after a quit, but there Instance returns
  // null instead of creating one.
  EXPECT_TRUE(Drawer::IsDestroyed());
  Drawer* created = Drawer::Instance();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->node().name(), "Drawer");
  EXPECT_EQ(created->awakeCalls, 1);
  EXPECT_EQ(Drawer::Instance(), created);
}

TEST_F(SingletonTest, ADuplicateDestroysItsWholeNode) {
  Drawer& first = Place("a");
  {
    engine::World::BuildScope scope(world);
    engine::Node& second = world.CreateNode("b");
    world.CreateNode("child", &second);
    second.AddComponent<Drawer>();
  }
  StepFrames(1);
  EXPECT_EQ(world.FindNode("b"), nullptr);
  EXPECT_EQ(world.FindNode("child"), nullptr);
  EXPECT_EQ(Drawer::Instance(), &first);
}

TEST_F(SingletonTest, AfterQuitInstanceGivesNothingAndSaysWhy) {
  Place("a");
  // Starts before the quit, because Quit logs the first expected line and the Instance call the
  // second. IsDestroyed in between adds none.
  engine::LogCapture log;
  world.Quit();
  EXPECT_TRUE(Drawer::IsDestroyed());
  EXPECT_EQ(Drawer::Instance(), nullptr);
  const auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0],
            "game_test::Drawer [Tesk.Singleton] instance destroyed with the OnApplicationQuit "
            "event");
  EXPECT_EQ(lines[1],
            "game_test::Drawer [Tesk.Singleton] is already destroyed. Returning null. Please "
            "check HasInstance first before accessing instance in destructor.");
}

}  // namespace game_test
