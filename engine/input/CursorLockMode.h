#pragma once

namespace engine {

// How the pointer is held by the window. Locked hides it and reports only relative motion
// (mouse-look); Confined keeps it inside the window; None leaves it free.
enum class CursorLockMode { None, Locked, Confined };

}  // namespace engine
