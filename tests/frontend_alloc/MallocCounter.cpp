// The executable's malloc, calloc and realloc come before glibc's in symbol lookup, so the
// driver's and SDL's calls land here too. free stays glibc's: the memory is glibc's.
#include "tests/frontend_alloc/MallocCounter.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
}

namespace frontend::testing {
namespace {

std::atomic<std::uint64_t> calls{0};

thread_local bool watched = false;
thread_local bool walking = false;  // the stack walk's own calls are nobody's
thread_local WatchedMallocs counts;
bool printOwn = false;
const void* executableBase = nullptr;

// The C and C++ runtimes pass a request on for their caller (operator new, strdup, the
// containers' growth): the maker is further up.
bool runtimeLibrary(const char* path) {
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    for (const char* runtime : {"libc.so", "libstdc++.so", "libgcc_s.so", "libm.so", "ld-linux", "libpthread.so"}) {
        if (std::strncmp(name, runtime, std::strlen(runtime)) == 0) return true;
    }
    return false;
}

// caller: the return address of the malloc call, where the walk starts.
[[gnu::noinline]] void putDown(const void* caller) {
    void* frames[64];
    const int depth = backtrace(frames, 64);
    int first = 1;
    while (first < depth && frames[first] != caller) ++first;
    if (first == depth) first = 1;
    for (int i = first; i < depth; ++i) {
        Dl_info info{};
        // A return address points past its call: one byte back is inside the calling function.
        if (dladdr(static_cast<char*>(frames[i]) - 1, &info) == 0 || info.dli_fname == nullptr) {
            ++counts.foreign;  // code no library maps: the driver's compiled shaders
            return;
        }
        // The standard library's templates are built into the executable too, and a library
        // that uses them (the driver's compiler) calls this copy: they pass a request on.
        const bool standardTemplate = info.dli_sname != nullptr && (std::strncmp(info.dli_sname, "_ZNSt", 5) == 0 ||
                                                                    std::strncmp(info.dli_sname, "_ZNKSt", 6) == 0 ||
                                                                    std::strncmp(info.dli_sname, "_ZSt", 4) == 0);
        if (info.dli_fbase == executableBase && !standardTemplate) {
            ++counts.own;
            if (printOwn) {
                static constexpr char kHeading[] = "an allocation of the game's own, from:\n";
                [[maybe_unused]] const auto written = write(2, kHeading, sizeof kHeading - 1);
                backtrace_symbols_fd(frames + i, depth - i, 2);
            }
            return;
        }
        if (info.dli_fbase != executableBase && !runtimeLibrary(info.dli_fname)) {
            ++counts.foreign;
            return;
        }
    }
    ++counts.own;  // only runtime frames: a thread of the game's asking through the runtime
}

void count(const void* caller) {
    calls.fetch_add(1, std::memory_order_relaxed);
    if (!watched || walking) return;
    walking = true;
    putDown(caller);
    walking = false;
}

}  // namespace

std::uint64_t mallocCallsSoFar() { return calls.load(std::memory_order_relaxed); }

void watchThisThread() {
    Dl_info self{};
    dladdr(reinterpret_cast<const void*>(&watchThisThread), &self);
    executableBase = self.dli_fbase;
    printOwn = std::getenv("JETSKI_PRINT_OWN_MALLOCS") != nullptr;
    void* frames[4];
    backtrace(frames, 4);  // its first call loads the unwinder, which allocates
    counts = {};
    watched = true;
}

void stopWatching() { watched = false; }

WatchedMallocs watchedMallocs() { return counts; }

}  // namespace frontend::testing

extern "C" {
void* malloc(std::size_t size) {
    frontend::testing::count(__builtin_return_address(0));
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    frontend::testing::count(__builtin_return_address(0));
    return __libc_calloc(count, size);
}
void* realloc(void* memory, std::size_t size) {
    frontend::testing::count(__builtin_return_address(0));
    return __libc_realloc(memory, size);
}
}
