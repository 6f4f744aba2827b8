#pragma once

#include "engine/render/Texture.h"

namespace engine {
class VectorPainter;
}

namespace content {

// The game's own icon: a crosshair over a night-blue tile with a warm sight dot. It fills the
// painter's cell at whatever size the cell has, so the desktop's icon sizes (16 to 512 pixels)
// and the icon set's 96-pixel "app" icon all come from this one drawing.
void PaintAppIcon(engine::VectorPainter& painter);
// The icon alone on a transparent square of `side` pixels.
engine::Texture AppIconPicture(int side);

}  // namespace content
