#pragma once
// The static colliders' grid: the same hashed cells over the water plane as BroadphaseGrid,
// but kept across steps and changed in place. A box is filed under its cells once; moving it
// refiles it only when it leaves or enters a cell, and removing it unlinks it from its cells.
// Nodes and buckets grow to their high-water mark and are then reused: a steady step, and a
// step where a few boxes come or go, allocates nothing.
#include <cstdint>
#include <vector>

#include "platform/physics/BroadphaseGrid.h"
#include "platform/physics/GridCells.h"
#include "platform/physics/PhysicsGeometry.h"

namespace platform {

class StaticGrid {
public:
    static constexpr std::uint32_t kNone = 0xffffffffu;

    explicit StaticGrid(float cellSize = BroadphaseGrid::kDefaultCellSize);

    // Ids are small numbers chosen by the caller (slots); one box per id.
    void insert(std::uint32_t id, const Aabb& box);
    void remove(std::uint32_t id);
    void move(std::uint32_t id, const Aabb& box);
    bool contains(std::uint32_t id) const { return id < slots_.size() && slots_[id].filed; }
    std::size_t size() const { return filed_; }
    std::size_t oversizedCount() const { return oversized_.size(); }

    // Calls visit(id) once for every filed box that overlaps `box`.
    template <class Visit>
    void query(const Aabb& box, Visit&& visit) {
        beginQuery();
        for (std::uint32_t id : oversized_) offer(id, box, visit);
        CellRange range;
        if (!cellRange(box, range) || range.cellCount() > kMaxQueryCells) {
            for (std::uint32_t id = 0; id < slots_.size(); ++id) {
                if (slots_[id].filed) offer(id, box, visit);
            }
            return;
        }
        for (int x = range.x0; x <= range.x1; ++x) {
            for (int z = range.z0; z <= range.z1; ++z) {
                for (std::uint32_t n = heads_[bucketOf(x, z)]; n != kNone; n = nodes_[n].nextInBucket) {
                    offer(nodes_[n].id, box, visit);
                }
            }
        }
    }

private:
    static constexpr long kMaxBoxCells = 64;      // larger boxes go to the oversized list
    static constexpr long kMaxQueryCells = 1024;  // larger queries scan every box instead

    struct Node {
        std::uint32_t id = 0;
        std::uint32_t prevInBucket = kNone;
        std::uint32_t nextInBucket = kNone;
        std::uint32_t nextOfBox = kNone;  // the next cell of the same box; the free list's link
        std::uint32_t bucket = 0;
        int x = 0;  // the cell
        int z = 0;
    };
    struct Slot {
        Aabb box;
        CellRange range;
        std::uint32_t firstNode = kNone;
        std::uint32_t oversizedAt = kNone;  // its place in oversized_, if it is there
        bool gridded = false;               // filed under cells (else oversized)
        bool filed = false;
    };

    bool cellRange(const Aabb& box, CellRange& out) const { return cellRangeOf(box, inverseCellSize_, out); }
    std::uint32_t bucketOf(int x, int z) const { return bucketOfCell(x, z, bucketMask_); }
    void file(std::uint32_t id);
    void unfile(std::uint32_t id);
    void link(std::uint32_t node, std::uint32_t bucket);
    void unlink(std::uint32_t node);
    std::uint32_t newNode();
    void grow();
    void beginQuery();

    template <class Visit>
    void offer(std::uint32_t id, const Aabb& box, Visit& visit) {
        if (seen_[id] == stamp_) return;
        seen_[id] = stamp_;
        if (overlaps(slots_[id].box, box)) visit(id);
    }

    float inverseCellSize_;
    std::vector<Slot> slots_;
    std::vector<Node> nodes_;
    std::vector<std::uint32_t> heads_;  // first node of each bucket
    std::vector<std::uint32_t> oversized_;
    std::vector<std::uint32_t> seen_;
    std::uint32_t freeNodes_ = kNone;
    std::uint32_t bucketMask_ = 0;
    std::size_t linkedNodes_ = 0;
    std::size_t filed_ = 0;
    std::uint32_t stamp_ = 0;
};

}  // namespace platform
