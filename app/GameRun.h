#pragma once

#include "app/LaunchOptions.h"

namespace app {

// Sets up the data folder, the store and the back ends, loads the first scene
// and runs the main loop. Returns the process exit code.
int RunGame(const LaunchOptions& options);

}  // namespace app
