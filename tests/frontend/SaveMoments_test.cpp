// The window hands the save to the disk when the player may be leaving: when it loses focus.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "frontend/desktop/DesktopApp.h"
#include "platform/store/Store.h"
#include "tests/frontend/SdlEvents.h"
#include "tests/frontend/TestImages.h"
#include "tests/frontend/TestUi.h"

namespace frontend {
namespace {

// Counts the flushes the window asks for.
class CountingStore final : public platform::Store {
public:
    // Reads and writes go to a real in-memory store, so settings behave as usual for the engine
    // while only the flushes are counted.
    int getInt(std::string_view key, int fallback) override { return values_.getInt(key, fallback); }
    void setInt(std::string_view key, int value) override { values_.setInt(key, value); }
    void flush() override { ++flushes; }
    int flushes = 0;

private:
    platform::MemoryStore values_;
};

TEST(SaveMomentsTest, LosingTheWindowsFocusFlushesTheSave) {
    if (!testing::displayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
    // The last argument is zero, so an audio driver already named in the environment is kept.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::Engine engine;
    testing::TestUi ui;
    engine.buildScene([&](platform::Scene& scene) { ui.buildRace(scene); });
    auto counting = std::make_unique<CountingStore>();
    // The engine owns the store after the move below; moving the pointer leaves the object where
    // it is, so this reference stays good while the engine keeps it.
    CountingStore& store = *counting;
    engine.setStore(std::move(counting));
    DesktopOptions options;
    options.fixedFrames = true;
    options.pauseWhenUnfocused = false;
    options.windowWidth = 640;
    options.windowHeight = 360;
    int flushesBefore = -1;
    int frame = 0;
    options.afterFrame = [&](platform::Engine&) {
        ++frame;
        if (frame == 3) {
            // Read just before the event is queued, so flushes during the first three frames don't
            // count towards the one expected.
            flushesBefore = store.flushes;
            testing::pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        }
        // Frames four to six give the window time to take up the queued event.
        return frame < 6;
    };
    EXPECT_EQ(runDesktop(engine, options), 0);
    EXPECT_GE(store.flushes, flushesBefore + 1);
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace frontend
