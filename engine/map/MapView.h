#pragma once

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/map/MapData.h"
#include "engine/map/MapSurfaces.h"

namespace engine {

// Makes a "MapView" node that draws the map's solids: a node per map material, holding that
// material's meshes cut into square chunks of the map, one renderer each (so a map costs a
// draw call per material per chunk in view, not per solid; a small map, which a view takes in
// nearly whole, is one chunk), textured with the
// material's procedural kind, tinted by its colour and laid in world space at its scale; and
// each body of water's surface, translucent in the water's colour and opacity. The floor that
// everything stands on is a mesh of its own that casts no shadow: nothing lies below it for
// its shadow to fall on. With the map's baked surfaces the meshes are those, with their
// ambient occlusion; without, the plain solids.
Node& BuildMapView(World& world, const MapData& map, const MapSurfaces* baked = nullptr);

// Gives the renderer the map's sky, ambient light and fog, and makes the "Sun" node: the
// directional light with the map's colour, intensity and direction, casting shadows.
Node& ApplyMapEnvironment(World& world, const MapData& map);

}  // namespace engine
