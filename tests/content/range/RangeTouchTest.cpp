#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "content/player/TouchInputBridge.h"
#include "content/range/RangeFixture.h"
#include "content/ui/TouchControlsLayout.h"
#include "engine/core/Node.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TouchControls.h"
#include "kit/camera/MouseLook.h"
#include "kit/input/InputControl.h"
#include "kit/input/VirtualControls.h"
#include "kit/weapons/PlayerWeapons.h"
#include "kit/weapons/ScopeOverlay.h"
#include "kit/weapons/WeaponBehavior.h"

namespace testing_support {
namespace {

// The range played through its on-screen controls, from scripted fingers.
class RangeTouchTest : public RangeTest {
 protected:
  void Play(const std::string& text) {
    engine::Result<engine::InputScript> script = engine::InputScript::Parse(text);
    ASSERT_TRUE(script.Ok()) << script.Error();
    engine::InputScriptPlayer::Play(world, std::move(script.Value()));
  }

  // Replaces the range's controls with the left-handed layout.
  void UseLeftHandedControls() {
    engine::Node& canvas = *world.FindNode("TouchCanvas");
    world.Destroy(*canvas.FindChild("TouchControls"));
    bridge().controls = &testing_support::Built(
        [&] { return &content::BuildTouchControls(canvas, {.leftHanded = true, .pause = false}); });
    StepFrames(2);  // touches hit the layout the player saw, so let it be seen once
  }

  content::TouchInputBridge& bridge() { return *world.FindComponent<content::TouchInputBridge>(); }
  kit::MouseLook& look() { return *world.FindComponent<kit::MouseLook>(); }
  kit::WeaponBehavior& weapon() {
    return *world.FindComponent<kit::PlayerWeapons>()->CurrentWeapon();
  }
  engine::Node& player() { return *world.FindNode("Player"); }
  // FindNode finds only active nodes.
  bool CrosshairShown() const { return world.FindNode("Crosshair") != nullptr; }
};

struct ThreeFingerCase {
  const char* name;
  bool leftHanded;
  int drawableScale;   // drawable pixels per window pixel
  float sensitivity;   // stored
  float expectedTurn;  // degrees for the 100-pixel look drag

  friend void PrintTo(const ThreeFingerCase& run, std::ostream* out) { *out << run.name; }
};

class RangeThreeFingerTest : public RangeTouchTest,
                             public ::testing::WithParamInterface<ThreeFingerCase> {};

// A thumb pushes the stick fully forward, a finger drags the view 100 window pixels right,
// another holds fire, for 0.6 s; left-handed, the same on the mirrored places.
TEST_P(RangeThreeFingerTest, MovesForwardTurnsAndFiresOneShot) {
  const ThreeFingerCase& run = GetParam();
  engine::Renderer::Of(world).SetScreenSize(1280 * run.drawableScale, 720 * run.drawableScale);
  world.services().Find<engine::KeyValueStore>()->SetFloat("sensitivity", run.sensitivity);
  look().LoadSensitivity();
  if (run.leftHanded) {
    UseLeftHandedControls();
  }
  StepFrames(2);  // the canvas takes the new screen size

  // Script positions on the 1280 x 720 canvas; the mirrored layout's places for left-handed.
  const auto place = [&run](float x, float y, bool mirrored = true) {
    const float placed = run.leftHanded && mirrored ? 1280.0f - x : x;
    return std::to_string(placed) + " " + std::to_string(y) + "\n";
  };
  const engine::Vector3 start = player().transform().position();
  const engine::Vector3 forward = engine::Normalized(
      engine::Vector3(player().transform().forward().x, 0.0f, player().transform().forward().z));
  const float yaw = look().rotationX;
  const int rounds = weapon().bulletsLeft;
  // The look finger moves right in both layouts: a mirrored layout mirrors where the controls
  // are, not which way a swipe turns.
  const float lookX = run.leftHanded ? 380.0f : 800.0f;
  std::string script;
  script += "0.00 finger down 1 " + place(300, 500);  // the stick, pushed fully forward
  script += "0.05 finger move 1 " + place(300, 380);
  script += "0.00 finger down 2 " + place(lookX, 300, false);  // the look drag
  script += "0.10 finger move 2 " + place(lookX + 50.0f, 300, false);
  script += "0.20 finger move 2 " + place(lookX + 100.0f, 300, false);
  script += "0.00 finger down 3 " + place(1130, 550);  // fire
  script += "0.60 finger up 1\n0.60 finger up 2\n0.60 finger up 3\n";
  Play(script);
  StepFrames(45);

  const engine::Vector3 moved = player().transform().position() - start;
  EXPECT_GT(glm::dot(moved, forward), 1.0f) << run.name;
  EXPECT_NEAR(look().rotationX - yaw, run.expectedTurn, 0.01f) << run.name;
  EXPECT_EQ(weapon().bulletsLeft, rounds - 1) << run.name << ": the pistol fires once a press";
  EXPECT_EQ(bridge().input->virtualControls.move, engine::Vector2(0.0f)) << "thumb lifted";
}

// 100 pixels at the kit's 0.15 degrees per window pixel, times the stored sensitivity once.
INSTANTIATE_TEST_SUITE_P(Layouts, RangeThreeFingerTest,
                         ::testing::Values(ThreeFingerCase{"right-handed", false, 1, 1.0f, 15.0f},
                                           ThreeFingerCase{"left-handed", true, 1, 1.0f, 15.0f},
                                           ThreeFingerCase{"high density", false, 2, 1.0f, 15.0f},
                                           ThreeFingerCase{"sensitivity 2", false, 1, 2.0f, 30.0f}),
                         [](const auto& param) {
                           std::string name = param.param.name;
                           std::erase_if(name, [](char c) { return c == ' ' || c == '-'; });
                           return name;
                         });

// Each button of the layout's table drives the input flag its row binds, held ones only while
// a finger is on them.
TEST_F(RangeTouchTest, EachButtonDrivesTheInputFlagItsRowBinds) {
  StepFrames(2);
  kit::VirtualControls& controls = bridge().input->virtualControls;
  for (const content::TouchButtonSpec& row : content::TouchButtons()) {
    const content::TouchBinding& binding = row.binding;
    const auto flag = binding.whileHeld != nullptr ? binding.whileHeld : binding.onPress;
    const engine::TouchButton* button = bridge().controls->FindButton(row.action);
    if (flag == nullptr || button == nullptr) {
      continue;  // pause: the range has none
    }
    SCOPED_TRACE(row.action);
    const auto* rect = button->GetComponent<engine::RectTransform>();
    const engine::Vector2 at = rect->LocalToScreen(rect->rect().center());
    const std::string place = std::to_string(at.x) + " " + std::to_string(at.y) + "\n";
    Play("0.00 finger down 9 " + place + "0.20 finger up 9\n");
    bool seen = false;
    for (int frame = 0; frame < 5 && !seen; ++frame) {
      StepFrames(1);
      seen = controls.*flag;
    }
    EXPECT_TRUE(seen);
    StepFrames(20);
    if (binding.whileHeld != nullptr && button->mode == engine::TouchButton::Mode::Hold) {
      EXPECT_FALSE(controls.*flag) << "held after the finger lifted";
    }
  }
}

TEST_F(RangeTouchTest, TheSwitchButtonTakesOutTheNextWeapon) {
  auto& weapons = *world.FindComponent<kit::PlayerWeapons>();
  const int first = weapons.currentWeapon;
  Play("0.00 tap 1030 60\n");
  StepFrames(60);
  EXPECT_EQ(weapons.currentWeapon, first + 1);
}

TEST_F(RangeTouchTest, TheMeleeButtonSwingsTheWeapon) {
  auto& weapons = *world.FindComponent<kit::PlayerWeapons>();
  StepFrames(60);  // the first weapon comes out
  Play("0.00 tap 860 550\n");
  StepFrames(5);
  EXPECT_GT(weapons.CurrentWeapon()->meleeSwingDelay, 0.0f);
}

TEST_F(RangeTouchTest, HiddenControlsLetGoOfTheTriggerAndStopTurning) {
  Play(
      "0.00 finger down 3 1130 550\n"
      "0.00 finger down 2 800 300\n"
      "0.05 finger move 2 900 300\n");
  StepFrames(5);
  ASSERT_TRUE(bridge().input->fireHold);

  world.FindNode("TouchCanvas")->GetComponent<engine::Canvas>()->SetEnabled(false);
  StepFrames(2);
  const float yaw = look().rotationX;
  StepFrames(10);
  EXPECT_FALSE(bridge().input->fireHold);
  EXPECT_EQ(look().rotationX, yaw) << "the last drag is not turned again every frame";
}

// The aim toggle puts the sniper's scope up and takes it down again: its picture lies under
// the controls and takes no touch, and its reticle stands in for the crosshair meanwhile.
TEST_F(RangeTouchTest, TheAimButtonScopesTheSniperWhoseReticleTakesTheCrosshairsPlace) {
  constexpr int kSniperNumber = 6;
  ASSERT_TRUE(world.FindComponent<kit::PlayerWeapons>()->RequestSwitch(kSniperNumber));
  StepFrames(90);
  const kit::ScopeOverlay& scope = *world.FindComponent<kit::ScopeOverlay>();
  EXPECT_TRUE(CrosshairShown()) << "at the hip";

  constexpr const char* kTapAim = "0.00 tap 980 610\n";
  Play(kTapAim);
  StepFrames(30);
  EXPECT_FLOAT_EQ(scope.alpha(), 1.0f);
  EXPECT_FALSE(CrosshairShown());

  Play(kTapAim);
  StepFrames(2);
  EXPECT_TRUE(scope.isShown()) << "still fading out";
  EXPECT_FALSE(CrosshairShown());
  StepFrames(10);
  EXPECT_FALSE(scope.isShown());
  EXPECT_TRUE(CrosshairShown());
}

}  // namespace
}  // namespace testing_support
