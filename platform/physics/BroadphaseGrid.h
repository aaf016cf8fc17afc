#pragma once
// A uniform grid over the water plane (x and z) hashed into a fixed table of buckets, rebuilt
// from a list of boxes in two linear passes. A query visits only the boxes that share a cell
// with it, so its cost follows the neighbourhood, not the size of the scene. Boxes too big for
// the grid (a whole-course water volume) sit in a short list that every query checks.
// The storage grows to its high-water mark and is then reused: rebuilding allocates nothing.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/GridCells.h"
#include "platform/physics/PhysicsGeometry.h"

namespace platform {

class BroadphaseGrid {
public:
    static constexpr float kDefaultCellSize = 8.0f;  // metres: a gate is about one cell wide

    explicit BroadphaseGrid(float cellSize = kDefaultCellSize);

    // Files every box under the cells it covers. The boxes must outlive the following queries.
    void build(std::span<const Aabb> boxes);

    // Calls visit(index) once for every built box that overlaps `box`, in a fixed order.
    template <class Visit>
    void query(const Aabb& box, Visit&& visit) {
        beginQuery();
        for (std::uint32_t index : oversized_) offer(index, box, visit);
        CellRange range;
        if (!cellRange(box, range) || range.cellCount() > kMaxQueryCells) {
            for (std::uint32_t index = 0; index < boxes_.size(); ++index) offer(index, box, visit);
            return;
        }
        for (int x = range.x0; x <= range.x1; ++x) {
            for (int z = range.z0; z <= range.z1; ++z) {
                const std::uint32_t bucket = bucketOf(x, z);
                for (std::uint32_t i = bucketStart_[bucket]; i < bucketStart_[bucket + 1]; ++i) {
                    offer(entries_[i], box, visit);
                }
            }
        }
    }

    std::size_t oversizedCount() const { return oversized_.size(); }

private:
    static constexpr long kMaxBoxCells = 64;      // larger boxes go to the oversized list
    static constexpr long kMaxQueryCells = 1024;  // larger queries scan every box instead

    bool cellRange(const Aabb& box, CellRange& out) const { return cellRangeOf(box, inverseCellSize_, out); }
    std::uint32_t bucketOf(int x, int z) const { return bucketOfCell(x, z, bucketMask_); }
    void beginQuery();

    template <class Visit>
    void offer(std::uint32_t index, const Aabb& box, Visit& visit) {
        if (seen_[index] == stamp_) return;
        seen_[index] = stamp_;
        if (overlaps(boxes_[index], box)) visit(index);
    }

    float inverseCellSize_;
    std::span<const Aabb> boxes_;
    std::uint32_t bucketMask_ = 0;
    std::vector<std::uint32_t> bucketStart_;  // bucket b holds entries_[start[b], start[b+1])
    std::vector<std::uint32_t> entries_;
    std::vector<std::uint32_t> oversized_;
    std::vector<std::uint32_t> seen_;  // query stamp per box: each is visited once
    std::uint32_t stamp_ = 0;
};

}  // namespace platform
