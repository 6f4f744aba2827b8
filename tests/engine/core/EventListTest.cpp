/*
 * Exercises the event list together with the log capture and type name helpers. The event tests
 * record calls in local counters or vectors, then change the listeners between or during invokes
 * and compare what was heard. What they pin is which listeners survive a removal, and that changes
 * made while an event is being raised do not disturb the call in progress.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/EventList.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

namespace {

using engine::EventList;
using testing::ElementsAre;

TEST(EventListTest, RemoveAllListenersKeepsTheSceneWiredOnes) {
  EventList<int> clicked;
  std::vector<std::string> calls;
  clicked.AddListener([&](int n) { calls.push_back("runtime " + std::to_string(n)); });
  clicked.AddPersistentListener([&](int n) { calls.push_back("scene " + std::to_string(n)); });
  clicked.Invoke(1);
  clicked.RemoveAllListeners();
  clicked.Invoke(2);
  // The persistent listener was added second but is called first, and it alone is left after the
  // removal.
  EXPECT_THAT(calls, ElementsAre("scene 1", "runtime 1", "scene 2"));
}

TEST(EventListTest, ListenerChangesTakeEffectFromTheNextInvoke) {
  EventList<> event;
  int first = 0;
  int added = 0;
  engine::ListenerId self = 0;
  // The id is known only once AddListener returns, so the lambda captures self by reference and
  // reads it later, during Invoke.
  self = event.AddListener([&] {
    ++first;
    event.RemoveListener(self);
    event.AddListener([&] { ++added; });
  });
  event.Invoke();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(added, 0);
  event.Invoke();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(added, 1);
}

TEST(LogTest, CaptureSeesLinesAndRestoresThePreviousSink) {
  engine::LogCapture outer;
  {
    engine::LogCapture inner;
    engine::Log::Info("ammo {}", 30);
    EXPECT_THAT(inner.Lines(), ElementsAre("ammo 30"));
  }
  engine::Log::Warning("after");
  // The outer capture lacks the ammo line, because the inner one was the sink at that moment.
  EXPECT_THAT(outer.Lines(), ElementsAre("after"));
}

namespace nested {
template <typename T>
struct Box {};
}  // namespace nested

TEST(TypeNameTest, NamesTypesWithAndWithoutNamespaces) {
  EXPECT_EQ(engine::TypeName<nested::Box<int>>(), "(anonymous namespace)::nested::Box<int>");
  // The expected text is libstdc++'s spelling of std::string; another standard library would spell
  // it differently.
  EXPECT_EQ(
      engine::ShortTypeName<nested::Box<std::string>>(),
      "Box<std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> > >");
  EXPECT_EQ(engine::ShortName("game::GameConfiguration"), "GameConfiguration");
}

TEST(EventListTest, AnOwnedListenerIsDroppedWithItsOwner) {
  engine::World world;
  EventList<int> died;
  std::vector<int> heard;
  engine::Node& hud = world.CreateNode("hud");
  died.AddListener(hud, [&heard](int id) { heard.push_back(id); });
  died.AddListener([&heard](int id) { heard.push_back(-id); });
  died.Invoke(1);
  world.Destroy(hud);
  // Destroy takes effect at the end of a frame, so a step must pass before the owned listener is
  // gone.
  world.Step(1.0 / 60.0);
  died.Invoke(2);
  EXPECT_THAT(heard, ElementsAre(1, -1, -2));
  EXPECT_EQ(died.ListenerCount(), 1u);
}

TEST(EventListTest, AOneShotListenerHearsOnlyTheFirstCall) {
  EventList<> ended;
  int once = 0;
  int every = 0;
  ended.AddOneShotListener([&] {
    ++once;
    ended.Invoke();  // a listener that raises the event again does not call it twice
  });
  ended.AddListener([&] { ++every; });
  ended.Invoke();
  ended.Invoke();
  EXPECT_EQ(once, 1);
  // Three calls: one from the nested Invoke, one from the outer Invoke that contains it, and one
  // from the second Invoke.
  EXPECT_EQ(every, 3);
}

}  // namespace
