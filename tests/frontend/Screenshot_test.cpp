// A screenshot is reported written only when the whole PNG reached the file.
#include "frontend/desktop/Screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/TestFolder.h"

namespace frontend {
namespace {

class WritePng : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = testing_support::freshTestFolder("jetski-screenshot");
        pixels_.width = 64;
        pixels_.height = 48;
        // Noise-like rows, so the compressed file is larger than one stdio buffer.
        pixels_.rgb.resize(static_cast<std::size_t>(pixels_.width * pixels_.height * 3));
        unsigned state = 12345;
        for (auto& byte : pixels_.rgb) {
            state = state * 1103515245u + 12345u;
            byte = static_cast<std::uint8_t>(state >> 16);
        }
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
    Pixels pixels_;
};

TEST_F(WritePng, AWrittenFileIsAWholePng) {
    const std::filesystem::path file = folder_ / "shot.png";
    std::string error;
    ASSERT_TRUE(writePng(file.string(), pixels_, &error)) << error;
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    EXPECT_NE(bytes.find("IEND"), std::string::npos);
}

TEST_F(WritePng, AFileThatCannotTakeTheBytesIsAFailureWithItsReason) {
    struct Case {
        std::string path;
        std::string reason;
    };
    // /dev/full opens like any file and refuses every byte: a disk that is full.
    const Case cases[] = {
        {"/dev/full", "No space left on device"},
        {(folder_ / "missing" / "shot.png").string(), "No such file or directory"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(writePng(c.path, pixels_, &error)) << c.path;
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace frontend
