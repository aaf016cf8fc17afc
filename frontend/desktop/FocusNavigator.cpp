#include "frontend/desktop/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "platform/widgets/Button.h"

namespace frontend {
namespace {

// The two rectangles seen along one direction: `near`/`far` are positions along it (growing
// the way the arrow points), `low`/`high` the extent across it.
struct Extent {
    float nearEdge, farEdge, low, high;
    float centreAcross() const { return 0.5f * (low + high); }
};

Extent extentOf(const ScreenRect& r, Control control) {
    switch (control) {
        case Control::Left:
            return {-(r.x + r.width), -r.x, r.y, r.y + r.height};
        case Control::Right:
            return {r.x, r.x + r.width, r.y, r.y + r.height};
        case Control::Up:
            return {-(r.y + r.height), -r.y, r.x, r.x + r.width};
        default:
            return {r.y, r.y + r.height, r.x, r.x + r.width};
    }
}

// Reaches further that way and starts further that way: a box around or behind the focused
// one is not "that way".
bool beyond(const Extent& from, const Extent& to) {
    return to.farEdge > from.farEdge + 0.5f && (to.nearEdge > from.nearEdge + 0.5f || to.nearEdge >= from.farEdge);
}

bool sameRect(const ScreenRect& a, const ScreenRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool isVertical(Control control) { return control == Control::Up || control == Control::Down; }

struct Candidate {
    float gap = 0.0f;        // from the focused button's leading edge to this one's near edge
    float farGap = 0.0f;     // ... to this one's far edge
    float across = 0.0f;     // between the centres, across the direction
    bool inLine = false;     // overlaps the focused button across the direction
    bool wholly = false;     // lies wholly beyond the focused button's leading edge
    float acrossGap = 0.0f;  // between the boxes across the direction, 0 in line
    // A step across the direction counts twice a step along it: a button far out to the side
    // is not "that way" however near it is.
    float distance() const { return gap + 2.0f * acrossGap; }
};

// One in line beats one off line that does not lie wholly nearer. Sideways, the line always
// wins: a row is read along itself.
bool lineBeats(const Candidate& a, const Candidate& b, Control control) {
    if (!a.inLine || b.inLine) return false;
    if (!b.wholly || !isVertical(control)) return true;
    return a.gap < b.farGap;
}

bool better(const Candidate& a, const Candidate& b, Control control) {
    if (lineBeats(a, b, control)) return true;
    if (lineBeats(b, a, control)) return false;
    if (std::abs(a.distance() - b.distance()) > 0.5f) return a.distance() < b.distance();
    // As far: the one straighter ahead; mirror-image places keep the earlier in reading order.
    return a.across < b.across - 0.5f;
}

}  // namespace

Control oppositeOf(Control control) {
    switch (control) {
        case Control::Left:
            return Control::Right;
        case Control::Right:
            return Control::Left;
        case Control::Up:
            return Control::Down;
        case Control::Down:
            return Control::Up;
        default:
            return control;
    }
}

bool takesFocus(const platform::Button& button) { return button.navigable && !button.onClick.empty(); }

int moveFocus(std::span<const ScreenRect> rects, int current, Control control) {
    return moveFocus(rects, {}, current, control);
}

int moveFocus(std::span<const ScreenRect> rects, std::span<const ScreenRect> groups, int current, Control control) {
    const int count = static_cast<int>(rects.size());
    if (count == 0) return -1;
    if (current < 0 || current >= count) return 0;
    if (control == Control::FocusNext) return (current + 1) % count;
    if (control == Control::FocusPrevious) return (current + count - 1) % count;
    if (control != Control::Left && control != Control::Right && control != Control::Up && control != Control::Down) {
        return current;
    }
    const bool grouped = groups.size() == rects.size();
    const auto groupOf = [&](int i) {
        return grouped ? groups[static_cast<std::size_t>(i)] : rects[static_cast<std::size_t>(i)];
    };

    const Extent from = extentOf(rects[static_cast<std::size_t>(current)], control);
    const ScreenRect fromGroup = groupOf(current);
    int best = current;
    Candidate bestCandidate;
    for (int i = 0; i < count; ++i) {
        if (i == current) continue;
        const Extent to = extentOf(rects[static_cast<std::size_t>(i)], control);
        if (!beyond(from, to)) continue;
        const ScreenRect toGroup = groupOf(i);
        const bool sameGroup = sameRect(toGroup, fromGroup);
        const Extent fromBox = sameGroup ? from : extentOf(fromGroup, control);
        const Extent toBox = sameGroup ? to : extentOf(toGroup, control);
        if (!sameGroup && !beyond(fromBox, toBox)) continue;
        Candidate c;
        c.gap = std::max(0.0f, to.nearEdge - from.farEdge);
        c.farGap = std::max(1.0f, to.farEdge - from.farEdge);
        c.across = std::abs(to.centreAcross() - from.centreAcross());
        c.inLine = toBox.low < fromBox.high && fromBox.low < toBox.high;
        c.wholly = to.nearEdge >= from.farEdge - 0.5f;
        c.acrossGap = std::max({0.0f, toBox.low - fromBox.high, fromBox.low - toBox.high});
        // Off the line, a box that overlaps the focused one along the direction stands beside
        // it, not that way (RATE US under the edge of PLAY is not left of it).
        if (!c.inLine && toBox.nearEdge < fromBox.farEdge - 0.5f) continue;
        if (best == current || better(c, bestCandidate, control)) {
            best = i;
            bestCandidate = c;
        }
    }
    return best;
}

}  // namespace frontend
