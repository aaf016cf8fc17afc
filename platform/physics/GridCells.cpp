/*
 * Turns a box into the inclusive range of grid cells it covers on the x and z axes, rejecting
 * boxes that have no usable extent there.
 */
#include "platform/physics/GridCells.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kCellLimit = 1 << 20;  // cell coordinates are clamped here: far-off boxes share edge cells

int cellCoordinate(float value, float inverseCellSize) {
    // floor, not truncation, keeps cells equal in size across zero: -0.5 cells gives -1, not 0.
    // The clamp comes before the cast, because converting a float outside int's range is
    // undefined.
    return static_cast<int>(std::clamp(std::floor(value * inverseCellSize), -kCellLimit, kCellLimit));
}

}  // namespace

bool cellRangeOf(const Aabb& box, float inverseCellSize, CellRange& out) {
    // Height is not checked, as the grid is flat. On false, out is left untouched.
    if (!std::isfinite(box.min.x) || !std::isfinite(box.min.z) || !std::isfinite(box.max.x) ||
        !std::isfinite(box.max.z) || box.min.x > box.max.x || box.min.z > box.max.z) {
        return false;
    }
    // Both ends are inclusive: with 8 unit cells, a box from 0 to 8 covers cells 0 and 1.
    out.x0 = cellCoordinate(box.min.x, inverseCellSize);
    out.z0 = cellCoordinate(box.min.z, inverseCellSize);
    out.x1 = cellCoordinate(box.max.x, inverseCellSize);
    out.z1 = cellCoordinate(box.max.z, inverseCellSize);
    return true;
}

}  // namespace platform
