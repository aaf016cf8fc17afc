#include "frontend/desktop/FixedStepClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace frontend {
namespace {

// Steps run over one second of display frames at `hz`.
int stepsInOneSecond(FixedStepClock& clock, int hz) {
    int steps = 0;
    for (int frame = 0; frame < hz; ++frame) steps += clock.advance(1.0f / static_cast<float>(hz));
    return steps;
}

TEST(FixedStepClock, GameRunsAtTheSameRateOnEveryDisplay) {
    struct Case {
        int hz;
        int maxStepsInOneFrame;
    };
    for (const Case c : {Case{60, 1}, Case{144, 1}, Case{240, 1}, Case{30, 2}, Case{20, 3}}) {
        FixedStepClock clock(1.0f / 60.0f);
        int most = 0;
        int steps = 0;
        for (int frame = 0; frame < c.hz; ++frame) {
            const int now = clock.advance(1.0f / static_cast<float>(c.hz));
            most = std::max(most, now);
            steps += now;
        }
        EXPECT_NEAR(steps, 60, 1) << c.hz << " Hz";
        EXPECT_EQ(most, c.maxStepsInOneFrame) << c.hz << " Hz";
        EXPECT_LT(clock.pending(), clock.step());
    }
}

TEST(FixedStepClock, SixtyHertzNeverStutters) {
    // Measured frame times wobble around the step by a microsecond or so; that must still give
    // one step every frame, never 0 then 2.
    FixedStepClock clock(1.0f / 60.0f);
    for (int frame = 0; frame < 600; ++frame) {
        const float wobble = (frame % 3 == 0 ? -1.0f : 0.5f) * 1e-6f;
        ASSERT_EQ(clock.advance(1.0f / 60.0f + wobble), 1) << frame;
    }
}

TEST(FixedStepClock, StallIsCappedAndDropped) {
    FixedStepClock clock(1.0f / 60.0f, 4);
    EXPECT_EQ(clock.advance(2.0f), 4);
    EXPECT_EQ(clock.pending(), 0.0);  // the rest of the stall is not replayed later
    EXPECT_EQ(clock.advance(1.0f / 60.0f), 1);
}

TEST(FixedStepClock, NonsenseFrameTimesAndReset) {
    FixedStepClock clock(1.0f / 60.0f);
    EXPECT_EQ(clock.advance(0.0f), 0);
    EXPECT_EQ(clock.advance(-1.0f), 0);
    EXPECT_EQ(clock.advance(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(clock.advance(std::numeric_limits<float>::infinity()), 0);
    EXPECT_EQ(clock.advance(0.01f), 0);
    clock.reset();  // a resumed game does not owe the time it was paused
    EXPECT_EQ(clock.advance(0.01f), 0);
    EXPECT_EQ(clock.advance(0.01f), 1);
    EXPECT_EQ(stepsInOneSecond(clock, 60), 60);
}

}  // namespace
}  // namespace frontend
