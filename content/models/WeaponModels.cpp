/*
 * Makes the weapon models from code and hangs them on scene nodes. GetWeaponModel looks in a cache
 * by class, variant and detail; on a miss Build picks one maker function, which assembles the
 * parts and returns them with the muzzle, the eye's mark and the hand holds. AddWeaponModel then
 * puts the meshes on a node and the two marks below it as children. Guns share one space, in
 * metres: origin at the grip, +Z to the muzzle, +Y up, +X to the right. Marks and holds are mostly
 * plain numbers beside the parts they belong to, so moving a part means moving them too.
 */
#include "content/models/WeaponModels.h"

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <tuple>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

using engine::Vector2;
using engine::Vector3;

// sRGB [0, 1]. Mid greys rather than black, so the bevels and the light across the parts show.
constexpr Vector3 kBlued{0.24f, 0.25f, 0.27f};
constexpr Vector3 kSteel{0.32f, 0.33f, 0.35f};
constexpr Vector3 kBrightSteel{0.58f, 0.59f, 0.61f};
constexpr Vector3 kBlackPolymer{0.17f, 0.17f, 0.18f};
constexpr Vector3 kBakelite{0.36f, 0.17f, 0.09f};
constexpr Vector3 kWalnut{0.56f, 0.31f, 0.15f};
constexpr Vector3 kOliveDrab{0.35f, 0.37f, 0.24f};
constexpr Vector3 kGrenadeOlive{0.31f, 0.36f, 0.21f};
constexpr Vector3 kBrass{0.80f, 0.63f, 0.30f};
constexpr Vector3 kShellRed{0.60f, 0.11f, 0.09f};
constexpr Vector3 kLens{0.08f, 0.13f, 0.22f};

// A left hand under a fore-end along Z: fingers toward the muzzle, palm below, the back of the
// hand turned out to the left by roll degrees.
HandHold UnderForeEnd(Vector3 middle, float radius, float roll = -45.0f) {
  // The hand's +X (back of the mirrored hand's palm side) down, its +Y along the barrel.
  const glm::mat3 frame(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f),
                        Vector3(1.0f, 0.0f, 0.0f));
  // The matrix columns say where the hand's X, Y and Z axes go: to +Y, +Z and +X. That is a cyclic
  // swap with determinant 1, a pure rotation, which quat_cast needs. The roll is multiplied on the
  // left, so it turns the placed hand about the barrel and the fingers keep pointing along it.
  return {middle, engine::AngleAxis(roll, engine::kVectorForward) * glm::quat_cast(frame), radius};
}

// The eye's mark and where it is drawn, plus the rest.
struct Built {
  // All positions and holds are in the model's own space. An empty sight gives the weapon no
  // aiming mark, and an empty leftHand leaves the left arm undrawn.
  Model model;
  Vector3 muzzle;
  std::optional<Vector3> sight;
  HandHold rightHand;
  std::optional<HandHold> leftHand;
};

// The slide runs from z -0.05 to 0.145, the muzzle ring from there to 0.151, and the muzzle mark
// sits 1 mm beyond it at the same height, 0.024. Both hands close round the one grip, so their
// holds share a tilt of 14 degrees; the left one's radius is 0.033 against 0.017 because it goes
// round the right hand's fingers.
Built Pistol(ModelDetail detail) {
  GunParts gun(detail);
  // Slide, with its muzzle, ejection port and rear serrations.
  gun.Block(Finish::Metal, kBlued, {0.029f, 0.034f, 0.195f}, {0.0f, 0.025f, 0.0475f}, 0.004f);
  gun.Tube(Finish::Metal, kSteel, 0.0075f, 0.0045f, 0.145f, 0.151f, 0.024f);
  // Small parts are built for the close detail alone. Each stands slightly proud of the slide,
  // whose side is at x 0.0145: the port reaches 0.0155 and the serrations 0.0152. Faces in the
  // same plane would flicker against each other.
  if (gun.Close()) {
    gun.Block(Finish::Metal, kSteel, {0.002f, 0.011f, 0.032f}, {0.0145f, 0.031f, 0.045f}, 0.0f);
    for (int i = 0; i < 6; ++i) {
      for (float side : {-1.0f, 1.0f}) {
        gun.Block(Finish::Metal, kBlackPolymer, {0.0012f, 0.024f, 0.0022f},
                  {side * 0.0146f, 0.024f, -0.046f + 0.0045f * static_cast<float>(i)}, 0.0f);
      }
    }
  }
  const Vector3 sight = gun.IronSights(kBlackPolymer, 0.049f, -0.038f, 0.042f, 0.136f, 0.042f);
  // Frame: dust cover, grip, trigger guard and trigger, magazine base.
  gun.Block(Finish::Polymer, kBlackPolymer, {0.026f, 0.016f, 0.115f}, {0.0f, 0.0f, 0.083f}, 0.004f);
  // Profile points are (z, y) pairs, the outline seen from the side, and the last number is the
  // width across X. The first point here is 16 mm ahead of the origin and 8 mm above it.
  gun.Profile(Finish::Polymer, kBlackPolymer,
              {{0.016f, 0.008f},
               {0.009f, -0.028f},
               {0.002f, -0.066f},
               {-0.006f, -0.098f},
               {-0.048f, -0.100f},
               {-0.041f, -0.062f},
               {-0.037f, -0.022f},
               {-0.052f, 0.002f},
               {-0.046f, 0.010f}},
              0.030f);
  gun.TriggerGuard(Finish::Polymer, kBlackPolymer, -0.006f, -0.032f, 0.046f, 0.006f);
  gun.Trigger(kSteel, {0.0f, -0.004f, 0.026f});
  // The base overlaps the foot of the grip by about a millimetre, from y -0.099 down to -0.107, so
  // no gap shows between them.
  gun.Block(Finish::Polymer, kBlackPolymer, {0.032f, 0.008f, 0.046f}, {0.0f, -0.103f, -0.028f},
            0.002f);
  return {gun.model().Build(),
          {0.0f, 0.024f, 0.152f},
          sight,
          HandHold{{0.0f, -0.046f, -0.020f}, engine::Euler(14.0f, 0.0f, 0.0f), 0.017f},
          // The left hand cupped round the right one's fingers.
          HandHold{{0.004f, -0.058f, -0.008f}, engine::Euler(14.0f, 0.0f, 0.0f), 0.033f}};
}

Built Ak47(ModelDetail detail) {
  GunParts gun(detail);
  // Receiver with its rounded dust cover, selector and charging handle.
  gun.Block(Finish::Metal, kBlued, {0.044f, 0.058f, 0.30f}, {0.0f, 0.0f, 0.07f}, 0.004f);
  // The cylinder is as wide as the receiver, 0.044, and is squashed before it is turned along the
  // barrel. Its local Z ends up vertical, so the scale of 0.5 halves the height: the cover rises
  // 11 mm above the receiver's top at y 0.029, not 22.
  gun.model().Add(engine::MakeCylinder(0.022f, 0.27f, gun.Sides(14)),
                  {.finish = Finish::Metal,
                   .colour = kBlued,
                   .position = {0.0f, 0.029f, 0.075f},
                   .rotation = AlongZ(),
                   .scale = {1.0f, 1.0f, 0.5f}});
  gun.Block(Finish::Metal, kSteel, {0.004f, 0.014f, 0.075f}, {-0.024f, 0.014f, 0.12f}, 0.001f,
            engine::Euler(-4.0f, 0.0f, 0.0f));
  gun.Block(Finish::Metal, kSteel, {0.014f, 0.010f, 0.014f}, {-0.028f, 0.018f, 0.175f}, 0.002f);
  // Rear sight block and leaf; front sight on its block near the muzzle.
  const Vector3 sight = gun.IronSights(kBlued, 0.064f, 0.235f, 0.030f, 0.555f, 0.030f);
  gun.Block(Finish::Metal, kBlued, {0.024f, 0.024f, 0.026f}, {0.0f, 0.020f, 0.555f}, 0.004f);
  // The two ears guard the front sight at the same z, 0.555. Their inner faces are at x 0.007 on
  // each side, which leaves a gap of 14 mm to see the post through.
  for (float side : {-1.0f, 1.0f}) {
    gun.Block(Finish::Metal, kBlued, {0.003f, 0.030f, 0.012f}, {side * 0.0085f, 0.048f, 0.555f},
              0.0008f);
  }
  // Wooden handguards, gas tube and block, barrel and muzzle brake.
  gun.Block(Finish::Wood, kWalnut, {0.054f, 0.056f, 0.19f}, {0.0f, -0.006f, 0.33f}, 0.010f);
  gun.Block(Finish::Wood, kWalnut, {0.040f, 0.026f, 0.15f}, {0.0f, 0.038f, 0.32f}, 0.008f);
  gun.Rod(Finish::Metal, kBlued, 0.0095f, 0.395f, 0.465f, 0.041f);
  gun.Block(Finish::Metal, kBlued, {0.026f, 0.050f, 0.030f}, {0.0f, 0.024f, 0.468f}, 0.004f);
  gun.Rod(Finish::Metal, kBlued, 0.0095f, 0.22f, 0.60f, 0.012f);
  // The brake starts at 0.595, 5 mm before the barrel ends, so the joint is closed. Its far end,
  // 0.635, is the z of the muzzle mark below.
  gun.Tube(Finish::Metal, kSteel, 0.0125f, 0.007f, 0.595f, 0.635f, 0.012f);
  // Bakelite grip, steel trigger guard and trigger, curved magazine.
  const HandHold grip =
      gun.PistolGrip(Finish::Polymer, kBakelite, -0.009f, -0.018f, 0.094f, 14.0f, 0.030f);
  gun.TriggerGuard(Finish::Metal, kBlued, -0.019f, -0.049f, 0.078f, 0.012f);
  gun.Trigger(kSteel, {0.0f, -0.018f, 0.050f});
  // The magazine is one section swept along these points. Each step leans further forward than the
  // last, z growing by 8, 18, 24 and 30 mm, which makes the curve. The path starts at y -0.015,
  // inside the receiver whose underside is at -0.029, so the top end stays hidden.
  gun.Bar(Finish::Metal, kSteel, 0.026f, 0.066f,
          {{0.0f, -0.015f, 0.118f},
           {0.0f, -0.080f, 0.126f},
           {0.0f, -0.140f, 0.144f},
           {0.0f, -0.190f, 0.168f},
           {0.0f, -0.232f, 0.198f}});
  // The stock, with a steel butt plate.
  gun.Profile(Finish::Wood, kWalnut,
              {{-0.075f, 0.038f},
               {-0.335f, 0.008f},
               {-0.340f, -0.112f},
               {-0.160f, -0.048f},
               {-0.075f, -0.018f}},
              0.036f);
  // The tilt follows the stock's rear edge, which moves back 5 mm over a drop of 120 mm, a little
  // over 2 degrees. The plate's centre, y -0.052, is the middle of that edge.
  gun.Block(Finish::Metal, kBlued, {0.038f, 0.124f, 0.008f}, {0.0f, -0.052f, -0.341f}, 0.002f,
            engine::Euler(-2.0f, 0.0f, 0.0f));
  return {gun.model().Build(),
          {0.0f, 0.012f, 0.635f},
          sight,
          grip,
          UnderForeEnd({0.0f, -0.004f, 0.32f}, 0.026f)};
}

Built M4(ModelDetail detail) {
  GunParts gun(detail);
  // Upper and lower receivers, magazine well, the flat-top rail.
  gun.Block(Finish::Metal, kBlued, {0.034f, 0.046f, 0.19f}, {0.0f, 0.022f, 0.025f}, 0.004f);
  gun.Block(Finish::Metal, kBlued, {0.032f, 0.038f, 0.15f}, {0.0f, -0.017f, 0.020f}, 0.004f);
  gun.Block(Finish::Metal, kBlued, {0.032f, 0.040f, 0.072f}, {0.0f, -0.050f, 0.076f}, 0.004f);
  gun.Block(Finish::Metal, kBlued, {0.022f, 0.008f, 0.19f}, {0.0f, 0.049f, 0.025f}, 0.002f);
  if (gun.Close()) {
    // Eleven ridges 17 mm apart run from z -0.06 to 0.11 and stay within the rail, which spans
    // -0.07 to 0.12. Each is sunk 1 mm into the rail's top at y 0.053.
    for (int i = 0; i < 11; ++i) {
      gun.Block(Finish::Metal, kSteel, {0.024f, 0.004f, 0.007f},
                {0.0f, 0.054f, -0.06f + 0.017f * static_cast<float>(i)}, 0.001f);
    }
    // Charging handle at the back, forward assist, ejection port cover.
    gun.Block(Finish::Metal, kSteel, {0.030f, 0.008f, 0.012f}, {0.0f, 0.038f, -0.075f}, 0.002f);
    gun.Rod(Finish::Metal, kSteel, 0.006f, -0.05f, -0.02f, 0.030f, 0.019f);
  }
  // Rear flip-up aperture, the A-frame front sight, the handguard with its delta ring.
  gun.Block(Finish::Metal, kBlued, {0.020f, 0.020f, 0.024f}, {0.0f, 0.063f, -0.045f}, 0.003f);
  gun.Tube(Finish::Metal, kBlued, 0.0065f, 0.0025f, -0.047f, -0.043f, 0.080f);
  // This mark is written by hand, not returned by IronSights, and must stay at the centre of the
  // aperture tube above. The front post is 12 mm high about y 0.074, so its tip also comes to
  // 0.080 and lines up when aiming.
  const Vector3 sight{0.0f, 0.080f, -0.045f};
  gun.Profile(Finish::Metal, kBlued,
              {{0.345f, 0.006f}, {0.385f, 0.006f}, {0.371f, 0.074f}, {0.361f, 0.074f}}, 0.016f);
  gun.Block(Finish::Metal, kBlued, {0.003f, 0.012f, 0.004f}, {0.0f, 0.074f, 0.366f}, 0.0005f);
  // Turned takes (radius, distance along the barrel) pairs, then the starting z and the axis
  // height. The handguard therefore runs from 0.125 to 0.335 about y 0.018, the barrel's own axis,
  // and the left hand's hold at z 0.25 lies on it.
  gun.Turned(Finish::Polymer, kBlackPolymer,
             {{0.020f, 0.0f}, {0.027f, 0.006f}, {0.027f, 0.20f}, {0.021f, 0.21f}}, 0.125f, 0.018f);
  gun.Tube(Finish::Metal, kBlued, 0.030f, 0.020f, 0.115f, 0.128f, 0.018f);
  // Barrel, flash hider.
  gun.Rod(Finish::Metal, kBlued, 0.0085f, 0.33f, 0.55f, 0.018f);
  gun.Tube(Finish::Metal, kSteel, 0.011f, 0.006f, 0.548f, 0.60f, 0.018f);
  // Grip, trigger guard and trigger, the straight magazine.
  const HandHold grip =
      gun.PistolGrip(Finish::Polymer, kBlackPolymer, -0.0105f, -0.036f, 0.086f, 14.0f, 0.028f);
  gun.TriggerGuard(Finish::Metal, kBlued, -0.036f, -0.058f, 0.040f, 0.004f);
  gun.Trigger(kSteel, {0.0f, -0.034f, 0.024f});
  // The straight magazine starts at y -0.060, 10 mm up inside the well, which reaches down to
  // -0.070.
  gun.Bar(Finish::Metal, kSteel, 0.024f, 0.062f,
          {{0.0f, -0.060f, 0.078f}, {0.0f, -0.130f, 0.084f}, {0.0f, -0.200f, 0.100f}});
  // Buffer tube and collapsible stock.
  gun.Rod(Finish::Metal, kBlued, 0.015f, -0.24f, -0.07f, 0.022f);
  gun.Profile(Finish::Polymer, kBlackPolymer,
              {{-0.170f, 0.044f},
               {-0.305f, 0.044f},
               {-0.312f, 0.034f},
               {-0.312f, -0.088f},
               {-0.290f, -0.088f},
               {-0.222f, -0.024f},
               {-0.170f, -0.004f}},
              0.040f);
  return {gun.model().Build(),
          {0.0f, 0.018f, 0.60f},
          sight,
          grip,
          UnderForeEnd({0.0f, 0.018f, 0.25f}, 0.028f)};
}

Built Shotgun(ModelDetail detail) {
  GunParts gun(detail);
  // Receiver, barrel and magazine tube, the clamp between them.
  gun.Block(Finish::Metal, kBlued, {0.040f, 0.060f, 0.19f}, {0.0f, 0.012f, 0.045f}, 0.005f);
  gun.Tube(Finish::Metal, kBlued, 0.0125f, 0.009f, 0.14f, 0.68f, 0.026f);
  gun.Rod(Finish::Metal, kBlued, 0.011f, 0.14f, 0.58f, -0.004f);
  gun.Rod(Finish::Metal, kSteel, 0.012f, 0.58f, 0.60f, -0.004f);
  // The clamp spans y -0.014 to 0.036, enough to take in the axes of both the barrel at 0.026 and
  // the magazine tube at -0.004.
  gun.Block(Finish::Metal, kBlued, {0.020f, 0.050f, 0.015f}, {0.0f, 0.011f, 0.55f}, 0.003f);
  // A bead at the muzzle, a notch at the back of the receiver.
  const float sightY = 0.0435f;
  // The bead's centre is one radius below sightY, so its top touches the line of sight. The lower
  // part sinks into the barrel, whose top is at 0.0385, and the bead doesn't float.
  gun.model().Add(
      engine::MakeSphere(0.0035f, 4, gun.Sides(8)),
      {.finish = Finish::Metal, .colour = kBrass, .position = {0.0f, sightY - 0.0035f, 0.672f}});
  for (float side : {-1.0f, 1.0f}) {
    gun.Block(Finish::Metal, kBlued, {0.004f, 0.004f, 0.008f},
              {side * 0.004f, sightY - 0.0015f, 0.0f}, 0.0f);
  }
  const Vector3 sight{0.0f, sightY, 0.0f};
  // The ribbed wooden pump round the magazine tube.
  std::vector<Vector2> pump = {{0.0f, 0.0f}, {0.021f, 0.0f}};
  // Each rib stays at radius 0.026 for 11 mm and drops to 0.0235 over 3 mm; the next one starts 5
  // mm later. The z values must keep rising: the last rib starts at 0.145 and ends at 0.159, short
  // of the pump's end at 0.17. The points at radius 0 before and after the loop close the two
  // ends.
  for (int rib = 0; rib < 8; ++rib) {
    const float z = 0.012f + 0.019f * static_cast<float>(rib);
    pump.insert(pump.end(), {{0.026f, z}, {0.026f, z + 0.011f}, {0.0235f, z + 0.014f}});
  }
  pump.insert(pump.end(), {{0.0235f, 0.17f}, {0.0f, 0.17f}});
  gun.Turned(Finish::Wood, kWalnut, pump, 0.30f, -0.006f);
  // Shells in a carrier on the left of the receiver.
  gun.Block(Finish::Polymer, kBlackPolymer, {0.004f, 0.036f, 0.11f}, {-0.0215f, 0.012f, 0.05f},
            0.001f);
  // A pitch of 25 mm leaves 4 mm between shells 21 mm thick. Their inner sides, at x -0.034 +
  // 0.0105 = -0.0235, just touch the carrier's outer face. They stand upright with the brass at
  // the bottom, so the cylinders need no rotation.
  for (int shell = 0; shell < 4; ++shell) {
    const float z = 0.012f + 0.025f * static_cast<float>(shell);
    gun.model().Add(
        engine::MakeCylinder(0.0105f, 0.048f, gun.Sides(10)),
        {.finish = Finish::Polymer, .colour = kShellRed, .position = {-0.034f, 0.018f, z}});
    gun.model().Add(engine::MakeCylinder(0.011f, 0.012f, gun.Sides(10)),
                    {.finish = Finish::Metal, .colour = kBrass, .position = {-0.034f, -0.010f, z}});
  }
  // Trigger guard and trigger, and the wooden stock with its pistol grip.
  gun.TriggerGuard(Finish::Metal, kBlued, -0.018f, -0.046f, 0.040f, -0.004f);
  gun.Trigger(kSteel, {0.0f, -0.017f, 0.020f});
  // Stock and pistol grip are one outline, with the grip as the part that dips to y -0.128. No
  // PistolGrip call hands back a hold here, so the right hand's is written out below and has to
  // follow this shape.
  gun.Profile(Finish::Wood, kWalnut,
              {{-0.045f, 0.032f},
               {-0.120f, 0.008f},
               {-0.360f, -0.018f},
               {-0.372f, -0.024f},
               {-0.372f, -0.128f},
               {-0.352f, -0.122f},
               {-0.150f, -0.062f},
               {-0.088f, -0.058f},
               {-0.066f, -0.128f},
               {-0.032f, -0.128f},
               {-0.012f, -0.050f},
               {0.0f, -0.018f},
               {-0.045f, -0.018f}},
              0.038f);
  gun.Block(Finish::Polymer, kBlackPolymer, {0.040f, 0.108f, 0.014f}, {0.0f, -0.076f, -0.378f},
            0.004f);
  return {gun.model().Build(),
          {0.0f, 0.026f, 0.68f},
          sight,
          HandHold{{0.0f, -0.082f, -0.050f}, engine::Euler(14.0f, 0.0f, 0.0f), 0.018f},
          UnderForeEnd({0.0f, -0.006f, 0.385f}, 0.027f)};
}

Built Smg(ModelDetail detail) {
  GunParts gun(detail);
  // The round-edged receiver with its cocking tube and handle, the rear cap.
  gun.Block(Finish::Metal, kBlued, {0.036f, 0.050f, 0.27f}, {0.0f, 0.018f, 0.06f}, 0.010f);
  gun.Rod(Finish::Metal, kBlued, 0.009f, 0.10f, 0.285f, 0.050f);
  gun.Block(Finish::Metal, kSteel, {0.024f, 0.008f, 0.010f}, {-0.018f, 0.052f, 0.17f}, 0.002f,
            engine::Euler(0.0f, 25.0f, 0.0f));
  gun.Block(Finish::Polymer, kBlackPolymer, {0.040f, 0.060f, 0.030f}, {0.0f, 0.018f, -0.085f},
            0.006f);
  // Drum rear sight and hooded front sight: the aperture and the ring's post on one line.
  const float sightY = 0.066f;
  // The quarter turn about Z lays the drum across the gun. Its top comes to y 0.060, where the
  // aperture ring, reaching down to 0.0595, rests on it.
  gun.model().Add(engine::MakeCylinder(0.009f, 0.026f, gun.Sides(12)),
                  {.finish = Finish::Metal,
                   .colour = kBlued,
                   .position = {0.0f, sightY - 0.015f, -0.045f},
                   .rotation = engine::AngleAxis(90.0f, engine::kVectorForward)});
  gun.Block(Finish::Metal, kBlued, {0.014f, 0.010f, 0.016f}, {0.0f, 0.046f, -0.045f}, 0.002f);
  gun.Tube(Finish::Metal, kBlued, 0.0065f, 0.0028f, -0.047f, -0.043f, sightY);
  const Vector3 sight{0.0f, sightY, -0.045f};
  gun.Block(Finish::Metal, kBlued, {0.008f, 0.026f, 0.012f}, {0.0f, 0.052f, 0.285f}, 0.002f);
  // The hood is centred on sightY, and the post inside it is 10 mm high with its centre 5 mm
  // lower, so the tip is at the middle of the ring. Changing sightY moves the aperture, hood, post
  // and eye mark together, but not the blocks that carry them.
  gun.Tube(Finish::Metal, kBlued, 0.013f, 0.0105f, 0.280f, 0.292f, sightY);
  gun.Block(Finish::Metal, kBlued, {0.0025f, 0.010f, 0.003f}, {0.0f, sightY - 0.005f, 0.286f},
            0.0f);
  // Handguard, barrel and its threaded muzzle.
  gun.Block(Finish::Polymer, kBlackPolymer, {0.046f, 0.046f, 0.12f}, {0.0f, 0.004f, 0.245f},
            0.013f);
  gun.Rod(Finish::Metal, kBlued, 0.008f, 0.30f, 0.32f, 0.012f);
  gun.Tube(Finish::Metal, kSteel, 0.011f, 0.006f, 0.315f, 0.335f, 0.012f);
  // Trigger housing and grip, the moulded guard, the slim curved magazine.
  gun.Block(Finish::Polymer, kBlackPolymer, {0.032f, 0.030f, 0.10f}, {0.0f, -0.020f, 0.012f},
            0.005f);
  const HandHold grip =
      gun.PistolGrip(Finish::Polymer, kBlackPolymer, -0.010f, -0.030f, 0.082f, 12.0f, 0.030f);
  gun.TriggerGuard(Finish::Polymer, kBlackPolymer, -0.034f, -0.053f, 0.058f, 0.012f);
  gun.Trigger(kSteel, {0.0f, -0.033f, 0.036f});
  gun.Block(Finish::Metal, kBlued, {0.030f, 0.030f, 0.050f}, {0.0f, -0.016f, 0.098f}, 0.004f);
  gun.Bar(Finish::Metal, kSteel, 0.022f, 0.046f,
          {{0.0f, -0.020f, 0.098f},
           {0.0f, -0.075f, 0.106f},
           {0.0f, -0.130f, 0.124f},
           {0.0f, -0.178f, 0.150f}});
  // The retracted stock: two rods and a butt pad.
  for (float side : {-1.0f, 1.0f}) {
    // The rods fill the space between the rear cap's back face at z -0.10 and the butt pad's front
    // face at -0.235.
    gun.Rod(Finish::Metal, kSteel, 0.004f, -0.235f, -0.10f, 0.024f, side * 0.016f);
  }
  gun.Block(Finish::Polymer, kBlackPolymer, {0.046f, 0.085f, 0.020f}, {0.0f, 0.005f, -0.245f},
            0.006f);
  return {gun.model().Build(),
          {0.0f, 0.012f, 0.335f},
          sight,
          grip,
          UnderForeEnd({0.0f, 0.004f, 0.24f}, 0.026f)};
}

Built Sniper(ModelDetail detail) {
  GunParts gun(detail);
  // The long olive stock with its pistol grip.
  gun.Profile(Finish::Polymer, kOliveDrab,
              {{0.46f, 0.004f},
               {0.465f, -0.022f},
               {0.45f, -0.032f},
               {0.10f, -0.046f},
               {-0.02f, -0.046f},
               {-0.036f, -0.124f},
               {-0.078f, -0.124f},
               {-0.088f, -0.050f},
               {-0.14f, -0.055f},
               {-0.405f, -0.118f},
               {-0.425f, -0.112f},
               {-0.425f, 0.016f},
               {-0.405f, 0.030f},
               {-0.12f, 0.024f},
               {-0.07f, 0.004f}},
              0.048f);
  // Round action, bolt and its knob, tapered barrel, muzzle brake.
  gun.Rod(Finish::Metal, kBlued, 0.017f, -0.075f, 0.16f, 0.018f);
  gun.Rod(Finish::Metal, kSteel, 0.013f, -0.095f, -0.07f, 0.018f);
  // The bolt handle curves out to the right and slightly down. Its last point is about 5 mm from
  // the centre of the knob, inside the knob's 9 mm radius, so the open end is covered.
  gun.Bar(Finish::Metal, kSteel, 0.006f, 0.006f,
          {{0.012f, 0.018f, -0.045f}, {0.038f, 0.012f, -0.050f}, {0.052f, -0.002f, -0.056f}},
          Shading::Smooth);
  gun.model().Add(
      engine::MakeSphere(0.009f, 5, gun.Sides(10)),
      {.finish = Finish::Metal, .colour = kSteel, .position = {0.055f, -0.006f, -0.057f}});
  // The barrel tapers from 13.5 to 9.5 mm in radius over 0.56 m, from the front of the action at z
  // 0.16 to the back of the muzzle brake at 0.72. The brake ends at 0.77, the muzzle mark.
  gun.Turned(Finish::Metal, kBlued,
             {{0.0f, 0.0f}, {0.0135f, 0.0f}, {0.0095f, 0.56f}, {0.0f, 0.56f}}, 0.16f, 0.018f);
  gun.Block(Finish::Metal, kBlued, {0.028f, 0.026f, 0.050f}, {0.0f, 0.018f, 0.745f}, 0.006f);
  if (gun.Close()) {
    for (float z : {0.735f, 0.755f}) {
      for (float side : {-1.0f, 1.0f}) {
        gun.Block(Finish::Metal, kBlackPolymer, {0.002f, 0.012f, 0.007f},
                  {side * 0.0141f, 0.018f, z}, 0.0f);
      }
    }
  }
  // The scope: eyepiece, tube, turrets and objective bell, lenses, on two rings.
  const float scopeY = 0.080f;
  gun.Turned(Finish::Metal, kBlued,
             {{0.0f, 0.0f},
              {0.019f, 0.0f},
              {0.020f, 0.012f},
              {0.020f, 0.050f},
              {0.0135f, 0.070f},
              {0.0135f, 0.215f},
              {0.024f, 0.265f},
              {0.026f, 0.31f},
              {0.0f, 0.31f}},
             -0.09f, scopeY);
  // The turned body is closed at both ends, at z -0.09 and 0.22, so the lenses are thin discs that
  // stand 1.5 mm out of them. They are narrower than the ends, which leaves a rim of the housing
  // round the glass.
  gun.Rod(Finish::Metal, kLens, 0.016f, -0.0915f, -0.089f, scopeY);
  gun.Rod(Finish::Metal, kLens, 0.0225f, 0.219f, 0.2215f, scopeY);
  gun.model().Add(
      engine::MakeCylinder(0.010f, 0.020f, gun.Sides(10)),
      {.finish = Finish::Metal, .colour = kBlued, .position = {0.0f, scopeY + 0.02f, 0.05f}});
  gun.model().Add(engine::MakeCylinder(0.009f, 0.018f, gun.Sides(10)),
                  {.finish = Finish::Metal,
                   .colour = kBlued,
                   .position = {0.020f, scopeY, 0.05f},
                   .rotation = engine::AngleAxis(90.0f, engine::kVectorForward)});
  // Both rings must sit on the straight part of the tube, z -0.02 to 0.125, where its radius is
  // 0.0135. Their inner radius is 0.5 mm less, so they bite into the tube and show no gap.
  for (float z : {0.0f, 0.11f}) {
    gun.Tube(Finish::Metal, kSteel, 0.0165f, 0.013f, z - 0.007f, z + 0.007f, scopeY);
    gun.Block(Finish::Metal, kSteel, {0.016f, scopeY - 0.045f, 0.014f},
              {0.0f, 0.5f * (scopeY + 0.03f), z}, 0.002f);
  }
  // The eye's mark is the back of the eyepiece, the same z at which the turned body above starts.
  const Vector3 sight{0.0f, scopeY, -0.09f};
  // Trigger guard, trigger, and the bipod folded under the fore-end.
  gun.TriggerGuard(Finish::Metal, kBlued, -0.045f, -0.071f, 0.040f, -0.018f);
  gun.Trigger(kSteel, {0.0f, -0.044f, 0.018f});
  gun.Block(Finish::Metal, kBlued, {0.030f, 0.016f, 0.030f}, {0.0f, -0.050f, 0.40f}, 0.004f);
  // The legs run back from the hinge block at z 0.40 to 0.20, below the stock's underside. At a
  // lower detail the hinge block alone remains.
  if (gun.Close()) {
    for (float side : {-1.0f, 1.0f}) {
      gun.Rod(Finish::Metal, kBlued, 0.0045f, 0.20f, 0.40f, -0.056f, side * 0.011f);
    }
  }
  return {gun.model().Build(),
          {0.0f, 0.018f, 0.77f},
          sight,
          HandHold{{0.0f, -0.086f, -0.057f}, engine::Euler(18.0f, 0.0f, 0.0f), 0.017f},
          UnderForeEnd({0.0f, -0.020f, 0.30f}, 0.028f)};
}

// Unlike the guns it stands upright about Y, with the origin inside the body. It has no sight and
// no left hand, and its muzzle mark is simply a point 5 cm ahead of the centre.
Built Grenade(ModelDetail detail) {
  GunParts gun(detail);
  const int sides = gun.Sides(16);
  // The round body, the fuze on top, the spoon down its side, the pin's ring.
  gun.model().Add(engine::MakeLathe({{0.0f, -0.040f},
                                     {0.020f, -0.038f},
                                     {0.030f, -0.028f},
                                     {0.0335f, -0.012f},
                                     {0.033f, 0.006f},
                                     {0.029f, 0.022f},
                                     {0.021f, 0.032f},
                                     {0.012f, 0.036f},
                                     {0.0f, 0.036f}},
                                    sides),
                  {.finish = Finish::Polymer, .colour = kGrenadeOlive, .shading = Shading::Smooth});
  // The fuze starts at y 0.034, 2 mm below the body's top, so the two solids overlap.
  gun.model().Add(
      engine::MakeLathe(
          {{0.0f, 0.034f}, {0.011f, 0.034f}, {0.011f, 0.050f}, {0.008f, 0.056f}, {0.0f, 0.056f}},
          sides),
      {.finish = Finish::Metal, .colour = kSteel});
  // The spoon's path keeps clear of the body as it goes down: at y 0.006 it is at x 0.038 where
  // the body's radius is 0.033.
  gun.Bar(Finish::Metal, kSteel, 0.012f, 0.0022f,
          {{0.0f, 0.056f, 0.0f},
           {0.012f, 0.058f, 0.0f},
           {0.026f, 0.048f, 0.0f},
           {0.035f, 0.030f, 0.0f},
           {0.038f, 0.006f, 0.0f},
           {0.035f, -0.018f, 0.0f}},
          Shading::Flat);
  if (gun.Close()) {
    std::vector<Vector3> ring;
    // Eleven points from 30 to 330 degrees leave the ring open for 60 degrees on its +X side. The
    // pin, lying along X from -0.021 to 0.009 at the ring's height, passes through that opening
    // and joins the ring to the fuze.
    for (int i = 0; i <= 10; ++i) {
      const float angle =
          (30.0f + 30.0f * static_cast<float>(i)) * std::numbers::pi_v<float> / 180.0f;
      ring.push_back({-0.024f + 0.011f * std::cos(angle), 0.046f + 0.011f * std::sin(angle), 0.0f});
    }
    const float r = 0.0014f;
    // The ring lies in the XY plane, so Z is never parallel to the path and can serve as the fixed
    // direction that keeps the square section from twisting.
    gun.model().Add(
        engine::MakeSweep({{-r, -r}, {r, -r}, {r, r}, {-r, r}}, ring, engine::kVectorForward),
        {.finish = Finish::Metal, .colour = kBrightSteel, .shading = Shading::Smooth});
    gun.model().Add(engine::MakeCylinder(0.0014f, 0.03f, 6),
                    {.finish = Finish::Metal,
                     .colour = kBrightSteel,
                     .position = {-0.006f, 0.046f, 0.0f},
                     .rotation = engine::AngleAxis(90.0f, engine::kVectorForward)});
  }
  // Held low in the palm, the spoon under the fingers' roots and the fuze and ring showing
  // above them; the left hand is free, out of view.
  return {gun.model().Build(),
          {0.0f, 0.0f, 0.05f},
          std::nullopt,
          {{0.004f, -0.026f, -0.004f}, engine::Euler(-15.0f, 0.0f, 10.0f), 0.030f},
          std::nullopt};
}

Built Build(kit::WeaponClass weaponClass, int variant, ModelDetail detail) {
  switch (weaponClass) {
    case kit::WeaponClass::Pistol:
      return Pistol(detail);
    case kit::WeaponClass::Rifle:
      return variant == 0 ? Ak47(detail) : M4(detail);
    case kit::WeaponClass::Shotgun:
      return Shotgun(detail);
    case kit::WeaponClass::Smg:
      return Smg(detail);
    case kit::WeaponClass::Sniper:
      return Sniper(detail);
    case kit::WeaponClass::Grenade:
      return Grenade(detail);
  }
  // Reached only by a value outside the cases above, which still gets a usable model.
  return M4(detail);
}

}  // namespace

const WeaponModel& GetWeaponModel(kit::WeaponClass weaponClass, int variant, ModelDetail detail) {
  // Only the rifles have variants.
  const int kind = weaponClass == kit::WeaponClass::Rifle ? (variant == 0 ? 0 : 1) : 0;
  using Key = std::tuple<kit::WeaponClass, int, ModelDetail>;
  // The entries are never erased, and a std::map doesn't move its elements when others are added,
  // so a returned reference stays valid while more weapons are built. The map has no lock: calls
  // must not overlap across threads.
  static std::map<Key, WeaponModel> models;
  // The key holds the reduced kind, not the caller's variant. Rifle variants 1 and 5 share one M4
  // entry, and pistol variants 0 and 3 one pistol, so no mesh is built twice.
  const Key key{weaponClass, kind, detail};
  auto found = models.find(key);
  if (found == models.end()) {
    Built built = Build(weaponClass, kind, detail);
    WeaponModel model{std::make_shared<const Model>(std::move(built.model)), built.muzzle,
                      built.sight, built.rightHand, built.leftHand};
    found = models.emplace(key, std::move(model)).first;
  }
  return found->second;
}

// Marks are set in local space, so they follow the node wherever the weapon is moved or turned.
// Each call adds new children; call it once for a node.
void AddWeaponModel(engine::World& world, engine::Node& node, const WeaponModel& weapon,
                    const char* sightName) {
  AddModelRenderers(node, *weapon.model);
  world.CreateNode("Muzzle", &node).transform().SetLocalPosition(weapon.muzzle);
  // A grenade has no sight, so no such child exists below its node and code that looks for one
  // must allow for that.
  if (weapon.sight) {
    world.CreateNode(sightName, &node).transform().SetLocalPosition(*weapon.sight);
  }
}

}  // namespace content
