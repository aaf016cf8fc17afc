/*
 * Files boxes into hashed grid cells so that a query looks at nearby ones only. build must run
 * again whenever the boxes change, because it keeps a view of the caller's array and not a copy.
 * Boxes that cover too many cells, or have no valid cell range, go to the oversized list instead.
 * beginQuery opens each query with a new stamp, which lets a box found through several cells be
 * offered once.
 */
#include "platform/physics/BroadphaseGrid.h"

#include <algorithm>

namespace platform {

// A little room up front: a handful of movers never has to grow it mid-race.
BroadphaseGrid::BroadphaseGrid(float cellSize) : inverseCellSize_(1.0f / std::max(cellSize, 0.01f)) {
    bucketStart_.reserve(129);
    entries_.reserve(256);
    oversized_.reserve(16);
    seen_.reserve(64);
}

void BroadphaseGrid::build(std::span<const Aabb> boxes) {
    boxes_ = boxes;
    // Zero means not yet seen; beginQuery raises the stamp before use, so the first query runs
    // with 1.
    seen_.assign(boxes.size(), 0);
    stamp_ = 0;
    oversized_.clear();
    // A power of two, as the mask requires, and at least twice the number of boxes to keep buckets
    // short: 100 boxes give 256.
    std::uint32_t bucketCount = 64;
    while (bucketCount < 2 * boxes.size()) bucketCount *= 2;
    bucketMask_ = bucketCount - 1;
    bucketStart_.assign(bucketCount + 1, 0);

    // Both passes must use this same test, or the entries filed would not match the counts.
    auto gridded = [&](std::uint32_t index, CellRange& range) {
        return cellRange(boxes_[index], range) && range.cellCount() <= kMaxBoxCells;
    };
    // Pass 1 counts the entries of each bucket, pass 2 files them (counting sort).
    std::uint32_t total = 0;
    for (std::uint32_t index = 0; index < boxes_.size(); ++index) {
        CellRange range;
        if (!gridded(index, range)) {
            oversized_.push_back(index);
            continue;
        }
        for (int x = range.x0; x <= range.x1; ++x) {
            for (int z = range.z0; z <= range.z1; ++z) {
                ++bucketStart_[bucketOf(x, z)];
                ++total;
            }
        }
    }
    // Each element becomes the end of its bucket, and pass 2 then counts it down to the start.
    // Counts 2, 0, 1 become ends 2, 2, 3 and finish as starts 0, 2, 2, with the total 3 closing
    // the last bucket.
    for (std::uint32_t b = 1; b < bucketCount; ++b) bucketStart_[b] += bucketStart_[b - 1];
    bucketStart_[bucketCount] = total;
    entries_.resize(total);
    for (std::uint32_t index = 0; index < boxes_.size(); ++index) {
        CellRange range;
        if (!gridded(index, range)) continue;
        for (int x = range.x0; x <= range.x1; ++x) {
            for (int z = range.z0; z <= range.z1; ++z) entries_[--bucketStart_[bucketOf(x, z)]] = index;
        }
    }
}

void BroadphaseGrid::beginQuery() {
    // When the counter wraps to 0, old stamps could equal new ones, so all are wiped and counting
    // restarts at 1.
    if (++stamp_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0u);
        stamp_ = 1;
    }
}

}  // namespace platform
