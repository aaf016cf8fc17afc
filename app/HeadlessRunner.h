#pragma once
// Runs the game without a window: a race from the command line (driven by nobody, the
// autopilot or a recording) with one summary line, or the menu scene for a number of frames.
#include "app/CommandLine.h"

namespace platform {
class Engine;
}

namespace app {

// The frames a race of `level` at `fps` runs at most: --frames, else enough for the level's
// countdown, the 4 s celebration and a little more.
long raceFrameLimit(const Options& options, int level, double fps);

// Exit status: 0 race completed (or menu run), 1 race failed or not finished, 2 bad input.
int runHeadless(platform::Engine& engine, const Options& options);

}  // namespace app
