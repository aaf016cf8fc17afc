/*
 * Files boxes under the cells they cover, so that a query visits only the buckets of its own
 * cells. Each cell of a box takes one node, which sits in two lists at once: the box's own chain,
 * walked to unfile it, and a doubly linked bucket list, walked by queries. Boxes over too many
 * cells, or without a usable range, go to a flat list instead. Links are indices rather than
 * pointers, so they survive growth of the node vector.
 */
#include "platform/physics/StaticGrid.h"

#include <algorithm>

namespace platform {

namespace {
// A power of two, and grow only doubles it, so the bucket count minus one stays a mask of low
// bits.
constexpr std::uint32_t kFirstBuckets = 1024;
}  // namespace

// Room for a large course from the start, so that filing it rarely grows anything.
StaticGrid::StaticGrid(float cellSize) : inverseCellSize_(1.0f / std::max(cellSize, 0.01f)) {
    heads_.assign(kFirstBuckets, kNone);
    bucketMask_ = kFirstBuckets - 1;
    slots_.reserve(1024);
    seen_.reserve(1024);
    nodes_.reserve(4096);
    oversized_.reserve(16);
}

void StaticGrid::insert(std::uint32_t id, const Aabb& box) {
    if (id >= slots_.size()) {
        slots_.resize(id + 1);
        seen_.resize(id + 1, 0);
    }
    // An id filed again replaces its old box; its old nodes must be unlinked before file starts a
    // new chain.
    if (slots_[id].filed) unfile(id);
    slots_[id].box = box;
    file(id);
}

void StaticGrid::remove(std::uint32_t id) {
    if (contains(id)) unfile(id);
}

// Most moves stay inside the same cells (a pickup that spins or bobs): only the box changes.
void StaticGrid::move(std::uint32_t id, const Aabb& box) {
    if (!contains(id)) {
        insert(id, box);
        return;
    }
    Slot& slot = slots_[id];
    CellRange range;
    const bool gridded = cellRange(box, range) && range.cellCount() <= kMaxBoxCells;
    slot.box = box;
    if (gridded && slot.gridded && range == slot.range) return;
    // The new box is already stored, but unfile works from the node chain and the gridded flag,
    // which still describe the old filing.
    unfile(id);
    file(id);
}

void StaticGrid::file(std::uint32_t id) {
    Slot& slot = slots_[id];
    slot.filed = true;
    ++filed_;
    slot.gridded = cellRange(slot.box, slot.range) && slot.range.cellCount() <= kMaxBoxCells;
    if (!slot.gridded) {
        slot.oversizedAt = static_cast<std::uint32_t>(oversized_.size());
        oversized_.push_back(id);
        return;
    }
    // Grow before linking, while this box's chain is still empty, so its nodes are not linked
    // twice. With 1020 nodes linked and 1024 buckets, a box of 6 cells needs 1026 and doubles the
    // table to 2048.
    if (linkedNodes_ + static_cast<std::size_t>(slot.range.cellCount()) > heads_.size()) grow();
    for (int x = slot.range.x0; x <= slot.range.x1; ++x) {
        for (int z = slot.range.z0; z <= slot.range.z1; ++z) {
            const std::uint32_t node = newNode();
            nodes_[node].id = id;
            nodes_[node].x = x;
            nodes_[node].z = z;
            nodes_[node].nextOfBox = slots_[id].firstNode;
            slots_[id].firstNode = node;
            link(node, bucketOf(x, z));
        }
    }
}

void StaticGrid::unfile(std::uint32_t id) {
    Slot& slot = slots_[id];
    slot.filed = false;
    --filed_;
    if (!slot.gridded) {
        // The last entry fills the gap, so removal needs no shifting. When the box is itself the
        // last one, it is written over itself and then popped.
        const std::uint32_t last = oversized_.back();
        oversized_[slot.oversizedAt] = last;
        slots_[last].oversizedAt = slot.oversizedAt;
        oversized_.pop_back();
        slot.oversizedAt = kNone;
        return;
    }
    std::uint32_t node = slot.firstNode;
    while (node != kNone) {
        // Read before the free list takes over the same field.
        const std::uint32_t next = nodes_[node].nextOfBox;
        unlink(node);
        nodes_[node].nextOfBox = freeNodes_;
        freeNodes_ = node;
        node = next;
    }
    slot.firstNode = kNone;
}

void StaticGrid::link(std::uint32_t node, std::uint32_t bucket) {
    Node& n = nodes_[node];
    n.bucket = bucket;
    n.prevInBucket = kNone;
    n.nextInBucket = heads_[bucket];
    if (n.nextInBucket != kNone) nodes_[n.nextInBucket].prevInBucket = node;
    heads_[bucket] = node;
    ++linkedNodes_;
}

void StaticGrid::unlink(std::uint32_t node) {
    Node& n = nodes_[node];
    if (n.prevInBucket != kNone) {
        nodes_[n.prevInBucket].nextInBucket = n.nextInBucket;
    } else {
        heads_[n.bucket] = n.nextInBucket;
    }
    if (n.nextInBucket != kNone) nodes_[n.nextInBucket].prevInBucket = n.prevInBucket;
    --linkedNodes_;
}

std::uint32_t StaticGrid::newNode() {
    if (freeNodes_ != kNone) {
        const std::uint32_t node = freeNodes_;
        freeNodes_ = nodes_[node].nextOfBox;
        return node;
    }
    nodes_.emplace_back();
    return static_cast<std::uint32_t>(nodes_.size() - 1);
}

// Keeps the buckets at least as many as the filed cells: twice the table, every node relinked.
void StaticGrid::grow() {
    // The old bucket lists are dropped whole; link overwrites each node's bucket fields and counts
    // it again from zero.
    heads_.assign(heads_.size() * 2, kNone);
    bucketMask_ = static_cast<std::uint32_t>(heads_.size() - 1);
    linkedNodes_ = 0;
    for (std::uint32_t id = 0; id < slots_.size(); ++id) {
        const Slot& slot = slots_[id];
        if (!slot.filed || !slot.gridded) continue;
        for (std::uint32_t node = slot.firstNode; node != kNone; node = nodes_[node].nextOfBox) {
            link(node, bucketOf(nodes_[node].x, nodes_[node].z));
        }
    }
}

void StaticGrid::beginQuery() {
    // A new stamp makes every earlier mark stale without clearing them. When the counter wraps to
    // 0, old marks could match again, so they are wiped and counting restarts at 1.
    if (++stamp_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0u);
        stamp_ = 1;
    }
}

}  // namespace platform
