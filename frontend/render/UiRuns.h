#pragma once
// Groups a frame's interface quads into as few draw runs as possible without changing the
// picture. Quads arrive in painting order, each with its shader family and the rectangle it
// covers. A quad joins the nearest earlier run of its family when it overlaps nothing drawn
// after that run, a bounded number of runs back; otherwise it starts a run at the end. So the
// quads of one family keep their order, and so do any two that overlap. When all are in, a run
// that overlaps nothing up to the next run of its family moves forward into it (a title drawn
// before the panels joins the labels drawn on them).
// What a run covers is kept as a few rectangles, one per group of quads (a label's glyphs) while
// there are rectangles left: a single bounding rectangle of a HUD's run spans the whole screen
// and would stop every move.
// Pure CPU; the storage is reserved once and reused every frame.
#include <array>
#include <vector>

namespace frontend {

struct UiBounds {
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;

    // Quads that only share an edge cover no pixel twice.
    bool overlaps(const UiBounds& o) const { return minX < o.maxX && o.minX < maxX && minY < o.maxY && o.minY < maxY; }
};

struct UiRun {
    static constexpr int kAreas = 64;

    int family = 0;
    int quads = 0;
    int firstQuad = 0;  // in the order drawn, set by finish()
    int areaCount = 0;
    std::array<UiBounds, kAreas> areas;  // together they cover every quad of the run
    int lastGroup = -1;                  // the group of the latest quad, and its area
    int lastArea = -1;

    bool overlaps(const UiBounds& bounds) const;
    bool overlaps(const UiRun& other) const;
    void cover(const UiBounds& bounds, int group = -1);
};

class UiRuns {
public:
    // How many runs a quad looks back over: keeps adding a quad cheap when the runs are many.
    static constexpr int kLookBack = 24;

    explicit UiRuns(int maxQuads);
    void clear();
    // `group`: quads given the same number one after the other (a label's glyphs) share a
    // rectangle; any other number, or -1, starts a new one.
    void add(int family, const UiBounds& bounds, int group = -1);
    // After the last add: runs moved forward where they can, where each run starts, and where
    // each quad goes in the order drawn.
    void finish();
    const std::vector<UiRun>& runs() const { return runs_; }
    int quadCount() const { return static_cast<int>(runOfQuad_.size()); }
    int slotOf(int quad) const { return slot_[static_cast<std::size_t>(quad)]; }

private:
    void moveRunsForward();

    std::vector<UiRun> runs_;
    std::vector<int> movedTo_;  // per run: the index it went on as, or the run it joined
    std::vector<int> runOfQuad_;
    std::vector<int> slot_;
    std::vector<int> filled_;  // per run, while finish() places the quads
};

}  // namespace frontend
