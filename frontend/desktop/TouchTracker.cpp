/*
 * Turns pointer events, which may arrive in any number between two engine steps, into one touch
 * list per step. press, move, release and cancelAll only change the state and position of entries
 * in pointers_; nextStep reports each entry, moves its state on and then drops the finished ones.
 * The first count_ entries are the ones in use.
 */
#include "frontend/desktop/TouchTracker.h"

namespace frontend {

// Skips pointers that are already ending, so a source can press again before its previous end was
// reported; it then gets a second entry.
TouchTracker::Pointer* TouchTracker::find(std::int64_t source) {
    for (std::size_t i = 0; i < count_; ++i) {
        Pointer& p = pointers_[i];
        if (p.source == source && (p.state == State::Pressed || p.state == State::Down)) return &p;
    }
    return nullptr;
}

// Gives the lowest id not in the list: with 0 and 2 taken, 1. Ending pointers still hold theirs,
// so two touches in one list do not share an id.
int TouchTracker::freeFingerId() const {
    for (int id = 0;; ++id) {
        bool taken = false;
        for (std::size_t i = 0; i < count_; ++i) taken = taken || pointers_[i].fingerId == id;
        if (!taken) return id;
    }
}

void TouchTracker::press(std::int64_t source, glm::vec2 position) {
    // A repeated press, or one beyond the touch limit, is ignored; for the latter, later moves and
    // the release find no entry and do nothing.
    if (find(source) != nullptr || count_ == pointers_.size()) return;
    Pointer& p = pointers_[count_];
    p = Pointer{source, freeFingerId(), position, position, State::Pressed};
    ++count_;
}

void TouchTracker::move(std::int64_t source, glm::vec2 position) {
    // Several moves within a step collapse into the last position.
    if (Pointer* p = find(source)) p->position = position;
}

void TouchTracker::release(std::int64_t source, glm::vec2 position) {
    Pointer* p = find(source);
    if (p == nullptr) return;
    p->position = position;
    // A click shorter than one step still shows the game its beginning, then its end.
    p->state = p->state == State::Pressed ? State::PressedAndReleased : State::Released;
}

void TouchTracker::cancelAll() {
    for (std::size_t i = 0; i < count_; ++i) {
        Pointer& p = pointers_[i];
        // A press the game has not seen yet is dropped; one it has seen ends as Canceled.
        if (p.state == State::Pressed || p.state == State::PressedAndReleased) p.state = State::Free;
        // Entries freed above do not match here; they keep their slot until nextStep clears them
        // out.
        if (p.state == State::Down || p.state == State::Released) p.state = State::Canceled;
    }
}

bool TouchTracker::anyDown() const {
    for (std::size_t i = 0; i < count_; ++i) {
        if (pointers_[i].state == State::Pressed || pointers_[i].state == State::Down) return true;
    }
    return false;
}

// The span points into touches_, so it holds only until the next call.
std::span<const platform::Touch> TouchTracker::nextStep() {
    std::size_t out = 0;
    for (std::size_t i = 0; i < count_; ++i) {
        Pointer& p = pointers_[i];
        if (p.state == State::Free) continue;
        platform::Touch& t = touches_[out++];
        t.fingerId = p.fingerId;
        t.position = p.position;
        // Moves made before the first report are folded into the starting position. Pressed at x
        // 10 and moved to 14 before the step: Began at 14 with delta 0; then moved to 20: delta 6.
        t.deltaPosition = p.state == State::Pressed || p.state == State::PressedAndReleased ? glm::vec2(0.0f)
                                                                                            : p.position - p.reported;
        p.reported = p.position;
        switch (p.state) {
            case State::Pressed:
                t.phase = platform::TouchPhase::Began;
                p.state = State::Down;
                break;
            case State::PressedAndReleased:
                t.phase = platform::TouchPhase::Began;
                // The end waits for the next call, so a quick click takes two steps.
                p.state = State::Released;
                break;
            case State::Down:
                t.phase =
                    t.deltaPosition == glm::vec2(0.0f) ? platform::TouchPhase::Stationary : platform::TouchPhase::Moved;
                break;
            case State::Released:
                t.phase = platform::TouchPhase::Ended;
                p.state = State::Free;
                break;
            case State::Canceled:
                t.phase = platform::TouchPhase::Canceled;
                p.state = State::Free;
                break;
            case State::Free:
                break;
        }
    }
    // Ended pointers leave the list; the order of the others is kept.
    std::size_t kept = 0;
    // Entries are copied forward in place; kept never passes i, so nothing unread is overwritten.
    for (std::size_t i = 0; i < count_; ++i) {
        if (pointers_[i].state != State::Free) pointers_[kept++] = pointers_[i];
    }
    count_ = kept;
    return {touches_.data(), out};
}

}  // namespace frontend
