#pragma once
// Counts every malloc, calloc and realloc of the whole process, whoever calls them (the GL
// driver, SDL, the C++ runtime): the replacements live in MallocCounter.cpp and hand the work
// to glibc's own allocator.
#include <cstdint>

namespace frontend::testing {

std::uint64_t mallocCallsSoFar();

}  // namespace frontend::testing
