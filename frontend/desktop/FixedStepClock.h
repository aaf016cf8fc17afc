#pragma once
// Turns the display's irregular frame times into a whole number of fixed engine steps, so the
// game runs at the same rate on a 30 Hz, 60 Hz or 144 Hz display. Pure logic, no SDL.
namespace frontend {

class FixedStepClock {
public:
    // A frame never runs more than maxSteps steps; time beyond that is dropped, so a stall
    // (a dragged window, a debugger) does not replay seconds of game at once.
    explicit FixedStepClock(float step = 1.0f / 60.0f, int maxSteps = 4);

    // Adds a display frame's real seconds and returns how many steps are due now.
    int advance(float realSeconds);
    // Forgets time not yet stepped, e.g. when the game resumes after being paused.
    void reset() { pending_ = 0.0; }

    float step() const { return step_; }
    int maxSteps() const { return maxSteps_; }
    // Real time carried over to the next frame, always below one step.
    double pending() const { return pending_; }

private:
    float step_;
    int maxSteps_;
    double pending_ = 0.0;
};

}  // namespace frontend
