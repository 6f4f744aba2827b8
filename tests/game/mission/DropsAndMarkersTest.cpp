/*
 * Covers the pickup a killed enemy leaves, the marker that hides itself after a time, and a node
 * that keeps turning. DropTest makes a pickup from a template, starts it with Init and walks nodes
 * into it, then reads the player's counts from the store. The other tests need just the mission
 * fixture. Times are counted in frames, 60 to the second.
 */
#include "engine/core/Prefab.h"
#include "engine/math/Rotation.h"
#include "game/mission/AutoDisabler.h"
#include "game/mission/EnemyDeathWeapon.h"
#include "game/mission/MissionUnitFixture.h"
#include "game/mission/Rotate.h"

namespace mission_unit_test {
namespace {

using game::GameConfiguration;

// A drop whose loot table holds one entry, as the scene's pickup template is made.
class DropTest : public MissionUnitTest {
 protected:
  void SetUp() override {
    MissionUnitTest::SetUp();
    controller = &StartedController();
  }

  // With a single entry in the table, whichever way the drop picks its loot, it gets this reward.
  // The glow and the model start hidden, so a model seen active later was turned on by the drop.
  game::EnemyDeathWeapon& Drop(const char* reward) {
    engine::Prefab pickup("WeaponPickup", [reward](engine::Node& root) {
      auto& drop = root.AddComponent<game::EnemyDeathWeapon>();
      engine::Node& glow = root.world().CreateNode("Glow", &root);
      glow.SetActive(false);
      drop.particles = {&glow};
      engine::Node& model = root.world().CreateNode(reward, &root);
      model.SetActive(false);
      drop.weapons = {{reward, &model, 3}};
    });
    engine::Node& copy = engine::Instantiate(pickup, {}, engine::kQuaternionIdentity);
    auto& drop = *copy.GetComponent<game::EnemyDeathWeapon>();
    // The copy is made at the origin and Init moves it, which is why a test can check the
    // position.
    drop.Init({4.0f, 0.0f, 2.0f}, *controller);
    return drop;
  }

  // Something walking into the drop's trigger, tagged or not as the player.
  void Enter(game::EnemyDeathWeapon& drop, bool player) {
    // A new node on each call, so two entries by the player are two different walkers, and
    // collecting once has to be the drop's own doing.
    engine::Node& walker = world.CreateNode(player ? "Player" : "Soldier");
    walker.SetTag(player ? "Player" : "Untagged");
    // Calls the trigger handler directly, so it also reaches a drop that has already been switched
    // off.
    drop.OnTriggerEnter(testing_support::AddAwake<testing_support::Recorder>(walker, journal, ""));
  }

  game::GameController* controller = nullptr;
};

TEST_F(DropTest, ADropNeverCollectedGoesTenSecondsAfterTheKillAndGivesNothing) {
  game::EnemyDeathWeapon& drop = Drop("Grenade");
  EXPECT_TRUE(drop.node().activeSelf());
  EXPECT_TRUE(drop.currentWeapon.weapon->activeSelf());
  EXPECT_EQ(drop.node().transform().position(), engine::Vector3(4.0f, 0.0f, 2.0f));
  // 594 frames is 9.9 seconds; the 8 after them pass the ten-second mark.
  StepFrames(594);
  EXPECT_TRUE(drop.node().activeSelf()) << "must not go yet";
  StepFrames(8);
  EXPECT_FALSE(drop.node().activeSelf());
  EXPECT_FALSE(drop.IsArmed());
  EXPECT_EQ(store->GetInt(GameConfiguration::gameGrenade), 5);
}

TEST_F(DropTest, ThePlayerCollectsOnceAndNobodyElseCollects) {
  game::EnemyDeathWeapon& grenade = Drop("Grenade");
  Enter(grenade, false);
  EXPECT_EQ(store->GetInt(GameConfiguration::gameGrenade), 5) << "not the NPC's";
  Enter(grenade, true);
  Enter(grenade, true);
  EXPECT_EQ(store->GetInt(GameConfiguration::gameGrenade), 6);
  EXPECT_FALSE(grenade.node().activeSelf());
  // Eleven seconds, so the reset's time has surely passed.
  StepFrames(660);  // the timed reset finds nothing to do
  EXPECT_EQ(store->GetInt(GameConfiguration::gameGrenade), 6);

  // The reward's name decides which stored count grows.
  game::EnemyDeathWeapon& medicalKit = Drop("MediKit");
  Enter(medicalKit, true);
  EXPECT_EQ(store->GetInt(GameConfiguration::gameMedicalKit), 3);
}

TEST_F(MissionUnitTest, AMarkerHidesItselfAndAHeadShotMarkerShrinksFirst) {
  struct Case {
    bool headShot;
    int framesToShrink;  // at 60 a second
    int framesToHide;
  };
  for (const Case test : {Case{false, -1, 120}, Case{true, 120, 240}}) {
    SCOPED_TRACE(test.headShot ? "head shot" : "plain");
    engine::Node& marker = world.CreateNode("Marker");
    // Hidden before the component is added, so the first SetActive(true) below is a real showing.
    // The scale is set beforehand as well, since it is the size to come back to.
    marker.SetActive(false);
    marker.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    auto& disabler = testing_support::AddAwake<game::AutoDisabler>(marker);
    disabler.time = 2.0f;
    disabler.isHeadshotAnim = test.headShot;
    // The second round shows that the size is restored after a shrink to 0 and that the timer
    // starts anew.
    for (int shown = 0; shown < 2; ++shown) {
      marker.SetActive(true);
      EXPECT_EQ(marker.transform().localScale(), engine::Vector3(2.0f, 2.0f, 1.0f))
          << "shown again at its size";
      StepFrames(60);
      // The checks fall at frames 118 and 122, around the two seconds. A timer restarted here, at
      // frame 60, would run until 180 and fail them.
      marker.SetActive(true);  // another head shot while shown: the timer goes on
      StepFrames(58);
      EXPECT_EQ(marker.transform().localScale().x, 2.0f) << "must not shrink yet";
      StepFrames(4);
      if (test.headShot) {
        EXPECT_EQ(marker.transform().localScale().x, 0.0f);
        EXPECT_TRUE(marker.activeSelf());
        // Brings the count to 238, just short of the second two seconds at 240; the last 4 frames
        // pass it.
        StepFrames(116);
        EXPECT_TRUE(marker.activeSelf()) << "must not hide yet";
        StepFrames(4);
      }
      EXPECT_FALSE(marker.activeSelf());
    }
  }
}

TEST_F(MissionUnitTest, RotateTurnsAboutItsOwnAxisEachFrameEvenWhilePaused) {
  auto& spin = testing_support::AddAwake<game::Rotate>(world.CreateNode("Loot"));
  spin._axis = game::Rotate::axis::y;
  spin.speed = 2.0f;
  spin.node().transform().SetLocalRotation(engine::Euler(0.0f, 0.0f, 90.0f));
  StepFrames(10);
  world.clock().SetTimeScale(0.0);
  StepFrames(5);
  const engine::Quaternion expected =
      engine::Euler(0.0f, 0.0f, 90.0f) * engine::AngleAxis(30.0f, engine::kVectorUp);
  EXPECT_LT(engine::Angle(spin.node().transform().localRotation(), expected), 0.01f);
}

}  // namespace
}  // namespace mission_unit_test
