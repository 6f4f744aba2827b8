#pragma once

#include "Dsp.h"

namespace gensounds {

// Loops that repeat without a seam: whatever rings past the end of the last
// bar (releases, reverb) is laid back over the first.
Signal MenuMusic();      // 100 bpm, 12 bars in A minor, about 29 s
Signal GameplayMusic();  // 140 bpm, 16 bars in E minor, about 27 s

}  // namespace gensounds
