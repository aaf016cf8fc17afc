#pragma once
// The cells both broad-phase grids share: square cells over the water plane (x and z),
// hashed into a power-of-two table of buckets.
#include <cstdint>

#include "platform/physics/PhysicsGeometry.h"

namespace platform {

struct CellRange {
    int x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    long cellCount() const { return (long(x1) - x0 + 1) * (long(z1) - z0 + 1); }
    bool operator==(const CellRange&) const = default;
};

// The cells under `box`; false for a box that is empty or not finite.
bool cellRangeOf(const Aabb& box, float inverseCellSize, CellRange& out);

inline std::uint32_t bucketOfCell(int x, int z, std::uint32_t bucketMask) {
    const std::uint32_t hash = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u;
    return hash & bucketMask;
}

}  // namespace platform
