/*
 * Serves SQLite's memory calls from per-size free lists, with malloc behind them. A request is
 * rounded up to a power of two and takes the head of that size's list, or a new heap block if the
 * list is empty. Release reads the header in front of the block to push it back or, for a big
 * block, free it. One mutex guards the lists, and pooled blocks are never returned to the heap.
 */
#include "platform/store/SqliteMemory.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace platform::sqlite_memory {
namespace {

// Blocks of 16 bytes to 64 KB in powers of two are recycled; bigger ones come from malloc.
constexpr int kSmallestShift = 4;
constexpr int kClasses = 13;
constexpr std::size_t kLargestPooled = std::size_t{1} << (kSmallestShift + kClasses - 1);
constexpr int kUnpooled = -1;

// Sits before every block: which list it returns to, and its usable size. 16 bytes keep the
// block as aligned as malloc's.
struct alignas(16) Header {
    std::int64_t size;
    std::int32_t sizeClass;
};
static_assert(sizeof(Header) == 16);

// The link overlays the first bytes of the freed block itself, so the lists need no memory of
// their own; even the smallest block, 16 bytes, has room for it.
struct FreeBlock {
    FreeBlock* next;
};

std::mutex mutex;
std::atomic<std::uint64_t> heapCalls{0};

void* fromHeap(std::size_t bytes) {
    heapCalls.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(bytes);
}
std::array<FreeBlock*, kClasses> freeLists{};

// Smallest class that holds the request: 100 bytes passes 16, 32 and 64 and stops at 128, class 3.
// Callers keep bytes within kLargestPooled, or the result would index past freeLists.
int classOf(std::size_t bytes) {
    int sizeClass = 0;
    while ((std::size_t{1} << (kSmallestShift + sizeClass)) < bytes) ++sizeClass;
    return sizeClass;
}

std::size_t classSize(int sizeClass) { return std::size_t{1} << (kSmallestShift + sizeClass); }

Header* headerOf(void* block) { return static_cast<Header*>(block) - 1; }

void* allocate(int bytes) {
    if (bytes <= 0) return nullptr;
    const auto wanted = static_cast<std::size_t>(bytes);
    if (wanted > kLargestPooled) {
        auto* header = static_cast<Header*>(fromHeap(sizeof(Header) + wanted));
        if (header == nullptr) return nullptr;
        header->size = static_cast<std::int64_t>(wanted);
        header->sizeClass = kUnpooled;
        return header + 1;
    }
    const int sizeClass = classOf(wanted);
    {
        std::lock_guard guard(mutex);
        if (FreeBlock* reused = freeLists[static_cast<std::size_t>(sizeClass)]) {
            freeLists[static_cast<std::size_t>(sizeClass)] = reused->next;
            // The header still holds the right size and class, since release writes only behind
            // it.
            return reused;
        }
    }
    // Outside the lock, so a slow malloc does not hold up other threads.
    auto* header = static_cast<Header*>(fromHeap(sizeof(Header) + classSize(sizeClass)));
    if (header == nullptr) return nullptr;
    header->size = static_cast<std::int64_t>(classSize(sizeClass));
    header->sizeClass = sizeClass;
    return header + 1;
}

void release(void* block) {
    if (block == nullptr) return;
    Header* header = headerOf(block);
    if (header->sizeClass == kUnpooled) {
        std::free(header);
        return;
    }
    std::lock_guard guard(mutex);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = freeLists[static_cast<std::size_t>(header->sizeClass)];
    freeLists[static_cast<std::size_t>(header->sizeClass)] = freed;
}

int usableSize(void* block) { return block == nullptr ? 0 : static_cast<int>(headerOf(block)->size); }

void* reallocate(void* block, int bytes) {
    if (block == nullptr) return allocate(bytes);
    // A pooled block of 128 stays put for 65 bytes but moves for 64. The doubling cannot overflow,
    // as it is reached only for pooled sizes.
    if (bytes <= usableSize(block) && (headerOf(block)->sizeClass == kUnpooled || bytes * 2 > usableSize(block))) {
        return block;  // it still fits, without wasting most of the block
    }
    void* moved = allocate(bytes);
    // The old block is left untouched and still belongs to the caller.
    if (moved == nullptr) return nullptr;
    std::memcpy(moved, block, static_cast<std::size_t>(std::min(bytes, usableSize(block))));
    release(block);
    return moved;
}

int roundUp(int bytes) {
    if (bytes <= 0) return 0;
    const auto wanted = static_cast<std::size_t>(bytes);
    // Big sizes go up to a multiple of 8: 70001 becomes 70008.
    if (wanted > kLargestPooled) return static_cast<int>((wanted + 7) / 8 * 8);
    return static_cast<int>(classSize(classOf(wanted)));
}

int initialize(void*) { return SQLITE_OK; }
void shutdown(void*) {}

}  // namespace

bool install() {
    static const sqlite3_mem_methods methods = {allocate, release,    reallocate, usableSize,
                                                roundUp,  initialize, shutdown,   nullptr};
    static bool installed = false;
    if (!installed) installed = sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
    return installed;
}

std::uint64_t heapAllocations() { return heapCalls.load(std::memory_order_relaxed); }

}  // namespace platform::sqlite_memory
