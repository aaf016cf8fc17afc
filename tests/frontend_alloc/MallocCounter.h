#pragma once
// Counts every malloc, calloc and realloc of the whole process, whoever calls them (the GL
// driver, SDL, the C++ runtime): the replacements live in MallocCounter.cpp and hand the work
// to glibc's own allocator.
//
// On the one thread that asks to be watched, each call is also put down to whoever made it,
// by walking its stack: the game's own code (the first caller outside the C and C++ runtimes
// is this executable) or a library it called (the GL driver, SDL, X11, libepoxy). What the
// driver allocates depends on the driver, its version, its thread count and its shader cache;
// what the game allocates is the game's to decide.
#include <cstdint>

namespace frontend::testing {

std::uint64_t mallocCallsSoFar();

struct WatchedMallocs {
    std::uint64_t own = 0;      // the game's own code asked for the memory
    std::uint64_t foreign = 0;  // a library the game called did (GL, SDL, the window system)
};

// Starts putting the calling thread's mallocs down to their makers (counts start at zero).
// With JETSKI_PRINT_OWN_MALLOCS set, each of the game's own prints its stack to stderr.
void watchThisThread();
void stopWatching();
WatchedMallocs watchedMallocs();

}  // namespace frontend::testing
