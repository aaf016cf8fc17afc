#pragma once
// Builds the engine's touch list from pointer events (mouse button, touch-screen fingers),
// one list per engine step: a press is reported as Began, then Moved or Stationary with the
// pixels moved since the previous step, then Ended once. Pure logic, no SDL.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <span>

#include "platform/services/Input.h"

namespace frontend {

class TouchTracker {
public:
    static constexpr std::int64_t kMouseSource = -1;  // the mouse counts as one finger

    // Positions are pixels with the origin at the bottom left, as the engine expects.
    void press(std::int64_t source, glm::vec2 position);
    void move(std::int64_t source, glm::vec2 position);
    void release(std::int64_t source, glm::vec2 position);
    // Every pointer still down ends as Canceled (the window lost the focus).
    void cancelAll();

    // The touches of the next engine step; reading them moves the tracker on by one step.
    std::span<const platform::Touch> nextStep();
    bool anyDown() const;

private:
    enum class State { Free, Pressed, Down, Released, PressedAndReleased, Canceled };
    struct Pointer {
        std::int64_t source = 0;
        int fingerId = 0;
        glm::vec2 position{0.0f};
        glm::vec2 reported{0.0f};
        State state = State::Free;
    };
    Pointer* find(std::int64_t source);
    int freeFingerId() const;

    std::array<Pointer, platform::Input::kMaxTouches> pointers_{};  // in press order
    std::size_t count_ = 0;
    std::array<platform::Touch, platform::Input::kMaxTouches> touches_{};
};

}  // namespace frontend
