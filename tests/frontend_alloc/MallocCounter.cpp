// The executable's malloc, calloc and realloc come before glibc's in symbol lookup, so the
// driver's and SDL's calls land here too. free stays glibc's: the memory is glibc's.
#include "tests/frontend_alloc/MallocCounter.h"

#include <atomic>
#include <cstddef>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
}

namespace {
std::atomic<std::uint64_t> calls{0};
}

extern "C" {
void* malloc(std::size_t size) {
    calls.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    calls.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* memory, std::size_t size) {
    calls.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(memory, size);
}
}

namespace frontend::testing {
std::uint64_t mallocCallsSoFar() { return calls.load(std::memory_order_relaxed); }
}  // namespace frontend::testing
