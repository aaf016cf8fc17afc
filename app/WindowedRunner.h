#pragma once
// Runs the game in the desktop window: the menu, or with --level a race that the player,
// the autopilot (an attract mode) or a recording drives.
#include "app/CommandLine.h"

namespace platform {
class Engine;
}

namespace app {

bool windowAvailable();
int runWindowed(platform::Engine& engine, const Options& options);

}  // namespace app
