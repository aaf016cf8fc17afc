#include "frontend/render/UiRuns.h"

#include <algorithm>

namespace frontend {
namespace {

UiBounds merged(const UiBounds& a, const UiBounds& b) {
    return {std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX), std::max(a.maxY, b.maxY)};
}

float area(const UiBounds& b) { return (b.maxX - b.minX) * (b.maxY - b.minY); }

// Runs of distinct families are few, but a screen can have many runs.
constexpr std::size_t kRunsReserved = 512;

}  // namespace

bool UiRun::overlaps(const UiBounds& bounds) const {
    for (int i = 0; i < areaCount; ++i) {
        if (areas[static_cast<std::size_t>(i)].overlaps(bounds)) return true;
    }
    return false;
}

bool UiRun::overlaps(const UiRun& other) const {
    for (int i = 0; i < other.areaCount; ++i) {
        if (overlaps(other.areas[static_cast<std::size_t>(i)])) return true;
    }
    return false;
}

void UiRun::cover(const UiBounds& bounds, int group) {
    if (group >= 0 && group == lastGroup) {
        UiBounds& a = areas[static_cast<std::size_t>(lastArea)];
        a = merged(a, bounds);
        return;
    }
    lastGroup = group;
    if (areaCount < kAreas) {
        lastArea = areaCount;
        areas[static_cast<std::size_t>(areaCount++)] = bounds;
        return;
    }
    // All taken: the area that grows least takes the quad.
    int best = 0;
    float bestGrowth = 0.0f;
    for (int i = 0; i < areaCount; ++i) {
        const UiBounds& a = areas[static_cast<std::size_t>(i)];
        const float growth = area(merged(a, bounds)) - area(a);
        if (i == 0 || growth < bestGrowth) {
            best = i;
            bestGrowth = growth;
        }
    }
    lastArea = best;
    UiBounds& a = areas[static_cast<std::size_t>(best)];
    a = merged(a, bounds);
}

UiRuns::UiRuns(int maxQuads) {
    const auto quads = static_cast<std::size_t>(maxQuads);
    runs_.reserve(kRunsReserved);
    runOfQuad_.reserve(quads);
    slot_.reserve(quads);
    filled_.reserve(kRunsReserved);
    movedTo_.reserve(kRunsReserved);
}

void UiRuns::clear() {
    runs_.clear();
    runOfQuad_.clear();
    slot_.clear();
}

void UiRuns::add(int family, const UiBounds& bounds, int group) {
    const int last = static_cast<int>(runs_.size()) - 1;
    const int oldest = std::max(0, last - kLookBack);
    int joined = -1;
    for (int i = last; i >= oldest; --i) {
        const UiRun& run = runs_[static_cast<std::size_t>(i)];
        if (run.family == family) {
            joined = i;
            break;
        }
        if (run.overlaps(bounds)) break;  // drawn after any earlier run: the quad stays on top of it
    }
    if (joined < 0) {
        runs_.emplace_back().family = family;
        joined = last + 1;
    }
    UiRun& run = runs_[static_cast<std::size_t>(joined)];
    run.cover(bounds, group);
    ++run.quads;
    runOfQuad_.push_back(joined);
}

void UiRuns::moveRunsForward() {
    // Every quad of a run came before any of the next run of its family (a quad joins the
    // nearest), so a run that joins the next one goes in front of its quads.
    const int count = static_cast<int>(runs_.size());
    movedTo_.assign(runs_.size(), -1);
    for (int i = 0; i < count; ++i) {
        const UiRun& run = runs_[static_cast<std::size_t>(i)];
        for (int j = i + 1; j < count && j <= i + kLookBack; ++j) {
            UiRun& later = runs_[static_cast<std::size_t>(j)];
            if (later.family == run.family) {
                for (int a = 0; a < run.areaCount; ++a) later.cover(run.areas[static_cast<std::size_t>(a)]);
                later.quads += run.quads;
                movedTo_[static_cast<std::size_t>(i)] = j;
                break;
            }
            if (later.overlaps(run)) break;
        }
    }
    // Runs that stay are packed in order; a quad of a run that moved follows it to where it ended.
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        if (movedTo_[static_cast<std::size_t>(i)] >= 0) continue;
        movedTo_[static_cast<std::size_t>(i)] = kept;
        runs_[static_cast<std::size_t>(kept++)] = runs_[static_cast<std::size_t>(i)];
    }
    for (int i = count - 1; i >= 0; --i) {
        // A run that joined a later one takes that one's final index; later ones are resolved first.
        const int to = movedTo_[static_cast<std::size_t>(i)];
        if (to > i) movedTo_[static_cast<std::size_t>(i)] = movedTo_[static_cast<std::size_t>(to)];
    }
    runs_.resize(static_cast<std::size_t>(kept));
    for (int& run : runOfQuad_) run = movedTo_[static_cast<std::size_t>(run)];
}

void UiRuns::finish() {
    moveRunsForward();
    int first = 0;
    filled_.assign(runs_.size(), 0);
    for (UiRun& run : runs_) {
        run.firstQuad = first;
        first += run.quads;
    }
    slot_.resize(runOfQuad_.size());
    for (std::size_t q = 0; q < runOfQuad_.size(); ++q) {
        const auto run = static_cast<std::size_t>(runOfQuad_[q]);
        slot_[q] = runs_[run].firstQuad + filled_[run]++;
    }
}

}  // namespace frontend
