#pragma once

#include <memory>
#include <optional>

#include "content/models/GunParts.h"
#include "content/models/HandModels.h"
#include "content/models/ModelBuilder.h"
#include "engine/math/Vector.h"
#include "kit/weapons/WeaponConfig.h"

namespace engine {
class Node;
class World;
}  // namespace engine

namespace content {

// One kit weapon's model at its true size, in weapon space: metres, origin at the top of the
// pistol grip (where the web of the right hand sits), barrel along +Z, Y up. The same model
// serves the first-person view, a soldier's hands and the store's turntable.
struct WeaponModel {
  std::shared_ptr<const Model> model;
  engine::Vector3 muzzle{0.0f};  // where shots leave
  // The eye's mark on the line of the sights: the middle of the rear notch or aperture, or the
  // scope's eyepiece. A grenade has none.
  std::optional<engine::Vector3> sight;
  HandHold rightHand;                // on the pistol grip, or round the grenade
  std::optional<HandHold> leftHand;  // on the fore-end, or round the right hand; none: free
};

// The model of a weapon of the kit: variant tells weapons of one kind apart (the rifles: 0 the
// AK-47 with wooden furniture and a curved magazine, 1 the M4). Built once per kind, variant
// and detail, then shared.
const WeaponModel& GetWeaponModel(kit::WeaponClass weaponClass, int variant,
                                  ModelDetail detail = ModelDetail::Close);

// Gives node the weapon's renderers (one per finish), a "Muzzle" child where shots leave and,
// on guns, a `sightName` child at the sight's mark.
void AddWeaponModel(engine::World& world, engine::Node& node, const WeaponModel& weapon,
                    const char* sightName);

}  // namespace content
