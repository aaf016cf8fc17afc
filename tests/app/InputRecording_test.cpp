/*
 * Checks that recorded input survives the trip to disk and back, and that unusable files and disks
 * are refused with a message a player can act on. The tests take their paths from scratch(), write
 * through writeRecording() or a plain stream, and then read back with readRecording() or measure
 * the file itself. The refusal tests compare message text as well, so a change of wording in the
 * recorder shows up here.
 */
#include "app/InputRecording.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>

namespace app {
namespace {

// The process id in the folder name keeps test runs at the same time apart. The folder is made if
// absent, but the file itself is not, so a test may rely on a name it has not written yet.
std::filesystem::path scratch(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / ("jetski-recording-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir / name;
}

TEST(InputRecordingTest, RoundTripKeepsEveryFrameExactly) {
    InputRecording recording{12, 2, 30.0, {}};
    recording.frames = {
        {true, false, true, false, 0.0f}, {false, true, true, true, -0.123456789f}, {false, false, false, false, 1.0f}};
    const auto path = scratch("round-trip.rec").string();
    std::string error;
    ASSERT_TRUE(writeRecording(path, recording, &error)) << error;
    const auto back = readRecording(path, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->level, 12);
    EXPECT_EQ(back->vehicle, 2);
    EXPECT_EQ(back->fps, 30.0);
    EXPECT_EQ(back->frames, recording.frames);  // tilt compared bit for bit
}

TEST(InputRecordingTest, TheWidestFramesFitTheSizeAskedForBeforeTheRace) {
    // Every pad held and the tilt with the longest text a float gives, the header at its widest.
    constexpr long kFrames = 100;
    InputRecording recording{30, 2, 59.940059940059939, {}};
    recording.frames.assign(kFrames, FrameInput{true, true, true, true, -0x1.fffffep-127f});
    const auto path = scratch("widest.rec");
    std::string error;
    ASSERT_TRUE(writeRecording(path.string(), recording, &error)) << error;
    EXPECT_LE(std::filesystem::file_size(path), recordingBytesAtMost(kFrames));
}

TEST(InputRecordingTest, ADiskWithoutRoomForTheRecordingIsToldBeforeTheRace) {
    const auto path = scratch("room.rec").string();
    EXPECT_EQ(recordingCannotBeWritten(path, 10'000), "");
    // More frames than any disk has room for: the file is refused before a race is run.
    const long tooMany = std::numeric_limits<long>::max() / 64;
    // Dividing the largest long by 64 still leaves room to multiply by up to 64 bytes a frame
    // without overflow.
    const std::string problem = recordingCannotBeWritten(path, tooMany);
    EXPECT_NE(problem.find("--record: " + path + ": no room for the recording on its disk"), std::string::npos)
        << problem;
    // Both calls above used this path, so neither the accepted check nor the refused one may leave
    // a file behind.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(InputRecordingTest, DamagedFilesAreRefusedWithFileAndLine) {
    struct Case {
        const char* contents;
        const char* mentions;
    };
    const Case cases[] = {
        {"", ":1: not a jetski record"},
        {"jetski-record 1\nlevel x vehicle 0 fps 60\n1\n0000 0\n", ":2: expected"},
        {"jetski-record 1\nlevel 1 vehicle 7 fps 60\n1\n0000 0\n", ":2: vehicle"},
        {"jetski-record 1\nlevel 1 vehicle 0 fps 0\n1\n0000 0\n", ":2: fps"},
        {"jetski-record 1\nlevel 1 vehicle 0 fps 60\nmany\n", ":3: bad frame count"},
        {"jetski-record 1\nlevel 1 vehicle 0 fps 60\n2\n0000 0\n", ":5: file ends after 1 of 2 frames"},
        {"jetski-record 1\nlevel 1 vehicle 0 fps 60\n1\n0020 0\n", ":4: pad states"},
        {"jetski-record 1\nlevel 1 vehicle 0 fps 60\n1\n0010 2.5\n", ":4: tilt"},
        {"jetski-record 1\nlevel 1 vehicle 0 fps 60\n1\n0010 nan\n", ":4: tilt"},
    };
    for (const Case& c : cases) {
        const auto path = scratch("damaged.rec").string();
        // The stream is a temporary that closes at the end of this statement, so the contents are
        // on file before the read below.
        std::ofstream(path, std::ios::trunc) << c.contents;
        std::string error;
        EXPECT_FALSE(readRecording(path, &error)) << c.contents;
        EXPECT_NE(error.find(path + c.mentions), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(readRecording(scratch("missing.rec").string() + ".none", &error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

}  // namespace
}  // namespace app
