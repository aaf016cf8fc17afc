#pragma once
// Chooses each frame's input for a race: nothing, the autopilot, or a recording played back;
// and keeps what was played so it can be written out.
#include <memory>
#include <optional>
#include <string>

#include "app/Autopilot.h"
#include "app/CommandLine.h"
#include "app/InputRecording.h"

namespace app {

class RaceDriver {
public:
    // Sets up the race the options ask for: stores "Levels" (and "SelectedCar") as the menu
    // would, and loads the race scene. Returns nothing on bad input, with the message in *error.
    static std::unique_ptr<RaceDriver> prepare(platform::Engine& engine, const Options& options, std::string* error);

    // Feeds the next frame's input into the race scene.
    void beforeStep();
    // Writes the recording if one was asked for.
    bool finish(std::string* error);

    int level() const { return recording_.level; }
    double fps() const { return recording_.fps; }

private:
    RaceDriver(platform::Engine& engine, InputRecording recording)
        : engine_(engine), recording_(std::move(recording)) {}

    platform::Engine& engine_;
    InputRecording recording_;
    std::optional<InputRecording> replay_;
    std::unique_ptr<Autopilot> autopilot_;
    std::string recordPath_;
    std::size_t frame_ = 0;
};

}  // namespace app
