#pragma once

#include <vector>

#include "content/models/HandModels.h"
#include "content/models/ModelBuilder.h"
#include "engine/math/Vector.h"

namespace content {

// How finely a model is made: Close for the first-person view and the store's turntable, Far
// for a soldier's hands, where round parts need fewer sides and the smallest details none.
enum class ModelDetail { Close, Far };

// Building blocks of the weapon models, in weapon space: metres, barrel along +Z, Y up, X to
// the right; every block is centred on X = 0 unless said otherwise.
class GunParts {
 public:
  explicit GunParts(ModelDetail detail) : detail_(detail) {}

  bool Close() const { return detail_ == ModelDetail::Close; }
  // Sides for a round part that has `close` sides up close.
  int Sides(int close) const;

  // A bevelled block; size in metres, turned by rotation about its centre.
  void Block(Finish finish, engine::Vector3 colour, engine::Vector3 size, engine::Vector3 centre,
             float bevel, engine::Quaternion rotation = engine::kQuaternionIdentity);
  // A round rod along Z from fromZ to toZ, its axis at (x, y).
  void Rod(Finish finish, engine::Vector3 colour, float radius, float fromZ, float toZ, float y,
           float x = 0.0f);
  // A hollow rod along Z (a muzzle, a sight ring, a scope ring).
  void Tube(Finish finish, engine::Vector3 colour, float outer, float inner, float fromZ, float toZ,
            float y);
  // A turned part along Z: profile points are (radius, metres from fromZ), as for MakeLathe.
  void Turned(Finish finish, engine::Vector3 colour, const std::vector<engine::Vector2>& profile,
              float fromZ, float y, Shading shading = Shading::AsBuilt);
  // A part cut from a plate: its side view as (z, y) points, `thickness` across X, the edges
  // rounded along the outline; x moves it off the centre line.
  void Profile(Finish finish, engine::Vector3 colour, const std::vector<engine::Vector2>& outline,
               float thickness, float x = 0.0f);
  // A bar of width (across X) by depth bent along path (magazines, trigger guards, levers).
  void Bar(Finish finish, engine::Vector3 colour, float width, float depth,
           const std::vector<engine::Vector3>& path, Shading shading = Shading::AsBuilt);
  // A pistol grip whose top's middle is at (topZ, topY) (metres, side view), leaning back by
  // rake degrees at the bottom, length metres long. Returns the right hand's hold on it.
  HandHold PistolGrip(Finish finish, engine::Vector3 colour, float topZ, float topY, float length,
                      float rake, float thickness);
  // A trigger guard from the frame at (topY, frontZ) down to bottomY and back to backZ, where
  // it meets the grip; and a trigger hanging from pivot.
  void TriggerGuard(Finish finish, engine::Vector3 colour, float topY, float bottomY, float frontZ,
                    float backZ);
  void Trigger(engine::Vector3 colour, engine::Vector3 pivot);
  // Iron sights whose tops lie on the line of sight at sightY: a notched leaf at rearZ on a
  // block standing from rearBaseY, a post at frontZ standing from frontBaseY. Returns the eye's
  // mark, the middle of the rear notch.
  engine::Vector3 IronSights(engine::Vector3 colour, float sightY, float rearZ, float rearBaseY,
                             float frontZ, float frontBaseY);

  ModelBuilder& model() { return model_; }

 private:
  ModelDetail detail_;
  ModelBuilder model_;
};

// The turn that lays a shape made along Y (a cylinder, a lathe) along +Z.
engine::Quaternion AlongZ();

}  // namespace content
