/*
 * Keeps up to three moving boats' recent stern positions in fixed slots and flattens them into
 * arrays of vec4 for the water. In each frame beginFrame sets the clock and clears the seen marks,
 * track claims or updates a slot per boat, and endFrame frees the slots nobody tracked. pack and
 * packBoats then read the result, with ages measured from that same clock.
 */
#include "frontend/render/WakeTrails.h"

#include <algorithm>

namespace frontend {

void WakeTrails::clear() { boats_ = {}; }

void WakeTrails::beginFrame(double sceneSeconds) {
    now_ = sceneSeconds;
    for (Boat& b : boats_) b.seen = false;
}

WakeTrails::Boat* WakeTrails::slotFor(const void* boat) {
    for (Boat& b : boats_) {
        if (b.id == boat) return &b;
    }
    for (Boat& b : boats_) {
        if (!b.id) {
            b = Boat{};
            b.id = boat;
            return &b;
        }
    }
    return nullptr;  // more boats than we draw wakes for
}

void WakeTrails::track(const void* boat, glm::vec3 position, glm::vec3 forward) {
    Boat* b = slotFor(boat);
    if (!b) return;
    b->seen = true;
    const glm::vec2 flatForward{forward.x, forward.z};
    // A boat pointing almost straight up or down has no usable flat direction, so it keeps its
    // last heading instead of dividing by nearly zero.
    if (glm::length(flatForward) > 1e-4f) b->heading = glm::normalize(flatForward);
    const glm::vec2 stern = glm::vec2(position.x, position.z) - b->heading * 1.3f;
    if (b->count > 0 && glm::length(stern - b->samples[0].position) > kTeleport) b->count = 0;
    b->head = stern;
    if (b->count == 0) {
        b->samples[0] = {stern, now_, 0.0f};
        b->count = 1;
        b->headStrength = 0.0f;
        return;
    }
    const Sample& last = b->samples[0];
    const double dt = now_ - last.time;
    // Speed is averaged since the last stored sample, not since the last frame: 0.7 m in 0.05 s is
    // 14 m/s, full strength.
    const float speed = dt > 1e-6 ? glm::length(stern - last.position) / static_cast<float>(dt) : 0.0f;
    if (dt > 1e-6) b->headStrength = std::clamp(speed / kFullSpeed, 0.0f, 1.0f);
    // Until 0.1 s has passed only the head moves, so the trail still reaches the stern between
    // samples.
    if (dt < kSampleSeconds) return;
    std::move_backward(b->samples.begin(), b->samples.begin() + std::min(b->count, kPointsPerBoat - 1),
                       b->samples.begin() + std::min(b->count, kPointsPerBoat - 1) + 1);
    b->samples[0] = {stern, now_, b->headStrength};
    b->count = std::min(b->count + 1, kPointsPerBoat);
}

void WakeTrails::endFrame() {
    for (Boat& b : boats_) {
        if (b.id && !b.seen) b = Boat{};
    }
}

int WakeTrails::pack(glm::vec4* out, int capacity) const {
    int n = 0;
    for (const Boat& b : boats_) {
        if (!b.id) continue;
        if (n < capacity) out[n++] = {b.head.x, b.head.y, 0.0f, b.headStrength};
        for (int i = 0; i < b.count && n < capacity; ++i) {
            const float age = static_cast<float>(now_ - b.samples[i].time);
            // Samples run from newest to oldest, so the first one past 3.1 s ends the boat's
            // trail.
            if (age > kLifetime) break;
            out[n++] = {b.samples[i].position.x, b.samples[i].position.y, age, b.samples[i].strength};
        }
    }
    return n;
}

int WakeTrails::packBoats(glm::vec4* out, int capacity) const {
    int n = 0;
    for (const Boat& b : boats_) {
        // Adds back the 1.3 m that track took off, turning the stern into the boat's own position.
        if (b.id && n < capacity)
            out[n++] = {b.head.x + b.heading.x * 1.3f, b.head.y + b.heading.y * 1.3f, b.heading.x, b.heading.y};
    }
    return n;
}

}  // namespace frontend
