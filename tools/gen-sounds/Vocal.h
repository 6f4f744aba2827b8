#pragma once

#include "Dsp.h"

namespace gensounds {

// Wordless voice sounds from a formant synthesiser: a glottal pulse train with
// breath through four vocal-tract resonances.
Signal DamageGrunt();
Signal DeathCry(int variation);

}  // namespace gensounds
