/*
 * Feeds SDL window event codes straight to a WindowActivity, with no window opened, and checks the
 * two states it reports, away and minimized. A table replays short event sequences, each on a
 * fresh object so that nothing carries over between cases. The other tests look at what handle
 * returns and at what the constructor's flag changes.
 */
#include "frontend/desktop/WindowActivity.h"

#include <gtest/gtest.h>

#include <vector>

namespace frontend {
namespace {

TEST(WindowActivity, MinimisedOrInTheBackgroundTheGameStandsStill) {
    struct Case {
        const char* what;
        std::vector<Uint8> events;
        bool away;
        bool minimized;
    };
    const Case cases[] = {
        {"a new window", {}, false, false},
        {"focus lost", {SDL_WINDOWEVENT_FOCUS_LOST}, true, false},
        {"focus back", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, false, false},
        {"minimised", {SDL_WINDOWEVENT_MINIMIZED}, true, true},
        {"restored", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, false, false},
        {"hidden", {SDL_WINDOWEVENT_HIDDEN}, true, true},
        {"shown again", {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}, false, false},
        {"restored, still in the background",
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
         true,
         false},
        {"moved and resized",
         {SDL_WINDOWEVENT_MOVED, SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_EXPOSED},
         false,
         false},
    };
    // The states are read only after the last event, so focus lost, minimised, restored must end
    // away but not minimized: the restore undoes the minimising and leaves the lost focus
    // standing.
    for (const Case& c : cases) {
        WindowActivity activity;
        for (Uint8 event : c.events) activity.handle(event);
        EXPECT_EQ(activity.away(), c.away) << c.what;
        EXPECT_EQ(activity.minimized(), c.minimized) << c.what;
    }
}

TEST(WindowActivity, HeldInputIsLetGoWhenTheWindowLosesThePlayer) {
    WindowActivity activity;
    // One object takes the whole sequence, so minimising must return true even though the focus
    // has already gone.
    EXPECT_TRUE(activity.handle(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(activity.handle(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_FALSE(activity.handle(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(activity.handle(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(activity.handle(SDL_WINDOWEVENT_MOVED));
}

TEST(WindowActivity, RunsNobodyWatchesGoOnInTheBackground) {
    WindowActivity activity(/*pauseWhenUnfocused=*/false);
    activity.handle(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(activity.away());
    activity.handle(SDL_WINDOWEVENT_MINIMIZED);  // minimised it still stands still
    EXPECT_TRUE(activity.away());
}

}  // namespace
}  // namespace frontend
