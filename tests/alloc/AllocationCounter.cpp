// The replaced allocation functions of the allocation test binary. The C allocation functions
// count and pass on to glibc's own (__libc_malloc and friends); every form of operator new
// goes through malloc, so it counts once, there. Under AddressSanitizer the sanitizer keeps
// malloc, and operator new counts for itself.
#include "tests/alloc/AllocationCounter.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
// Leaves out the C replacements below and makes allocate and allocateAligned do the counting.
#define JETSKI_COUNT_MALLOC 0
#else
#define JETSKI_COUNT_MALLOC 1
#endif

namespace {

// A plain thread-local of the executable: reaching it never allocates.
thread_local std::uint64_t threadAllocations = 0;

}  // namespace

namespace platform::testing {
// The running count of the calling thread. It never goes back, so a counter gets its result by
// subtracting the value it started from, and a counter read on another thread would mix two
// unrelated counts.
std::uint64_t AllocationCounter::total() { return threadAllocations; }
bool AllocationCounter::countsMalloc() { return JETSKI_COUNT_MALLOC != 0; }
}  // namespace platform::testing

#if JETSKI_COUNT_MALLOC
extern "C" {
// glibc's own entry points, declared by hand. The replacements must call these: calling malloc
// from inside malloc would come straight back here and never end.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* memory);

void* malloc(std::size_t size) {
    // Counted before the attempt, so a request that fails counts as well.
    ++threadAllocations;
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    ++threadAllocations;
    return __libc_calloc(count, size);
}
// Growing or moving a block is an allocation; shrinking to nothing is a free.
void* realloc(void* memory, std::size_t size) {
    // realloc(nullptr, n) acts as malloc and counts, even for n = 0. A live block with size 0 is
    // the one case left out. A block resized in place still counts as one.
    if (!memory || size != 0) ++threadAllocations;
    return __libc_realloc(memory, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
    ++threadAllocations;
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    ++threadAllocations;
    // Shares __libc_memalign with memalign above, so the count goes up here once and not again on
    // the way.
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    // The alignment must be a multiple of the pointer size and have a single bit set. With 8-byte
    // pointers, 24 passes the first test but 24 & 23 is 16, so it is refused, before anything is
    // counted.
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    ++threadAllocations;
    void* memory = __libc_memalign(alignment, size);
    // Errors come back as the return value; *out is written only on success.
    if (!memory) return ENOMEM;
    *out = memory;
    return 0;
}
// Frees are not counted. The function is replaced along with the others so that blocks from
// glibc's allocator go back to that same allocator.
void free(void* memory) { __libc_free(memory); }
}
#endif

namespace {

void* allocate(std::size_t size) {
    // When malloc counts, the call below adds the one; counting here too would make each operator
    // new two.
    if (!JETSKI_COUNT_MALLOC) ++threadAllocations;
    // malloc(0) may return null, which orThrow would take for exhausted memory. Asking for one
    // byte keeps null as the sign of failure.
    return std::malloc(size == 0 ? 1 : size);
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    if (!JETSKI_COUNT_MALLOC) ++threadAllocations;
    const auto align = static_cast<std::size_t>(alignment);
    // 40 bytes aligned to 32 become (40 + 31) / 32 * 32 = 64. Size 0 stays 0 and is raised to one
    // full alignment below.
    const std::size_t rounded = (size + align - 1) / align * align;  // aligned_alloc wants a multiple
    return std::aligned_alloc(align, rounded == 0 ? align : rounded);
}

// Divides the throwing forms of operator new from the nothrow ones, which pass the null on to
// their caller.
void* orThrow(void* memory) {
    if (!memory) throw std::bad_alloc();
    return memory;
}

}  // namespace

void* operator new(std::size_t size) { return orThrow(allocate(size)); }
void* operator new[](std::size_t size) { return orThrow(allocate(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return orThrow(allocateAligned(size, alignment)); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return orThrow(allocateAligned(size, alignment)); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocateAligned(size, alignment);
}

// One free serves every form of delete, because both malloc and aligned_alloc hand out blocks that
// free takes back; the size and alignment arguments are not needed.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
