#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class World;

inline constexpr int kMaxPointLights = 4;

// Everything one frame draws, worked out on the CPU from the world: what the camera sees,
// grouped into batches, sorted, with its lights and shadow map fitted. Both renderers draw
// from a plan, so the headless one's counts are the real one's.
struct FramePlan {
  // One mesh drawn with one material at one or more placements, in one draw call.
  struct Batch {
    std::shared_ptr<const Mesh> mesh;
    const Material* material = nullptr;
    // Drawn with the sun's shadow: its renderers take shadows and it reaches into the shadowed
    // distance while the frame has a shadow map.
    bool receiveShadows = true;
    size_t firstInstance = 0;  // into instances
    size_t instanceCount = 0;
    // A skinned mesh's bone placements, into bones: such a batch is one renderer, drawn at
    // the bones with an identity instance.
    size_t firstBone = 0;
    size_t boneCount = 0;
  };

  struct Sun {
    Vector3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels, unit length
    Vector3 colour{0.0f};                  // linear, intensity applied
  };

  struct PointLight {
    Vector3 position{0.0f};
    Vector3 colour{0.0f};  // linear, intensity applied
    float range = 1.0f;    // metres
  };

  struct Shadow {
    bool enabled = false;
    ShadowQuality quality = ShadowQuality::Off;
    int resolution = 0;           // texels on a side
    Matrix4 worldToShadow{1.0f};  // world to the shadow map's clip space
    float texelSize = 0.0f;       // metres covered by one texel
    std::vector<Batch> casters;   // material unused: depth only
  };

  // A square of the sprite sheet: facing the camera, as particles and billboards are drawn,
  // or lying across `facing` (a decal on a surface); a camera-facing one with a trail is drawn
  // as a streak from its position back along the trail.
  struct Sprite {
    Vector3 position{0.0f};
    float size = 1.0f;      // metres across
    float rotation = 0.0f;  // degrees about the view axis (or the facing)
    Vector4 colour{1.0f};   // sRGB, alpha
    ParticleShape shape = ParticleShape::SoftDisc;
    Vector3 trail{0.0f};   // metres, world space; zero for none
    Vector3 facing{0.0f};  // unit normal of the surface it lies on; zero to face the camera
  };

  struct SpriteBatch {
    bool additive = false;
    float distance = 0.0f;  // from the eye, metres: the order of drawing
    size_t firstSprite = 0;
    size_t spriteCount = 0;
  };

  bool hasCamera = false;
  bool drawsSky = true;  // false for a view over the user interface: meshes only
  RenderSettings settings;
  Matrix4 worldToCamera{1.0f};
  Matrix4 projection{1.0f};
  Matrix4 worldToClip{1.0f};
  Vector3 eye{0.0f};
  float farClip = 1.0f;
  int targetWidth = 0;  // pixels of the scene target, after the render scale
  int targetHeight = 0;
  Vector4 viewport{0.0f};  // the camera's rectangle in target pixels

  bool hasSun = false;
  Sun sun;
  std::vector<PointLight> pointLights;  // at most kMaxPointLights
  Shadow shadow;

  std::vector<Matrix4> instances;  // local-to-world matrices, batch by batch
  std::vector<Matrix4> bones;      // skinned meshes' bone placements, local-to-world
  std::vector<Batch> opaque;       // nearest batch first
  std::vector<Batch> transparent;  // one instance each, farthest first
  std::vector<Sprite> sprites;
  std::vector<SpriteBatch> spriteBatches;  // farthest first

  // The views of cameras drawn over the user interface, each a plan of its own at the
  // window's resolution with meshes only, in the order the cameras were found.
  std::vector<FramePlan> uiViews;

  // What drawing this plan costs, apart from the overlay.
  RenderStats Cost() const;
  void Clear();
};

// Plans the main camera's view of the world onto a target of the given size (pixels), and the
// views of the cameras drawn over the user interface onto the screen (pixels). The plan is
// cleared first; reusing one keeps its storage from frame to frame.
void PlanFrame(World& world, const RenderSettings& settings, int targetWidth, int targetHeight,
               FramePlan& plan, int screenWidth = 0, int screenHeight = 0);

}  // namespace engine
