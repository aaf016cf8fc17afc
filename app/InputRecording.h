#pragma once
// Recorded races: the level, the jet ski and each frame's input, so a run can be played back
// and reach the same result bit for bit.
//
//   jetski-record 1
//   level 7 vehicle 2 fps 60
//   <frame count>
//   LRTB tilt          one line per frame, e.g. "0010 0" (throttle held, no tilt)
#include <optional>
#include <string>
#include <vector>

#include "app/FrameInput.h"

namespace app {

struct InputRecording {
    int level = 0;
    int vehicle = 0;
    double fps = 60.0;
    std::vector<FrameInput> frames;
};

// Empty when `path` can take the recording; else one message naming --record, the file and why.
// Asked before the save is opened, so a race is never paid for a recording that cannot be kept.
std::string recordingCannotBeWritten(const std::string& path);
bool writeRecording(const std::string& path, const InputRecording& recording, std::string* error);
// A damaged file gives nothing and one message naming the file and the line.
std::optional<InputRecording> readRecording(const std::string& path, std::string* error);

}  // namespace app
