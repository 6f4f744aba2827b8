/*
 * Builds the player in a world and returns a PlayerRig that points at its main parts. BuildPlayer
 * runs the steps in a fixed order, since each reads pointers that earlier ones left in the rig:
 * the body supplies the input, the camera rig takes it, the weapons hang from the camera, and Wire
 * links the components that did not all exist when they were made. The use action follows, then
 * the third-person body and the orbit camera if the setup asks for them. The body and the camera
 * rig are separate nodes without a parent, so neither carries the other along.
 */
#include "content/player/PlayerBuilder.h"

#include <string>

#include "content/models/SoldierModel.h"
#include "content/models/ViewModelClips.h"
#include "content/models/ViewModelController.h"
#include "content/models/WeaponModels.h"
#include "content/player/HipCant.h"
#include "content/player/WeaponHolds.h"
#include "content/player/WeaponsFile.h"
#include "content/sounds/SoundLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraControl.h"
#include "kit/Layers.h"
#include "kit/camera/AimAssist.h"
#include "kit/camera/CamAndWeapAnims.h"
#include "kit/camera/HeadFollow.h"
#include "kit/camera/MouseLook.h"
#include "kit/input/InputControl.h"
#include "kit/player/FPSPlayer.h"
#include "kit/player/FPSWalker.h"
#include "kit/player/FadeOverlay.h"
#include "kit/player/PlayerCharacter.h"
#include "kit/player/PlayerUse.h"
#include "kit/player/UnderwaterView.h"
#include "kit/weapons/Grenade.h"
#include "kit/weapons/GunSway.h"
#include "kit/weapons/Ironsights.h"
#include "kit/weapons/PlayerWeapons.h"
#include "kit/weapons/ScopeOverlay.h"
#include "kit/weapons/ShotEffects.h"
#include "kit/weapons/WeaponBehavior.h"

namespace content {
namespace {

using kit::WeaponClass;

// An empty list in the setup means "take the default file", not "no weapons". The player goes
// unarmed only if that file fails to load, which is logged, or lists nothing.
std::vector<kit::WeaponConfig> WeaponsOrDefault(const PlayerSetup& setup) {
  if (!setup.weapons.empty()) {
    return setup.weapons;
  }
  auto loaded = LoadWeaponsFile(DefaultWeaponsFile());
  if (!loaded.Ok()) {
    engine::Log::Error("player: {}", loaded.Error());
    return {};
  }
  return loaded.Value();
}

const char* FireSoundName(const kit::WeaponConfig& weapon, int variant) {
  switch (weapon.weaponClass) {
    case WeaponClass::Pistol:
      return "gun_pistol";
    case WeaponClass::Rifle:
      // Any rifle after the first sounds like the M4, since only variant 0 is the AK-47.
      return variant == 0 ? "gun_rifle_ak47" : "gun_rifle_m4";
    case WeaponClass::Shotgun:
      return "gun_shotgun";
    case WeaponClass::Smg:
      return "gun_smg";
    case WeaponClass::Sniper:
      return "gun_sniper";
    case WeaponClass::Grenade:
      return "grenade_bounce";
  }
  // Reached only by a value that no case above names.
  return "gun_pistol";
}

// The weapon holder's offset that puts `sight` (weapon space) on the eye's line, the hold's
// sight distance in front of it. At rest the weapon's space is the hold's grip, unturned.
engine::Vector3 AimPosition(const ViewModelHold& hold, engine::Vector3 sight) {
  // Say grip (0.1, -0.2, 0.3), sight (0, 0.05, 0.1) and sight distance 0.3: the mark rests at
  // (0.1, -0.15, 0.4), the offset is (-0.1, 0.15, -0.1), and the two add up to (0, 0, 0.3),
  // straight ahead of the eye.
  const engine::Vector3 atRest = hold.grip + sight;
  return {-atRest.x, -atRest.y, hold.sightDistance - atRest.z};
}

// Leaves the walker without its look, which Wire sets once the camera rig has made the MouseLook.
engine::Node& BuildBody(engine::World& world, const PlayerSetup& setup, PlayerRig& rig) {
  engine::Node& player = world.CreateNode("Player");
  player.transform().SetPosition(setup.position);
  auto& capsule = player.AddComponent<engine::CharacterController>();
  // Half the height up puts the capsule's bottom at the node's origin, so the node's position is
  // where the feet stand; a capsule 1.8 m high would have its centre at 0.9.
  capsule.center = {0.0f, capsule.height * 0.5f, 0.0f};
  rig.input = &player.AddComponent<kit::InputControl>();
  auto& walker = player.AddComponent<kit::FPSWalker>();
  rig.fps = &player.AddComponent<kit::FPSPlayer>();
  walker.input = rig.input;
  walker.capsule = &capsule;
  walker.mainObj = &player;

  // The body that sticks out past a corner, for the NPCs to see and shoot at.
  engine::Node& lean = world.CreateNode("LeanBody", &player);
  lean.SetLayer(kit::kPlayerLayer);
  auto& leanCollider = lean.AddComponent<engine::CapsuleCollider>();
  leanCollider.radius = 0.2f;
  leanCollider.height = 0.6f;
  walker.leanObj = &lean;
  walker.leanCollider = &leanCollider;
  return player;
}

engine::Node& BuildCameraRig(engine::World& world, const PlayerSetup& setup, PlayerRig& rig) {
  engine::Node& cameraRig = world.CreateNode("CameraRig");
  // Eye height above the feet. The rig has no parent, so the start position has to be given to it
  // as well as to the body.
  cameraRig.transform().SetPosition(setup.position + engine::Vector3(0.0f, 1.62f, 0.0f));
  rig.mouseLook = &cameraRig.AddComponent<kit::MouseLook>();
  rig.mouseLook->input = rig.input;
  // The starting direction goes in through the mouse look's own angle, not through the node's
  // rotation.
  rig.mouseLook->rotationX = setup.yaw;
  cameraRig.AddComponent<kit::CamAndWeapAnims>();

  engine::Node& camera = world.CreateNode("MainCamera", &cameraRig);
  camera.SetTag("MainCamera");
  rig.cameraComponent = &camera.AddComponent<engine::Camera>();
  rig.cameraComponent->fieldOfView = 65.0f;
  // Close enough that a weapon held just in front of the eye is not cut off by the near plane.
  rig.cameraComponent->nearClip = 0.03f;
  camera.AddComponent<engine::AudioListener>();
  // Any map may have water: the view turns to water when the camera goes under.
  camera.AddComponent<kit::UnderwaterView>();
  rig.cameraRig = &cameraRig;
  rig.camera = &camera;
  return cameraRig;
}

// Needs rig.weaponHolder and rig.weapons, which BuildWeapons sets first. Without view models the
// weapon still gets its settings and sounds and its place in the order, but its model, animator,
// muzzle and aim position stay at their defaults.
void BuildWeapon(engine::World& world, const PlayerSetup& setup, const kit::WeaponConfig& config,
                 int variant, PlayerRig& rig) {
  engine::Node& weaponNode = world.CreateNode(config.name, rig.weaponHolder);
  auto& weapon = weaponNode.AddComponent<kit::WeaponBehavior>();
  weapon.Configure(config);
  weapon.haveWeapon = true;
  weapon.audioSource = &weaponNode.AddComponent<engine::AudioSource>();
  weapon.fireSound = Sound(FireSoundName(config, variant));
  weapon.reloadSound = Sound("weapon_reload");
  weapon.emptySound = Sound("weapon_empty");
  weapon.explosionSound = Sound("grenade_explosion");
  weapon.meleeSwingSound = Sound("melee_swing");
  weapon.meleeHitSound = Sound("melee_hit");
  // Both times come from the view model's clips, so a change of clip length there reaches the
  // weapon without an edit here.
  weapon.reloadAnimSeconds = kViewModelReloadSeconds;
  weapon.meleeAnimSeconds = kViewModelMeleeSeconds;
  weapon.meleeTrigger =
      config.weaponClass == WeaponClass::Pistol ? kViewModelWhipTrigger : kViewModelMeleeTrigger;
  if (config.weaponClass == WeaponClass::Grenade) {
    // Thrown, the grenade looks as it did in the hand.
    weapon.grenadePrefab = kit::GrenadePrefab([](engine::Node& body) {
      AddModelRenderers(body, *GetWeaponModel(WeaponClass::Grenade, 0, ModelDetail::Far).model);
    });
  }
  if (setup.viewModels) {
    // The same hold places the model, cants it at the hip and gives the aim position; taking them
    // from different holds would put the sights off the eye's line.
    const ViewModelHold hold = WeaponHold(config.weaponClass);
    engine::Node& model = BuildViewModel(world, HandLook{}, &weaponNode,
                                         GetWeaponModel(config.weaponClass, variant), hold);
    model.AddComponent<HipCant>().hipAngles = hold.hipAngles;
    // All the models hang under one holder, so each starts hidden or they would show on top of one
    // another.
    model.SetActive(false);
    weapon.viewModel = &model;
    weapon.animator = model.GetComponent<engine::Animator>();
    weapon.muzzle = model.FindChild("WeaponPivot/Weapon/Muzzle");
    // A grenade has no sight mark, so no such child is found and its aim position is left alone.
    if (const engine::Node* sight =
            model.FindChild(std::string(kViewModelWeaponPath) + "/" + kViewModelSightName)) {
      weapon.aimPosition = AimPosition(hold, sight->transform().localPosition());
    }
  }
  // The order of the configs becomes the order of the weapons.
  rig.weapons->weaponOrder.emplace_back(&weapon);
}

void BuildWeapons(engine::World& world, const PlayerSetup& setup, PlayerRig& rig) {
  engine::Node& holder = world.CreateNode("WeaponHolder", rig.camera);
  // AddCameraControl leaves this layer out of its clip mask, so the weapon in hand does not push
  // the orbit camera.
  holder.SetLayer(kit::kViewModelLayer);
  rig.weaponHolder = &holder;
  rig.weapons = &holder.AddComponent<kit::PlayerWeapons>();
  holder.AddComponent<kit::GunSway>().mouseLook = rig.mouseLook;

  int rifles = 0;
  for (const kit::WeaponConfig& config : WeaponsOrDefault(setup)) {
    // Only rifles are counted: pistol, rifle, shotgun, rifle get variants 0, 0, 0, 1, so the first
    // rifle is the AK-47 and the second the M4.
    const int variant = config.weaponClass == WeaponClass::Rifle ? rifles++ : 0;
    BuildWeapon(world, setup, config, variant, rig);
  }
}

// After the input, so a press acts in the frame it is read.
void AddUse(PlayerRig& rig) {
  rig.use = &rig.player->AddComponent<kit::PlayerUse>();
  rig.use->input = rig.input;
  rig.use->walker = rig.player->GetComponent<kit::FPSWalker>();
  rig.use->eye = rig.camera;
}

// Runs after the body, camera rig and weapons are built, because it dereferences what they left in
// the rig without a check. It also makes the parts that need several of them at once: shot
// effects, fade, sights, scope and aim assist.
void Wire(engine::World& world, const PlayerSetup& setup, PlayerRig& rig) {
  auto* walker = rig.player->GetComponent<kit::FPSWalker>();
  auto* anims = rig.cameraRig->GetComponent<kit::CamAndWeapAnims>();
  walker->look = rig.mouseLook;
  anims->walker = walker;

  engine::Node& effectsNode = world.CreateNode("ShotEffects");
  auto& effects = effectsNode.AddComponent<kit::ShotEffects>();
  effects.hardImpactSound = Sound("impact_concrete");
  effects.metalImpactSound = Sound("impact_metal");
  effects.woodImpactSound = Sound("impact_wood");
  effects.fleshImpactSound = Sound("impact_flesh");
  effects.dirtImpactSound = Sound("impact_dirt");
  effects.sandImpactSound = Sound("impact_sand");
  effects.snowImpactSound = Sound("impact_snow");
  effects.camAnims = anims;

  kit::PlayerWeapons& weapons = *rig.weapons;
  weapons.input = rig.input;
  weapons.player = rig.fps;
  weapons.walker = walker;
  weapons.mouseLook = rig.mouseLook;
  weapons.camAnims = anims;
  weapons.cameraObj = rig.camera;
  weapons.effects = &effects;

  kit::FPSPlayer& fps = *rig.fps;
  fps.input = rig.input;
  fps.walker = walker;
  fps.mouseLook = rig.mouseLook;
  fps.weaponObj = rig.weaponHolder;
  fps.playerWeapons = rig.weapons;
  fps.cameraObj = rig.camera;
  fps.fadeObject = kit::FadeOverlayPrefab();
  fps.fadeOverlay = &world.CreateNode("FadeOverlay", rig.player).AddComponent<kit::FadeOverlay>();

  auto& sights = rig.player->AddComponent<kit::Ironsights>();
  sights.player = rig.fps;
  sights.walker = walker;
  sights.mouseLook = rig.mouseLook;
  sights.playerWeapons = rig.weapons;
  sights.camAnims = anims;
  sights.weaponObj = rig.weaponHolder;
  sights.camera = rig.cameraComponent;
  // The weapons were built before the sights existed, so their hip cants get the link here. A
  // weapon without a view model is passed over; one with a model has a HipCant from BuildWeapon,
  // hence no null check.
  for (const engine::Handle<kit::WeaponBehavior>& weapon : weapons.weaponOrder) {
    if (engine::Node* model = weapon->viewModel.Get()) {
      model->GetComponent<HipCant>()->ironsights = &sights;
    }
  }
  // Added after the sights, so it reads what they decided in the same frame.
  rig.scope = &world.CreateNode("ScopeOverlay", rig.player).AddComponent<kit::ScopeOverlay>();
  rig.scope->ironsights = &sights;

  auto& assist = rig.cameraRig->AddComponent<kit::AimAssist>();
  assist.input = rig.input;
  assist.player = rig.fps;
  assist.eye = rig.camera;
  // The link goes both ways: the assist reads the shared input, and the mouse look, built earlier,
  // learns of the assist only now.
  rig.mouseLook->assist = &assist;

  // With a CameraControl asked for, the head follow is left out even if the setup wants it;
  // AddCameraControl then puts its component on the camera instead.
  if (setup.headFollow && !setup.cameraControl) {
    auto& follow = rig.cameraRig->AddComponent<kit::HeadFollow>();
    follow.walker = walker;
    follow.camAnims = anims;
    follow.ironsights = &sights;
  }
}

void BuildThirdPersonBody(engine::World& world, PlayerRig& rig) {
  engine::Node& soldier = BuildSoldier(world, TeamLook(0), rig.player);
  // Starts hidden; PlayerCharacter below is given the node and its animator.
  soldier.SetActive(false);
  auto& character = rig.player->AddComponent<kit::PlayerCharacter>();
  character.body = &soldier;
  character.animator = soldier.GetComponent<engine::Animator>();
  character.player = rig.fps;
  character.walker = rig.player->GetComponent<kit::FPSWalker>();
  character.mouseLook = rig.mouseLook;
}

// The player's feet are its node's origin: the orbit's pivot and offsets are measured from there.
void AddCameraControl(PlayerRig& rig) {
  auto& control = rig.camera->AddComponent<game::CameraControl>();
  control.playerObj = rig.player;
  control.offset = {0.45f, 1.45f};
  // Taken from the walker once, at build time; a standing height changed later has to be set here
  // too.
  control.fpZoomHeadHeight = rig.player->GetComponent<kit::FPSWalker>()->standingCamHeight;
  // Scenery only: people and what they carry never push the camera about.
  control.clipMask =
      engine::kAllLayers &
      ~(engine::LayerBit(kit::kIgnoreRaycastLayer) | engine::LayerBit(kit::kPlayerLayer) |
        engine::LayerBit(kit::kNpcLayer) | engine::LayerBit(kit::kDeadBodyLayer) |
        engine::LayerBit(kit::kPickupLayer) | engine::LayerBit(kit::kViewModelLayer));
  rig.cameraControl = &control;
}

}  // namespace

PlayerRig BuildPlayer(engine::World& world, const PlayerSetup& setup) {
  PlayerRig rig;
  {
    // The inner block ends this scope before the two colliders are paired below, which needs them
    // in the physics world already.
    engine::World::BuildScope scope(world);
    // Each part updates in its kit phase (kit/UpdateOrder.h), whatever the order built in.
    rig.player = &BuildBody(world, setup, rig);
    BuildCameraRig(world, setup, rig);
    BuildWeapons(world, setup, rig);
    Wire(world, setup, rig);
    AddUse(rig);
    if (setup.thirdPersonBody) {
      BuildThirdPersonBody(world, rig);
    }
    if (setup.cameraControl) {
      AddCameraControl(rig);
    }
  }
  // Now that both are in the physics world: the lean body rides inside the capsule.
  auto* capsule = rig.player->GetComponent<engine::CharacterController>();
  // Found by the name BuildBody gave the node; rename one and the other must follow, as the result
  // is used unchecked.
  auto* lean = rig.player->FindChild("LeanBody")->GetComponent<engine::CapsuleCollider>();
  engine::PhysicsWorld::Of(world).IgnoreCollision(*capsule, *lean);
  return rig;
}

}  // namespace content
