#pragma once
// Which combinations of program and pipeline state the renderer has drawn with: the program,
// the framebuffer drawn into, blending (and its factors), the depth test, its function and
// whether depth is written. A software rasteriser builds machine code for each combination at
// its first draw (the fragment code for the target's format and the blend and depth state,
// the triangle set-up for the program's inputs), so a frame that draws a new one pays for
// that. The record reads the state off the context at each draw, so it sees what the driver
// sees whichever pass set it. Needs a current GL context for `drawing`.
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace frontend {

class DrawRecord {
public:
    DrawRecord() { seen_.reserve(256); }
    // Call right before a draw call.
    void drawing();
    int combinations() const { return static_cast<int>(seen_.size()); }
    // Combinations drawn for the first time since the last `beginFrame`.
    int firstDraws() const { return firstDraws_; }
    void beginFrame() { firstDraws_ = 0; }

private:
    std::vector<std::uint64_t> seen_;  // sorted
    int firstDraws_ = 0;
};

}  // namespace frontend
