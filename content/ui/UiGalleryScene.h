#pragma once

#include "engine/core/World.h"

namespace content {

// Every widget, icon and flag on one screen, with the on-screen controls underneath.
void BuildUiGalleryScene(engine::World& world);

}  // namespace content
