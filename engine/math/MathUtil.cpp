#include "engine/math/MathUtil.h"
