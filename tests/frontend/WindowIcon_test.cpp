// The window shows the game's own icon, read from the data folder the binary found.
#include "frontend/desktop/WindowIcon.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "frontend/desktop/Window.h"
#include "platform/services/DataFolder.h"
#include "tests/frontend/TestUi.h"

namespace frontend {
namespace {

// The pixel's alpha in a 32-bit RGBA surface.
int alphaAt(const SDL_Surface& surface, int x, int y) {
    const auto* row = static_cast<const unsigned char*>(surface.pixels) + y * surface.pitch;
    return row[x * 4 + 3];
}

TEST(WindowIcon, IsTheDataFoldersArtworkWithItsTransparentCorners) {
    ASSERT_FALSE(platform::dataFolder().empty());
    std::string error;
    SurfacePtr icon = loadIconSurface(platform::dataFolder() / kWindowIconFile, &error);
    ASSERT_TRUE(icon) << error;
    EXPECT_EQ(icon->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    EXPECT_EQ(icon->w, icon->h);
    EXPECT_GE(icon->w, 64);
    // A rounded tile: the corners let the title bar through, the middle is all picture.
    EXPECT_EQ(alphaAt(*icon, 0, 0), 0);
    EXPECT_EQ(alphaAt(*icon, icon->w - 1, icon->h - 1), 0);
    EXPECT_EQ(alphaAt(*icon, icon->w / 2, icon->h / 2), 255);
}

TEST(WindowIcon, AnUnreadableFileIsNamedInTheReason) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "jetski-icon-test";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "icon.png") << "not a picture";
    for (const std::filesystem::path& file : {folder / "icon.png", folder / "missing.png"}) {
        std::string error;
        EXPECT_FALSE(loadIconSurface(file, &error));
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    }
    std::filesystem::remove_all(folder);
}

TEST(WindowIcon, IsPutOnARealWindow) {
    if (!testing::displayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        Window window;
        std::string error;
        ASSERT_TRUE(window.open("icon test", 320, 240, false, &error)) << error;
        EXPECT_TRUE(showWindowIcon(window.sdl(), &error)) << error;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace frontend
