#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/math/Vector.h"
#include "kit/UpdateOrder.h"

namespace kit {
class FPSPlayer;
class FPSWalker;
class InputControl;
class MouseLook;
class NPCRegistry;
class PlayerWeapons;
}  // namespace kit

namespace game {

// A built-in player for soak tests, simulation and demos. It plays through the same on-screen
// controls a thumb would (move stick, look drag, fire, aim, reload, grenade) and the level's
// own buttons (the medical kit when low, Next on the completion menu, Retry on the failure menu
// and Play Again on a team deathmatch's results, so that it plays on). It knows only what the
// player could: enemies it has seen from the player's eyes, where hits came from, and the
// navigation mesh it walks between cover.
//
// Each frame it decides in Update and hands its controls over after the frame is drawn, so they
// stand in for the touch controls' own in the next frame's input.
class PlayerBot : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdateAI; }

  enum class State { Wander, Hunt, Fight, Cover };

  static constexpr const char* kMedicalKitButton = "btn_MedicalKit";
  static constexpr const char* kNextButton = "btn_Next";
  static constexpr const char* kRetryButton = "btn_Retry";
  static constexpr const char* kPlayAgainButton = "btn_PlayAgain";
  // Seconds a result stays up before the bot plays on, so that a watcher can read it.
  static constexpr double kReadResults = 4.0;
  static constexpr double kButtonCheckInterval = 0.25;  // unscaled seconds

  engine::Handle<kit::InputControl> input;
  engine::Handle<kit::FPSPlayer> player;
  engine::Handle<kit::FPSWalker> walker;
  engine::Handle<kit::MouseLook> look;
  engine::Handle<kit::PlayerWeapons> weapons;
  engine::Handle<engine::Node> eye;  // the camera

  float turnRate = 300.0f;     // degrees per second at most
  float lookInterval = 0.2f;   // seconds between looks for enemies
  float sightRange = 80.0f;    // metres
  float keepDistance = 7.0f;   // metres: it backs off from nearer enemies
  float lowHealth = 0.4f;      // share of hit points at which it takes a medical kit
  float coverHealth = 0.6f;    // share below which, under fire, it looks for cover
  float grenadeEvery = 12.0f;  // seconds between grenades at most one

  // Fills the fields from the player's node (its input, body, look, camera and weapons).
  void Attach(engine::Node& playerNode);

  State state() const { return state_; }
  // The enemy it is fighting; none when it sees none.
  engine::Node* target() const { return target_.Get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Controls {
    engine::Vector2 move{0.0f};
    engine::Vector2 lookPixels{0.0f};
    bool fire = false;
    bool aim = false;
    bool sprint = false;
    bool grenade = false;
    bool reload = false;
    bool crouch = false;
  };

  void LookForEnemies();
  engine::Node* VisibleEnemy(float& distance) const;
  bool InSight(const engine::Node& npc, engine::Vector3& point) const;
  void Decide();
  void Fight(float deltaSeconds);
  void WalkPath(float deltaSeconds);
  void PlanPathTo(engine::Vector3 goal);
  bool FindCover(engine::Vector3 threat, engine::Vector3& cover) const;
  void TurnToward(engine::Vector3 point, float deltaSeconds, float pitchOffset = 0.0f);
  void Supplies();
  void Stance();
  void PressButtonNamed(const char* name, double& lastPressed, double notSooner);
  void PressShownButton(const char* name, std::optional<double>& shownAt);
  void HandOver();

  State state_ = State::Wander;
  Controls controls_;
  engine::Handle<engine::Node> target_;
  engine::Vector3 aimPoint_{0.0f};
  engine::Vector3 lastSeen_{0.0f};  // where an enemy was last seen or shot from
  double lastSeenTime_ = -1e9;      // scaled seconds
  double lastHitTime_ = -1e9;
  double nextLook_ = 0.0;
  double nextWander_ = 0.0;
  double lastGrenade_ = -1e9;
  double lastMedicalKit_ = -1e9;
  double lastNext_ = -1e9;
  double nextButtonCheck_ = 0.0;                       // unscaled seconds
  mutable engine::Handle<kit::NPCRegistry> registry_;  // the scene's, found once
  std::optional<double> retryShownAt_;                 // unscaled seconds
  std::optional<double> playAgainShownAt_;
  double coverUntil_ = 0.0;
  double lastCrouchPress_ = -1e9;
  double nextStrafeFlip_ = 0.0;
  float strafe_ = 0.7f;
  bool fireWasHeld_ = false;
  std::vector<engine::Vector3> path_;
  size_t nextCorner_ = 0;
  engine::Vector3 stuckCheckFrom_{0.0f};
  double stuckCheckAt_ = 0.0;
  engine::PhaseHookId handOver_ = 0;
};

// Plays every level with a PlayerBot: on --autoplay it gives each scene's player one as soon
// as the player appears, and lasts across scene loads.
class Autoplay : public engine::Component {
 public:
  static Autoplay& Install(engine::World& world);

 protected:
  void LateUpdate() override;

 private:
  engine::Handle<PlayerBot> bot_;
};

}  // namespace game
