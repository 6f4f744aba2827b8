#include <string>

#include "content/models/SoldierModel.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"
#include "kit/camera/AimAssist.h"
#include "kit/camera/MouseLook.h"
#include "kit/damage/HitZones.h"
#include "kit/npc/NPCRegistry.h"
#include "kit/npc/RegisteredNpc.h"
#include "kit/player/PlayerFixture.h"
#include "kit/player/StoredSettings.h"

namespace testing_support {
namespace {

using engine::Vector3;

// An enemy as the registry knows one.
class Enemy : public engine::Component, public kit::RegisteredNpc {
 public:
  int Faction() const override { return 2; }
  float EyeHeight() const override { return 1.5f; }
};

// The player at the origin looking along +Z, and a soldier standing 20 m away.
class AimAssistTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    registry = &AddAwake<kit::NPCRegistry>(world.CreateNode("NPC Manager"));
    BuildPlayer();
  }

  engine::Node& Soldier(Vector3 at) {
    engine::Node* soldier = nullptr;
    Built(world, [&] {
      soldier = &content::BuildSoldier(world, content::TeamLook(1), nullptr);
      soldier->transform().SetPosition(at);
      kit::AddHitZones(*soldier, kit::HumanoidHitZones(), nullptr);
      registry->Register(soldier->AddComponent<Enemy>());
    });
    StepFrames(2);
    return *soldier;
  }

  // Degrees between the view and the line to the soldier's chest.
  float OffChest(const engine::Node& soldier) const {
    const Vector3 chest = soldier.FindChild(content::kSoldierChestPath)->transform().position();
    const engine::Transform& view = rig.camera->transform();
    return engine::Angle(view.forward(), chest - view.position());
  }

  float TurnForDrag(float pixels) {
    const float before = rig.mouseLook->rotationX;
    controls().lookPixels = {pixels, 0.0f};
    StepFrames(1);
    return rig.mouseLook->rotationX - before;
  }

  kit::NPCRegistry* registry = nullptr;
};

TEST_F(AimAssistTest, ATouchDragSlowsOverAnEnemysBodyOnly) {
  Soldier({-30.0f, 0.0f, 2.0f});  // far off to the side
  const float clear = TurnForDrag(4.0f);
  TurnForDrag(-4.0f);
  Soldier({0.3f, 0.0f, 20.0f});
  const float over = TurnForDrag(4.0f);
  EXPECT_NEAR(over, clear * rig.cameraRig->GetComponent<kit::AimAssist>()->slowdown, 1e-3f);
}

// The enemies change under the look: the enemy in the place of one that left is helped with
// its own body parts, and a hidden one is no help.
TEST_F(AimAssistTest, TheSlowdownFollowsTheEnemiesThereAreNow) {
  engine::Node& aside = Soldier({-30.0f, 0.0f, 2.0f});  // far off to the side
  const float clear = TurnForDrag(4.0f);
  TurnForDrag(-4.0f);

  registry->Unregister(aside);
  world.Destroy(aside);
  engine::Node& ahead = Soldier({0.3f, 0.0f, 20.0f});  // in its place in the registry's list
  EXPECT_NEAR(TurnForDrag(4.0f), clear * rig.cameraRig->GetComponent<kit::AimAssist>()->slowdown,
              1e-3f);
  TurnForDrag(-4.0f);

  ahead.SetActive(false);
  EXPECT_NEAR(TurnForDrag(4.0f), clear, 1e-3f);
}

TEST_F(AimAssistTest, TheMouseAimsUnaided) {
  Soldier({0.3f, 0.0f, 20.0f});
  rig.input->readDevices = true;
  const float before = rig.mouseLook->rotationX;
  engine::Input::Of(world).Feed(engine::MouseMotionEvent{{10.0f, 0.0f}, std::nullopt});
  StepFrames(1);
  EXPECT_EQ(rig.input->lookDevice, kit::LookDevice::Mouse);
  EXPECT_NEAR(rig.mouseLook->rotationX - before,
              10.0f * engine::kMouseAxisPerPixel * rig.mouseLook->sensitivity, 1e-3f);
}

// Aiming down the sights 3 degrees off a soldier's chest, after the device last turned the look.
struct EaseCase {
  const char* name;
  bool gamepad;       // else a touch drag
  int storedSetting;  // "aimAssist"; -1 leaves it unset
  bool wallBetween;
  bool eases;
};

void PrintTo(const EaseCase& test, std::ostream* out) {
  *out << test.name;
}

class AimAssistEaseTest : public AimAssistTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(AimAssistEaseTest, AimingDownTheSightsEasesOntoTheNearestBodyPart) {
  const EaseCase& test = GetParam();
  if (test.storedSetting >= 0) {
    store->SetInt(kit::kAimAssistKey, test.storedSetting);
  }
  engine::Node& soldier = Soldier({1.0f, 0.0f, 20.0f});
  if (test.wallBetween) {
    Box("Wall", {0.0f, 1.5f, 10.0f}, {6.0f, 3.0f, 0.3f});
  }
  if (test.gamepad) {
    engine::Input& input = engine::Input::Of(world);
    rig.input->readDevices = true;
    input.Feed(engine::GamepadDeviceEvent{7, true});
    input.Feed(engine::GamepadAxisEvent{7, engine::GamepadAxis::RightX, 0.3f});
    StepFrames(1);
    input.Feed(engine::GamepadAxisEvent{7, engine::GamepadAxis::RightX, 0.0f});
    StepFrames(1);
    EXPECT_EQ(rig.input->lookDevice, kit::LookDevice::Gamepad);
  } else {
    TurnForDrag(0.5f);
    EXPECT_EQ(rig.input->lookDevice, kit::LookDevice::Touch);
  }
  rig.mouseLook->rotationX = 0.0f;
  rig.mouseLook->rotationY = 0.0f;
  StepFrames(1);
  const float before = OffChest(soldier);
  ASSERT_GT(before, 2.0f);
  ASSERT_LT(before, 5.0f);

  controls().aimHeld = true;
  StepFrames(60);
  ASSERT_TRUE(rig.fps->zoomed);
  if (test.eases) {
    EXPECT_LT(OffChest(soldier), 1.5f) << "onto the chest or the part nearest it";
  } else {
    EXPECT_NEAR(OffChest(soldier), before, 0.05f);
  }
}

INSTANTIATE_TEST_SUITE_P(Devices, AimAssistEaseTest,
                         ::testing::Values(EaseCase{"touch", false, -1, false, true},
                                           EaseCase{"gamepad", true, -1, false, true},
                                           EaseCase{"touch_setting_on", false, 1, false, true},
                                           EaseCase{"touch_setting_off", false, 0, false, false},
                                           EaseCase{"gamepad_setting_off", true, 0, false, false},
                                           EaseCase{"touch_behind_a_wall", false, -1, true,
                                                    false}));

}  // namespace
}  // namespace testing_support
