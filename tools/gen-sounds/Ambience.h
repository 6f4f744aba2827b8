#pragma once

#include "Dsp.h"

namespace gensounds {

// Seamless loops of a place's own sound, played quietly under a level.
// The desert: a dry wind rising and falling in gusts, sand hissing, a far bird now and then.
Signal DesertAmbience();
// The snowy forest: a cold wind whistling through the pines, branches creaking.
Signal SnowAmbience();
// The harbour: swell against the quay, water lapping, gulls, a ship's horn far off, a hum.
Signal HarbourAmbience();

}  // namespace gensounds
