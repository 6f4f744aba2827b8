#pragma once

// The one place the renderer's insides include OpenGL ES 3.0; public headers never do.
#include <GLES3/gl3.h>
