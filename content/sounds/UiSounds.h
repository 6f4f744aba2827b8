#pragma once

#include "engine/audio/AudioClip.h"

namespace content {

// The short tick every menu button makes (the generated "ui_click"); null
// when the sound files are not there.
engine::AudioClipRef MakeButtonClick();

}  // namespace content
