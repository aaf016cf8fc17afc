/*
 * Stores a race's inputs as text and reads them back. The file has a magic line, a header with
 * level, vehicle and frame rate, a frame count, then one line per frame with four pad digits and
 * the tilt. The writer and the reader must agree on this layout, so a change to one needs the same
 * change in the other. A separate probe tells whether a path can be written without altering an
 * existing file.
 */
#include "app/InputRecording.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/services/ShownText.h"

namespace app {
namespace {

constexpr const char* kMagic = "jetski-record 1";
// Upper bound on the frame count a file may announce, tested before memory is reserved for it.
constexpr std::size_t kMaxFrames = 50'000'000;

}  // namespace

// Returns the complaint to show, or an empty string when the path can be written.
std::string recordingCannotBeWritten(const std::string& path) {
    const std::string shown = "--record: " + platform::shownPath(path);
    struct stat info {};
    // A failed stat is not reported here: a new file and an unreachable folder both go on to the
    // trial creation below, whose errno gives the reason.
    if (::stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return shown + ": is a folder; give the path of a file to record into";
        if (!S_ISREG(info.st_mode)) return shown + ": is not a plain file; give the path of a file to record into";
        // Opened for writing and closed again: not a byte of it changes until the race is over.
        const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return shown + ": cannot be written (" + std::strerror(errno) + ")";
        ::close(fd);
        return {};
    }
    // A new file is made and removed again, which tries the folder, its permissions and its space for names.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return shown + ": cannot be written (" + std::strerror(errno) + ")";
    ::close(fd);
    ::unlink(path.c_str());
    return {};
}

bool writeRecording(const std::string& path, const InputRecording& recording, std::string* error) {
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        *error = "--record: " + platform::shownPath(path) + ": cannot be written";
        return false;
    }
    out << kMagic << "\n";
    out << "level " << recording.level << " vehicle " << recording.vehicle << " fps " << recording.fps << "\n";
    out << recording.frames.size() << "\n";
    // Room for the longest "%a" form of a double, about 25 characters with its null. A tilt of 0.5
    // is written as 0x1p-1.
    char tilt[32];
    for (const FrameInput& f : recording.frames) {
        std::snprintf(tilt, sizeof tilt, "%a", static_cast<double>(f.tilt));  // exact, so replays match
        out << (f.left ? '1' : '0') << (f.right ? '1' : '0') << (f.throttle ? '1' : '0') << (f.brake ? '1' : '0') << ' '
            << tilt << "\n";
    }
    // The stream buffers, so a full disk may only show once the rest is pushed out; the state is
    // tested after that.
    out.flush();
    if (!out) {
        *error = "--record: " + platform::shownPath(path) + ": write failed";
        return false;
    }
    return true;
}

std::optional<InputRecording> readRecording(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = platform::shownPath(path) + ": cannot be read";
        return std::nullopt;
    }
    // Names the file and line in the message and returns nullopt, so a caller can report and leave
    // in one statement.
    auto fail = [&](std::size_t line, const std::string& what) {
        *error = platform::shownPath(path) + ":" + std::to_string(line) + ": " + what;
        return std::nullopt;
    };
    // A recording that passed through an editor or a mail on the way may end its lines with CR LF.
    auto getline = [](std::istream& from, std::string& line) -> std::istream& {
        std::getline(from, line);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return from;
    };
    std::string line;
    if (!getline(in, line) || line != kMagic)
        return fail(1, "not a jetski record (expected \"" + std::string(kMagic) + "\")");
    InputRecording recording;
    std::string levelWord, vehicleWord, fpsWord;
    if (!getline(in, line)) return fail(2, "missing level/vehicle/fps line");
    std::istringstream header(line);
    if (!(header >> levelWord >> recording.level >> vehicleWord >> recording.vehicle >> fpsWord >> recording.fps) ||
        levelWord != "level" || vehicleWord != "vehicle" || fpsWord != "fps") {
        return fail(2, "expected \"level N vehicle I fps HZ\"");
    }
    if (recording.level < 1 || recording.level > 30) return fail(2, "level must be 1 to 30");
    if (recording.vehicle < 0 || recording.vehicle > 2) return fail(2, "vehicle must be 0, 1 or 2");
    // Negated so that NaN, which fails both comparisons, is refused.
    if (!(recording.fps >= 1.0 && recording.fps <= 1000.0)) return fail(2, "fps must be between 1 and 1000");
    std::size_t count = 0;
    if (!getline(in, line)) return fail(3, "missing frame count");
    std::istringstream countLine(line);
    // A count of "-1" wraps to a huge unsigned value and is caught by the upper bound.
    if (!(countLine >> count) || count > kMaxFrames) return fail(3, "bad frame count");
    recording.frames.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t lineNo = 4 + i;
        if (!getline(in, line))
            return fail(lineNo, "file ends after " + std::to_string(i) + " of " + std::to_string(count) + " frames");
        // Every line the recorder writes ends with a newline: one without was cut off in the middle.
        if (in.eof()) return fail(lineNo, "the file is cut short in the middle of this line");
        // Four digits, a space and at least one character of tilt make 6, which also keeps the
        // fixed indexes below within the line.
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
        // Refuses text with no number at its start, text left over after it, and infinity or NaN,
        // which strtod accepts.
        if (end == line.c_str() + 5 || *end != '\0' || !std::isfinite(tilt) || tilt < -1.0 || tilt > 1.0) {
            return fail(lineNo, "tilt must be a number from -1 to 1");
        }
        // The tilt was a float before it was written in exact hexadecimal, so narrowing gives back
        // the same value.
        f.tilt = static_cast<float>(tilt);
        recording.frames.push_back(f);
    }
    return recording;
}

}  // namespace app
