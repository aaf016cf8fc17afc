/*
 * Feeds pointer events to a TouchTracker and checks which touches each engine step receives.
 * Events gather between steps, and step() collects them through nextStep(), which also moves the
 * phases on. A call whose result is ignored therefore still matters to the checks after it.
 */
#include "frontend/desktop/TouchTracker.h"

#include <gtest/gtest.h>

#include <vector>

namespace frontend {
namespace {

using platform::TouchPhase;

struct Seen {
    int fingerId;
    TouchPhase phase;
    glm::vec2 delta;
};

// Copies the compared fields out, so a result stays usable while the tracker moves on.
std::vector<Seen> step(TouchTracker& tracker) {
    std::vector<Seen> seen;
    for (const platform::Touch& t : tracker.nextStep()) seen.push_back({t.fingerId, t.phase, t.deltaPosition});
    return seen;
}

TEST(TouchTracker, MouseDragIsOneTouchThroughItsPhases) {
    TouchTracker tracker;
    tracker.press(TouchTracker::kMouseSource, {100, 200});
    auto s = step(tracker);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].phase, TouchPhase::Began);
    EXPECT_EQ(s[0].delta, glm::vec2(0.0f));

    // Several motion events within one step add up to one movement.
    tracker.move(TouchTracker::kMouseSource, {104, 201});
    // The delta runs from the position at the last step: (110, 203) less (100, 200) is (10, 3),
    // not the (6, 2) of this last event.
    tracker.move(TouchTracker::kMouseSource, {110, 203});
    s = step(tracker);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].phase, TouchPhase::Moved);
    EXPECT_EQ(s[0].delta, glm::vec2(10, 3));

    s = step(tracker);  // held still
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(s[0].delta, glm::vec2(0.0f));

    // The release brings its own position, and that last movement is reported with the end: 108 -
    // 110 gives -2.
    tracker.release(TouchTracker::kMouseSource, {108, 203});
    s = step(tracker);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].phase, TouchPhase::Ended);
    EXPECT_EQ(s[0].delta, glm::vec2(-2, 0));
    EXPECT_TRUE(step(tracker).empty());
    EXPECT_FALSE(tracker.anyDown());
}

TEST(TouchTracker, ClickWithinOneStepShowsBeganThenEnded) {
    TouchTracker tracker;
    tracker.press(TouchTracker::kMouseSource, {5, 5});
    // Both events arrive before a step, so the end has to wait for the next one or the game would
    // miss the press.
    tracker.release(TouchTracker::kMouseSource, {5, 5});
    auto s = step(tracker);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].phase, TouchPhase::Began);
    s = step(tracker);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(step(tracker).empty());
}

TEST(TouchTracker, FingersKeepTheirIdsAndOrder) {
    TouchTracker tracker;
    tracker.press(501, {0, 0});
    tracker.press(502, {50, 0});
    // Lets both touches begin, so that the release below is reported as an end in the same step as
    // 503's start.
    step(tracker);
    tracker.release(501, {0, 0});
    tracker.press(503, {90, 0});  // takes the smallest free id once 501's id is released
    auto s = step(tracker);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].fingerId, 0);
    EXPECT_EQ(s[0].phase, TouchPhase::Ended);
    EXPECT_EQ(s[1].fingerId, 1);
    EXPECT_EQ(s[2].fingerId, 2);  // 0 is still reporting its end this step
    EXPECT_EQ(s[2].phase, TouchPhase::Began);
    s = step(tracker);
    ASSERT_EQ(s.size(), 2u);
    tracker.press(504, {0, 0});
    s = step(tracker);
    ASSERT_EQ(s.size(), 3u);
    // The freed id 0 is reused, yet the touch comes last: the list follows the order of pressing,
    // not the ids.
    EXPECT_EQ(s[2].fingerId, 0);
}

TEST(TouchTracker, CancelEndsWhatTheGameSawAndDropsTheRest) {
    TouchTracker tracker;
    tracker.press(1, {0, 0});
    // Source 1 has now been reported, which is why it gets a Canceled while source 2 vanishes
    // without a trace.
    step(tracker);
    tracker.press(2, {10, 10});  // not yet seen by the game
    tracker.cancelAll();
    auto s = step(tracker);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].phase, TouchPhase::Canceled);
    EXPECT_TRUE(step(tracker).empty());
    tracker.move(1, {5, 5});  // events of a cancelled pointer are ignored
    tracker.release(1, {5, 5});
    EXPECT_TRUE(step(tracker).empty());
}

TEST(TouchTracker, NeverMoreThanTheEngineHolds) {
    TouchTracker tracker;
    // All 15 presses fall within one step, so the limit must hold before any touch has ended.
    for (int i = 0; i < 15; ++i) tracker.press(i, {static_cast<float>(i), 0});
    EXPECT_EQ(tracker.nextStep().size(), platform::Input::kMaxTouches);
}

}  // namespace
}  // namespace frontend
