#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/map/MapData.h"

namespace engine {

// Larger map files are refused before they are read.
inline constexpr size_t kMaxMapFileBytes = 4 * 1024 * 1024;

// Reads a map file (JSON). Loading is strict: any missing, mistyped, out-of-range or unknown
// field fails the whole map with one message naming the file, the field's path and the reason,
// e.g. "yard.json: solids[3].size.y: must be greater than 0", logged once as an error.
//
// The format, with optional fields and their defaults in brackets (vectors and colours are
// arrays of 3 numbers, [x, y, z] and [r, g, b]; colours in [0, 1]; positions within ±10 km and
// sizes at most 10 km):
//   name                  non-empty string
//   size                  [x, z] metres, each > 0
//   sky                   { topColour, horizonColour, groundColour }
//   fog                   [disabled] { enabled [true], colour, start >= 0, end > start }
//   ambient               { skyColour, groundColour, intensity >= 0 }
//   sun                   { colour, intensity >= 0, pitch, yaw }   (degrees)
//   materials             [ { name (unique), texture [plain], colour [the texture's],
//                             textureScale [the texture's] > 0, surface [the texture's],
//                             specular [the texture's] (0..1), shininess [the texture's] > 0 } ]
//                         texture: plain, noise, brick, tile or stripe (patterns for the
//                         colour to tint), or concrete, sand, snow, metal, wood, grass or water
//                         (surfaces in their own colours, which the colour tints; white keeps
//                         them); surface: what the material is made of ("metal", "wood"),
//                         given to its colliders; specular and shininess: the sun's highlight,
//                         its strength and Blinn-Phong exponent. The defaults of each texture
//                         are its look in MapMaterials.cpp (plain: white, 1 m, none, 0).
//   solids                [ { shape, position, size (each > 0), yaw [0], material,
//                             layer [0] (0..31), collides [true] } ]
//                         shape: box, ramp or cylinder
//   water                 [none] [ { position, size (each > 0), yaw [0], colour [0.1, 0.36, 0.4],
//                             opacity [0.6] (0..1), visibility [8] > 0 } ]
//                         a box like a box solid; its top face is the surface
//   props                 [none] [ { kind, position, yaw [0], scale [1, 1, 1] (each > 0) } ]
//   pointSets             [none] { setName: [ { position, yaw [0] } ] }
// Fields not listed are refused at every level, and so is a key given twice in one object: a
// misspelt optional field ("prop") would otherwise load silently as its default.
Result<MapData> LoadMap(const std::filesystem::path& file);

// The same from text already in memory; fileName is only used in messages.
Result<MapData> ParseMap(std::string_view jsonText, std::string_view fileName);

}  // namespace engine
