// The ALSA library's own complaints about a missing sound device stay off the player's terminal
// and land in the game's log. On a machine whose default ALSA device works there is nothing to
// complain about, and the terminal stays clean all the same.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/frontend/TestUi.h"

namespace frontend {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(AlsaMessages, StayOffTheTerminal) {
    if (!testing::displayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
    const fs::path folder = fs::path(::testing::TempDir()) / ("alsa-messages-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // ALSA with a device that cannot exist: the library complains on every try.
    const std::string command = "SDL_AUDIODRIVER=alsa AUDIODEV=jetski_no_such_device XDG_CONFIG_HOME='" +
                                folder.string() + "' XDG_STATE_HOME='" + folder.string() +
                                "' ASAN_OPTIONS=detect_leaks=0 '" JETSKI_BINARY "' --offline --save '" +
                                (folder / "s.db").string() + "' --frames 240 --screenshot '" +
                                (folder / "shot.png").string() + "' >'" + (folder / "out.txt").string() + "' 2>'" +
                                (folder / "err.txt").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string terminal = contents(folder / "err.txt") + contents(folder / "out.txt");
    EXPECT_EQ(terminal.find("ALSA lib"), std::string::npos) << terminal;
    fs::remove_all(folder);
}

}  // namespace
}  // namespace frontend
