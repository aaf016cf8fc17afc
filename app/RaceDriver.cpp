/*
 * Sets up a race in the store, loads its scene, then supplies or notes one input per step. prepare
 * must come first, beforeStep once ahead of each step, and finish at the end to write out the
 * frames collected. A replay takes precedence over the autopilot, and with neither the player's
 * own input is only read.
 */
#include "app/RaceDriver.h"

#include "game/progress/Keys.h"
#include "platform/engine/Engine.h"
#include "scenes/SceneIndex.h"

namespace app {

std::unique_ptr<RaceDriver> RaceDriver::prepare(platform::Engine& engine, const Options& options, std::string* error) {
    InputRecording recording;
    std::optional<InputRecording> replay;
    if (!options.replayPath.empty()) {
        replay = readRecording(options.replayPath, error);
        if (!replay) return nullptr;
        recording.level = replay->level;
        recording.vehicle = replay->vehicle;
        recording.fps = replay->fps;
    } else {
        recording.level = options.level.value_or(0);
        recording.vehicle = options.vehicle.value_or(engine.store().getInt(game::keys::kSelectedCar));
        recording.fps = options.fps;
    }
    engine.store().setInt(game::keys::kLevels, recording.level);
    // Without a vehicle option or a replay, the number came from this very key, so writing it back
    // is unnecessary.
    if (options.vehicle || replay) engine.store().setInt(game::keys::kSelectedCar, recording.vehicle);
    engine.loadSceneNow(scenes::kRaceScene);

    std::unique_ptr<RaceDriver> driver(new RaceDriver(engine, std::move(recording)));
    driver->replay_ = std::move(replay);
    driver->recordPath_ = options.recordPath;
    if (options.autoplay && !driver->replay_) {
        driver->autopilot_ = Autopilot::forLevel(engine, driver->recording_.level, error);
        if (!driver->autopilot_) return nullptr;
    }
    return driver;
}

void RaceDriver::beforeStep() {
    ++frame_;
    if (!replay_ && !autopilot_) {
        // The player drives (in the window); only their input is written down.
        if (!recordPath_.empty()) recording_.frames.push_back(readFrameInput(engine_));
        return;
    }
    FrameInput input;
    if (replay_) {
        // frame_ is already counted up, so the first call reads index 0. With 3 recorded frames,
        // the fourth call applies a default FrameInput, and that one is recorded too if a path is
        // set.
        if (frame_ <= replay_->frames.size()) input = replay_->frames[frame_ - 1];
    } else {
        input = autopilot_->decide();
    }
    applyFrameInput(engine_, input);
    if (!recordPath_.empty()) recording_.frames.push_back(input);
}

bool RaceDriver::finish(std::string* error) {
    if (recordPath_.empty()) return true;
    return writeRecording(recordPath_, recording_, error);
}

}  // namespace app
