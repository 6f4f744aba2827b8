#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

// One environment as read from its map file: the look of its sky and light, its materials, the
// solids that make its geometry, its bodies of water, decorative props and the named points
// (starts, spawns, patrol routes) the game places things at. Colours are sRGB in [0, 1].

struct MapSky {
  Vector3 topColour{0.0f};
  Vector3 horizonColour{0.0f};
  Vector3 groundColour{0.0f};
};

struct MapFog {
  bool enabled = false;
  Vector3 colour{0.0f};
  float start = 0.0f;  // metres from the camera, >= 0
  float end = 0.0f;    // metres from the camera, > start
};

struct MapAmbient {
  Vector3 skyColour{0.0f};
  Vector3 groundColour{0.0f};
  float intensity = 0.0f;  // >= 0
};

// A directional light. Pitch is the sun's height above the horizon and yaw the compass
// direction it shines toward, both in the engine's Euler convention.
struct MapSun {
  Vector3 colour{0.0f};
  float intensity = 0.0f;  // >= 0
  float pitch = 0.0f;      // degrees
  float yaw = 0.0f;        // degrees
};

// Plain patterns for the colour to tint, and ready-made surfaces in their own colours.
enum class TextureKind {
  Plain,
  Noise,
  Brick,
  Tile,
  Stripe,
  Concrete,
  Sand,
  Snow,
  Metal,
  Wood,
  Grass,
  Water,
};

// Textures are generated from the kind, tinted by the colour. The loader fills in what the
// file leaves out from the kind's look (MapMaterials.h).
struct MapMaterial {
  std::string name;
  Vector3 colour{1.0f};
  TextureKind texture = TextureKind::Plain;
  float textureScale = 1.0f;  // metres per repeat, > 0
  std::string surface{};      // what it is made of, for the colliders' hits; empty: unsaid
  float specular = 0.0f;      // [0, 1], the sun's highlight
  float shininess = 24.0f;    // > 0, how tight the highlight is
};

// Box: a cuboid. Ramp: a wedge whose floor is size.x by size.z and whose sloped top rises from
// height 0 at its local -Z edge to size.y at its local +Z edge. Cylinder: upright, size is
// (diameter along x, height, diameter along z); unequal diameters give an elliptic cylinder.
enum class SolidShape { Box, Ramp, Cylinder };

// A piece of level geometry. position is the centre of the solid's base (its bottom face), so a
// solid standing on a floor at height h has position.y == h; the solid turns about the vertical
// line through that point.
struct MapSolid {
  SolidShape shape = SolidShape::Box;
  Vector3 position{0.0f};  // metres, centre of the base
  Vector3 size{1.0f};      // metres, each > 0
  float yaw = 0.0f;        // degrees; positive turns +Z toward +X
  std::string material;    // name of one of MapData::materials
  int layer = 0;           // physics layer, 0..31
  bool collides = true;    // false: drawn only (no colliders, not in the navmesh)
};

// A decorative model placed by kind; content decides what each kind looks like.
struct MapProp {
  std::string kind;
  Vector3 position{0.0f};  // metres, where the prop stands
  float yaw = 0.0f;        // degrees
  Vector3 scale{1.0f};     // each > 0
};

// A body of water: a box placed like a box solid (position is the centre of its floor), whose
// top face is the surface. It has no collider: swimmers and the navmesh baker treat it apart
// from the solids. Its floor should lie at or below the ground it covers, so that whoever stands
// on that ground is inside it.
struct MapWater {
  Vector3 position{0.0f};               // metres, centre of the floor
  Vector3 size{1.0f};                   // metres, each > 0; size.y is the deepest depth
  float yaw = 0.0f;                     // degrees; positive turns +Z toward +X
  Vector3 colour{0.10f, 0.36f, 0.40f};  // of the surface, and of the view from under it
  float opacity = 0.6f;                 // [0, 1], of the surface
  float visibility = 8.0f;              // metres, > 0: how far one sees under water

  float SurfaceHeight() const { return position.y + size.y; }
};

struct MapPoint {
  Vector3 position{0.0f};  // metres, on the ground
  float yaw = 0.0f;        // degrees, the direction to face
};

struct MapData {
  std::string name;
  Vector2 size{0.0f};  // metres, the play area x by z, centred on the origin
  MapSky sky;
  MapFog fog;
  MapAmbient ambient;
  MapSun sun;
  std::vector<MapMaterial> materials;
  std::vector<MapSolid> solids;
  std::vector<MapProp> props;
  std::vector<MapWater> water;
  // Named sets of points in the order the file lists them ("playerStart", "enemySpawn", ...).
  std::map<std::string, std::vector<MapPoint>> pointSets;
};

}  // namespace engine
