#pragma once
// Runs the game in the desktop window: the menu, or with --level a race that the player,
// the autopilot (an attract mode) or a recording drives.
#include "app/CommandLine.h"

namespace platform {
class Engine;
}
namespace frontend {
struct DesktopOptions;
}

namespace app {

bool windowAvailable();
int runWindowed(platform::Engine& engine, const Options& options);

#ifdef JETSKI_HAS_FRONTEND
// What a window run starts with: the player's settings file from the config folder (none for a
// screenshot), this run's command-line choices on top, and the picture quality it asks for.
void startWithPlayerSettings(platform::Engine& engine, const Options& options, frontend::DesktopOptions& desktop);
#endif

}  // namespace app
