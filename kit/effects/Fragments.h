#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "kit/UpdateOrder.h"

namespace engine {
class MeshRenderer;
}

namespace kit {

// Small solid bits thrown out and left to fall: the spent cases a gun ejects, the stones a blast
// throws. A pool of mesh nodes below this one is moved and shown again, so a throw makes no
// nodes, and all of them are drawn in one call (they share the mesh and the material). Each
// falls under gravity, tumbling, bounces off the ground it was thrown over, lies a moment and
// is gone `lifetime` scaled seconds after the throw. The newest throw past the pool's size
// takes the oldest bit.
class Fragments : public engine::Component {
 public:
  int UpdateOrder() const override { return kUpdateWeapons; }

  int poolSize = 12;
  std::shared_ptr<const engine::Mesh> mesh;  // set before the node wakes
  std::shared_ptr<engine::Material> material;
  float lifetime = 2.5f;                              // seconds
  float bounce = 0.35f;                               // of the speed kept off the ground, [0, 1]
  engine::LayerMask groundMask = engine::kAllLayers;  // what they land on
  float groundSearch = 4.0f;  // metres below the throw searched for the ground

  // Throws a bit from `position` at `velocity` (metres per second), tumbling at up to
  // `spinDegrees` per second.
  void Throw(engine::Vector3 position, engine::Vector3 velocity, float spinDegrees = 720.0f);
  // Bits flying or lying now.
  int ShownCount() const;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  struct Bit {
    engine::Handle<engine::MeshRenderer> renderer;
    engine::Vector3 velocity{0.0f};
    engine::Vector3 spinAxis{0.0f, 1.0f, 0.0f};
    float spin = 0.0f;     // degrees per second
    float age = 0.0f;      // seconds
    float groundY = 0.0f;  // metres: where it lands
    bool shown = false;
  };

  std::vector<Bit> bits_;
  size_t next_ = 0;
};

}  // namespace kit
