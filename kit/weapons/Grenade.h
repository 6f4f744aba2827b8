#pragma once

#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Prefab.h"
#include "engine/physics/LayerMask.h"
#include "kit/Layers.h"

namespace kit {

class ShotEffects;

// A thrown grenade: a physics body that bursts `fuseTime` after the throw. The blast damages
// everything that takes damage within blastRadius, less with distance, unless a wall stands
// between the blast and it; the damage is marked as an explosion.
class Grenade : public engine::Component {
 public:
  float damage = 150.0f;     // hit points at the centre
  float blastRadius = 6.0f;  // metres
  float fuseTime = 3.0f;     // seconds
  bool fromPlayer = true;
  engine::Handle<engine::Node> attacker;
  // Who the blast reaches: characters and the thrower too.
  engine::LayerMask blastMask = kNpcBulletMask;
  // What shields from it: solid scenery, not the characters themselves.
  engine::LayerMask coverMask =
      kNpcBulletMask & ~(engine::LayerBit(kNpcLayer) | engine::LayerBit(kPlayerLayer));
  engine::Handle<ShotEffects> effects;
  engine::AudioClipRef explosionSound;

  bool exploded = false;

  // Launches the body at `velocity` (metres per second) and lights the fuse.
  void Throw(engine::Vector3 velocity);
  // Keeps the grenade from bouncing off the one who threw it.
  void IgnoreThrower(engine::Node& thrower);
  // Bursts now (the fuse calls it).
  void Explode();

 private:
  void DamageInRadius(engine::Vector3 centre);
};

// A grenade body: a small sphere with a rigidbody and the component, on the layer rays ignore.
// addModel, when given, puts the grenade's look on the body's node in place of a plain ball.
engine::Prefab GrenadePrefab(std::function<void(engine::Node&)> addModel = {});

}  // namespace kit
