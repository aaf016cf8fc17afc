#include "app/InputRecording.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace app {
namespace {

constexpr const char* kMagic = "jetski-record 1";
constexpr std::size_t kMaxFrames = 50'000'000;

}  // namespace

bool writeRecording(const std::string& path, const InputRecording& recording, std::string* error) {
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        *error = path + ": cannot be written";
        return false;
    }
    out << kMagic << "\n";
    out << "level " << recording.level << " vehicle " << recording.vehicle << " fps " << recording.fps << "\n";
    out << recording.frames.size() << "\n";
    char tilt[32];
    for (const FrameInput& f : recording.frames) {
        std::snprintf(tilt, sizeof tilt, "%a", static_cast<double>(f.tilt));  // exact, so replays match
        out << (f.left ? '1' : '0') << (f.right ? '1' : '0') << (f.throttle ? '1' : '0') << (f.brake ? '1' : '0') << ' '
            << tilt << "\n";
    }
    out.flush();
    if (!out) {
        *error = path + ": write failed";
        return false;
    }
    return true;
}

std::optional<InputRecording> readRecording(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = path + ": cannot be read";
        return std::nullopt;
    }
    auto fail = [&](std::size_t line, const std::string& what) {
        *error = path + ":" + std::to_string(line) + ": " + what;
        return std::nullopt;
    };
    std::string line;
    if (!std::getline(in, line) || line != kMagic)
        return fail(1, "not a jetski record (expected \"" + std::string(kMagic) + "\")");
    InputRecording recording;
    std::string levelWord, vehicleWord, fpsWord;
    if (!std::getline(in, line)) return fail(2, "missing level/vehicle/fps line");
    std::istringstream header(line);
    if (!(header >> levelWord >> recording.level >> vehicleWord >> recording.vehicle >> fpsWord >> recording.fps) ||
        levelWord != "level" || vehicleWord != "vehicle" || fpsWord != "fps") {
        return fail(2, "expected \"level N vehicle I fps HZ\"");
    }
    if (recording.level < 1 || recording.level > 30) return fail(2, "level must be 1 to 30");
    if (recording.vehicle < 0 || recording.vehicle > 2) return fail(2, "vehicle must be 0, 1 or 2");
    if (!(recording.fps >= 1.0 && recording.fps <= 1000.0)) return fail(2, "fps must be between 1 and 1000");
    std::size_t count = 0;
    if (!std::getline(in, line)) return fail(3, "missing frame count");
    std::istringstream countLine(line);
    if (!(countLine >> count) || count > kMaxFrames) return fail(3, "bad frame count");
    recording.frames.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t lineNo = 4 + i;
        if (!std::getline(in, line))
            return fail(lineNo, "file ends after " + std::to_string(i) + " of " + std::to_string(count) + " frames");
        // Every line the recorder writes ends with a newline: one without was cut off in the middle.
        if (in.eof()) return fail(lineNo, "the file is cut short in the middle of this line");
        if (line.size() < 6 || line[4] != ' ') return fail(lineNo, "expected \"LRTB tilt\"");
        FrameInput f;
        bool* flags[4] = {&f.left, &f.right, &f.throttle, &f.brake};
        for (int k = 0; k < 4; ++k) {
            if (line[static_cast<std::size_t>(k)] != '0' && line[static_cast<std::size_t>(k)] != '1') {
                return fail(lineNo, "pad states must be 0 or 1");
            }
            *flags[k] = line[static_cast<std::size_t>(k)] == '1';
        }
        char* end = nullptr;
        const double tilt = std::strtod(line.c_str() + 5, &end);
        if (end == line.c_str() + 5 || *end != '\0' || !std::isfinite(tilt) || tilt < -1.0 || tilt > 1.0) {
            return fail(lineNo, "tilt must be a number from -1 to 1");
        }
        f.tilt = static_cast<float>(tilt);
        recording.frames.push_back(f);
    }
    return recording;
}

}  // namespace app
