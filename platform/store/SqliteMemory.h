#pragma once
// SQLite's memory, kept for reuse: freed blocks go back to lists by size instead of to the heap,
// so once the save has warmed up a commit on a race frame takes nothing from malloc. (The
// system's SQLite is built without its own per-connection lookaside memory.)

#include <cstdint>

namespace platform::sqlite_memory {

// Hands SQLite the recycling allocator; must come before SQLite's first use in the process.
// False (and SQLite keeps its default) when SQLite is already running.
bool install();
// Blocks taken from the heap so far (reused ones do not count).
std::uint64_t heapAllocations();

}  // namespace platform::sqlite_memory
