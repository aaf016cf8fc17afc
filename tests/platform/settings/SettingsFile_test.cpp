// The settings file: what is saved comes back, a damaged file is set aside with one log line and
// the defaults are used, and the folder follows the desktop's rules.
#include "platform/settings/SettingsFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>

#include "tests/TestFolder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh folder and a file path one level below it. SetUp only names that path,
// so a test that has not called write() starts without a settings file.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = testing_support::freshTestFolder("settings");
        file = folder / "jetski" / kSettingsFileName;
    }
    void TearDown() override { fs::remove_all(folder); }
    // Replaces what the file held. The stream is a temporary, closed at the end of the statement,
    // so the text is on disk before the next load.
    void write(const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    fs::path folder;
    fs::path file;
    Log log;
};

TEST_F(SettingsFileTest, SavedSettingsComeBackAsTheyWere) {
    SettingsValues values;
    values.volume = 35;
    values.musicVolume = 0;
    values.effectsVolume = 60;
    values.muted = true;
    values.fullscreen = true;
    values.vsync = false;
    values.renderScale = 70;
    values.ghost = false;
    values.tiltSteering = true;
    values.howToPlayOffered = false;
    values.bindings.bind(ControlAction::Throttle, BindingSlot::Key, "Left Shift");
    values.bindings.bind(ControlAction::Brake, BindingSlot::Pad, "x");
    std::string error;
    ASSERT_TRUE(saveSettings(file, values, &error)) << error;
    EXPECT_FALSE(fs::exists(fs::path(file) += ".tmp"));
    EXPECT_EQ(loadSettings(file, log), values);
    EXPECT_TRUE(log.lines().empty());
}

// The process may write files of a few bytes only while it lives, as on a full disk: a save that
// runs out of room part way must leave the settings saved before exactly as they were.
class SmallFileLimit {
public:
    explicit SmallFileLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &before_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
        rlimit limit = before_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~SmallFileLimit() {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit before_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST_F(SettingsFileTest, ASaveThatFailsPartWayLeavesTheSavedSettingsWhole) {
    SettingsValues saved;
    saved.volume = 35;
    saved.tiltSteering = true;
    std::string error;
    ASSERT_TRUE(saveSettings(file, saved, &error)) << error;
    const auto contents = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    };
    const std::string before = contents();

    SettingsValues changed = saved;
    changed.volume = 80;
    changed.muted = true;
    {
        const SmallFileLimit limit(16);
        EXPECT_FALSE(saveSettings(file, changed, &error));
    }
    EXPECT_NE(error.find("Could not save the settings to " + file.string()), std::string::npos) << error;
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(loadSettings(file, log), saved);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(fs::exists(fs::path(file) += ".tmp"));
}

// A first start (no file) and a file without a name take the defaults; only HOW TO PLAY
// differs: a player's own file says whether it was offered, and without the line it was not.
TEST_F(SettingsFileTest, AMissingFileOrMissingNamesGiveTheDefaults) {
    SettingsValues firstStart;
    firstStart.howToPlayOffered = false;
    EXPECT_EQ(firstStartSettings(), firstStart);
    EXPECT_EQ(loadSettings(file, log), firstStart);
    write("volume = 20\nsome.future.setting = 3\n");
    SettingsValues expected = firstStart;
    expected.volume = 20;
    EXPECT_EQ(loadSettings(file, log), expected);
    write("how_to_play = offered\n");
    EXPECT_EQ(loadSettings(file, log), SettingsValues{});
    EXPECT_EQ(loadSettings({}, log), SettingsValues{}) << "no file of the player's: nothing to offer";
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SettingsFileTest, ADamagedFileIsSetAsideWithOneLineAndTheDefaultsAreUsed) {
    const struct {
        const char* text;
        const char* why;
    } cases[] = {
        {"volume = 50\nthis is not a setting\n", "line 2: no '=' in \"this is not a setting\""},
        {"# mine\nvolume = loud\n", "line 2: \"loud\" is not a value for volume"},
        {"picture = 20\n", "line 1: \"20\" is not a value for picture"},
        {"music_volume = 101\n", "line 1: \"101\" is not a value for music_volume"},
        {"effects_volume = -5\n", "line 1: \"-5\" is not a value for effects_volume"},
        {"key.brake = Up\n", "Up is bound to two actions"},
        // Shown escaped: a terminal reading the log is not told to clear itself.
        {"volume = 5\x1b[2J\n", "line 1: \"5\\x1b[2J\" is not a value for volume"},
        {"\xff\xfe bad\r\n", "line 1: no '=' in \"\\xff\\xfe bad\""},
        {"ghost = \xc3\xa9t\xc3\xa9\n", "line 1: \"\xc3\xa9t\xc3\xa9\" is not a value for ghost"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        fs::remove_all(folder);
        log.clear();
        write(c.text);
        EXPECT_EQ(loadSettings(file, log), SettingsValues{});
        const fs::path aside = fs::path(file) += ".damaged";
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0], "Settings file " + file.string() + " cannot be read (" + c.why + "); moved it to " +
                                      aside.string() + " and using the default settings");
        EXPECT_FALSE(fs::exists(file));
        EXPECT_TRUE(fs::exists(aside));
    }
    // A second damaged file does not take the first one's place.
    write("???\n");
    loadSettings(file, log);
    EXPECT_TRUE(fs::exists(fs::path(file) += ".damaged-1"));
}

TEST(SettingsFolder, FollowsXdgConfigHomeThenHome) {
    EXPECT_EQ(defaultConfigFolder("/x/cfg", "/home/p"), fs::path("/x/cfg/jetski"));
    EXPECT_EQ(defaultConfigFolder("relative/cfg", "/home/p"), fs::path("/home/p/.config/jetski"));
    EXPECT_EQ(defaultConfigFolder("", "/home/p"), fs::path("/home/p/.config/jetski"));
    EXPECT_EQ(defaultConfigFolder("", ""), fs::path());
}

}  // namespace
}  // namespace platform
