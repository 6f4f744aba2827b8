/*
 * Checks what a soldier shows and sounds like while it walks, takes cover, reloads and is hit.
 * State() reads the animator's current state by name, and Played() counts entries in the null
 * audio backend's record of sounds. SetUp puts the player in a far corner, and the tests that need
 * a fight move it in front of the soldier later.
 */
#include <string>

#include "NpcScenario.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioBackend.h"
#include "kit/npc/NPCAttack.h"

namespace npc_test {
namespace {

using game::AIMode;

constexpr Vector3 kFarCorner{-26.0f, 0.0f, 26.0f};

class PresentationTest : public NpcScenario {
 protected:
  void SetUp() override {
    NpcScenario::SetUp();
    BuildStage("test-yard", kFarCorner);
  }

  engine::NullAudioBackend& audio() {
    // The cast relies on the test world running with the null backend; with another one it would
    // be undefined behaviour.
    return static_cast<engine::NullAudioBackend&>(engine::AudioBackend::Of(world));
  }
  // Sounds whose clip name starts with `prefix`, from `from` seconds (unscaled) on.
  int Played(const std::string& prefix, double from = 0.0) {
    int count = 0;
    for (const engine::PlayedSound& sound : audio().played()) {
      // rfind with position 0 can match only at the start, so "footstep" also counts
      // "footstep_walk". Sound times are unscaled, so `from` must come from unscaledTime().
      count += sound.clip.rfind(prefix, 0) == 0 && sound.time >= from ? 1 : 0;
    }
    return count;
  }
  static std::string State(const game::AI& ai) {
    return std::string(ai.AnimatorComponent->GetCurrentStateInfo().name);
  }
};

TEST_F(PresentationTest, StepsSoundAtTheWalkingAndRunningPaceAndNotStanding) {
  game::AI& ai = Watcher({6.0f, 0.0f, 10.0f}, 90.0f);
  StepSeconds(1.0);
  const double still = world.clock().unscaledTime();
  StepSeconds(2.0);
  EXPECT_EQ(Played("footstep", still), 0) << "standing";

  ai.GoToPosition({6.0f, 0.0f, -6.0f}, false);  // a walk of 16 m
  StepSeconds(0.5);
  const double walking = world.clock().unscaledTime();
  StepSeconds(3.0);
  // One step of tolerance, because the window can open or close between two steps: with a step
  // time of 0.5 s, 6 are expected and 5 to 7 pass.
  EXPECT_NEAR(Played("footstep_walk", walking), 3.0 / ai.walkStepTime, 1.0);
  EXPECT_EQ(State(ai), "Walk");

  ai.GoToPosition({20.0f, 0.0f, -14.0f}, true);
  StepSeconds(0.7);
  const double running = world.clock().unscaledTime();
  StepSeconds(2.0);
  // Running uses the same clips as walking on this ground; only the interval between them differs.
  EXPECT_NEAR(Played("footstep_walk", running), 2.0 / ai.runStepTime, 1.0);
  EXPECT_EQ(State(ai), "Run");
  // Covers the whole record since the start, so a sound from any other node would fail here as
  // well.
  for (const engine::PlayedSound& sound : audio().played()) {
    EXPECT_EQ(sound.sourceNode, "Soldier NPC") << "from the soldier itself";
  }
  EXPECT_FLOAT_EQ(ai.footstepsFx->spatialBlend, 1.0f);
}

TEST_F(PresentationTest, StepsOnSteelSoundLikeSteel) {
  // The flat roof of the steel container, 2 m up.
  game::AI& ai = Watcher({19.0f, 2.0f, 19.0f}, 0.0f);
  StepSeconds(1.0);
  ai.GoToPosition({13.0f, 2.0f, 13.0f}, false);
  StepSeconds(3.0);
  EXPECT_GE(Played("footstep_metal"), 3);
  EXPECT_EQ(Played("footstep_walk"), 0);
}

TEST_F(PresentationTest, OnWatchBehindACrateItGetsDownAndRisesToShoot) {
  // A crate 0.8 m in front, 1.2 m high.
  game::AI& covered = Watcher({8.0f, 0.0f, -10.6f}, 180.0f);
  // Same duty and same facing but no crate in front, which shows that the crate and not the watch
  // makes a soldier crouch.
  game::AI& open = Watcher({0.0f, 0.0f, 12.0f}, 180.0f);
  StepSeconds(2.0);
  EXPECT_TRUE(covered.AnimatorComponent->GetBool("Crouch"));
  EXPECT_EQ(State(covered), "Crouch");
  EXPECT_FALSE(open.AnimatorComponent->GetBool("Crouch"));
  EXPECT_EQ(State(open), "Idle");

  rig.player->transform().SetPosition({8.0f, 0.0f, -22.0f});
  ASSERT_TRUE(StepUntil(4.0, [&] { return State(covered) == "Attack"; }));
  EXPECT_FALSE(covered.AnimatorComponent->GetBool("Crouch"));
}

TEST_F(PresentationTest, AnEmptyMagazineShowsTheReloadAndTheSoldierCallsIt) {
  game::AI& ai = Soldier({6.0f, 0.0f, -8.0f}, 180.0f, {}, [](game::AI& npc) {
    npc.standWatch = true;
    // Two rounds empty quickly, which brings the reload within the six seconds allowed below.
    npc.GetComponent<kit::NPCAttack>()->magazineSize = 2;
  });
  auto& attack = *ai.GetComponent<kit::NPCAttack>();
  rig.player->transform().SetPosition({6.0f, 0.0f, -18.0f});
  ASSERT_TRUE(StepUntil(6.0, [&] { return attack.isReloading(); }));
  EXPECT_TRUE(StepUntil(0.3, [&] { return State(ai) == "Reload"; }));
  // Sixty per cent of the reload is far enough in to catch a shot animation replacing it, yet ends
  // before the reload does.
  StepSeconds(attack.reloadTime * 0.6);
  EXPECT_EQ(State(ai), "Reload") << "not cut short by the next shot";
  EXPECT_EQ(Played("voice_reloading"), 1);
}

TEST_F(PresentationTest, AHitMakesItFlinchAndCryOut) {
  game::AI& ai = Watcher({6.0f, 0.0f, 10.0f}, 0.0f);
  StepSeconds(1.0);
  kit::DamageInfo shot;
  shot.amount = 10.0f;
  shot.fromPlayer = true;
  shot.attacker = rig.player;
  ai.GetComponent<kit::CharacterDamage>()->ApplyDamage(shot);
  StepFrames(6);
  EXPECT_EQ(State(ai), "Hit");
  EXPECT_EQ(Played("grunt_damage"), 1);
  // The hit came six frames of 1/60 s ago, so the recorded time must lie 0.1 s back and must not
  // have moved since.
  EXPECT_FLOAT_EQ(ai.attackedTime, world.clock().time() - 6.0f / 60.0f);
}

}  // namespace
}  // namespace npc_test
