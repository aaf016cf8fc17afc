#include "frontend/desktop/FocusNavigator.h"

#include <cmath>
#include <limits>

namespace frontend {
namespace {

// Direction unit vector in window pixels (y grows downward).
glm::vec2 directionOf(Control control) {
    switch (control) {
        case Control::Left:
            return {-1.0f, 0.0f};
        case Control::Right:
            return {1.0f, 0.0f};
        case Control::Up:
            return {0.0f, -1.0f};
        case Control::Down:
            return {0.0f, 1.0f};
        default:
            return {0.0f, 0.0f};
    }
}

}  // namespace

int moveFocus(std::span<const ScreenRect> rects, int current, Control control) {
    const int count = static_cast<int>(rects.size());
    if (count == 0) return -1;
    if (current < 0 || current >= count) return 0;
    if (control == Control::FocusNext) return (current + 1) % count;
    if (control == Control::FocusPrevious) return (current + count - 1) % count;

    const glm::vec2 direction = directionOf(control);
    if (direction == glm::vec2(0.0f)) return current;
    const glm::vec2 from = rects[static_cast<std::size_t>(current)].center();
    int best = current;
    float bestScore = std::numeric_limits<float>::max();
    for (int i = 0; i < count; ++i) {
        if (i == current) continue;
        const glm::vec2 offset = rects[static_cast<std::size_t>(i)].center() - from;
        const float along = glm::dot(offset, direction);
        if (along <= 1.0f) continue;  // behind, or level with, the focused button
        const float across = std::abs(offset.x * direction.y - offset.y * direction.x);
        // Straight ahead beats diagonal: sideways distance counts three times.
        const float score = along + 3.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

}  // namespace frontend
