#pragma once

#include "engine/audio/AudioClip.h"

namespace content {

// The short tick every menu button makes, synthesised at start-up.
engine::AudioClipRef MakeButtonClick();

}  // namespace content
