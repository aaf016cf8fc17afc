/*
 * Checks where defaultSavePath puts the save for given XDG_DATA_HOME and HOME values: an absolute
 * data folder wins, an empty or relative one falls back to .local/share under HOME, and with
 * neither usable the path is empty.
 */
#include "platform/store/SavePath.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(SavePathTest, UsesAnAbsoluteDataHomeElseTheHomeFolder) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data", "/home/ann", "/data/jetski/progress.db"},
        {"/data/", "/home/ann", "/data/jetski/progress.db"},
        {"", "/home/ann", "/home/ann/.local/share/jetski/progress.db"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/jetski/progress.db"},
        {"/data", "", "/data/jetski/progress.db"},
        {"", "", ""},
        {"relative/data", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + c.xdgDataHome + " HOME=" + c.home);
        // Normalizing both sides keeps a doubled slash, as "/data/" could give, from counting as a
        // difference.
        EXPECT_EQ(defaultSavePath(c.xdgDataHome, c.home).lexically_normal(),
                  std::filesystem::path(c.expected).lexically_normal());
    }
}

}  // namespace
}  // namespace platform
