#pragma once

#include <memory>

#include "engine/map/MapData.h"
#include "engine/map/MaterialLooks.h"
#include "engine/render/Material.h"

namespace engine {

// The kind's texture, made on first use and shared while anything holds it; none for plain.
std::shared_ptr<const Texture> TextureOf(TextureKind kind);

// The renderer's material for a map material: its texture mapped in world space, made the
// first time the material is drawn.
std::shared_ptr<Material> MakeMapMaterial(const MapMaterial& source);

}  // namespace engine
