#pragma once

#include "content/models/ModelBuilder.h"
#include "engine/math/Vector.h"

namespace content {

// Where a hand closes round part of a weapon, in the weapon's space. The hand's own frame:
// the held part's axis along +Y (the index finger toward +Y), the palm against the part's +X
// side (the back of the hand facing +X), the fingers round its +Z side to the far side where
// the thumb lies above them, the wrist behind (-Z) and below. A left hand is the mirror image
// (palm on -X), in a frame turned the same way.
struct HandHold {
  engine::Vector3 position{0.0f};  // metres: the held part's axis at the middle of the fist
  engine::Quaternion rotation = engine::kQuaternionIdentity;
  float radius = 0.016f;  // metres: of the held part, as far as the fingers are concerned
};

struct HandLook {
  engine::Vector3 glove{0.38f, 0.33f, 0.25f};  // sRGB [0, 1]
  engine::Vector3 sleeve{0.33f, 0.37f, 0.25f};
};

// A gloved hand closed round the held part: palm, four fingers and a thumb.
void AddGlovedHand(ModelBuilder& model, const HandHold& hold, bool left, const HandLook& look);
// Where that hand's wrist is, in the weapon's space.
engine::Vector3 WristOf(const HandHold& hold, bool left);
// The glove's cuff at the wrist and the sleeve from it to the elbow (metres, weapon space).
void AddSleevedForearm(ModelBuilder& model, engine::Vector3 wrist, engine::Vector3 elbow,
                       const HandLook& look);

}  // namespace content
