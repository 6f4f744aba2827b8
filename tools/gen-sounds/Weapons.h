#pragma once

#include "Dsp.h"

namespace gensounds {

// Gunshots: each weapon class has its own balance of crack, body, thump and tail.
Signal PistolShot();
Signal AkRifleShot();  // heavier and darker
Signal M4RifleShot();  // tighter and brighter
Signal ShotgunShot();
Signal SmgShot();
Signal SniperShot();
Signal SilencedShot();

// Handling.
Signal Reload();
Signal EmptyClick();
Signal GrenadeBounce();
Signal Explosion();

}  // namespace gensounds
