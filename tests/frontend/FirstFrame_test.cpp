// The first frame the player sees is the main menu, and it already takes clicks: a click on
// Play pushed right after that frame opens the showroom. The menu is loaded as the game loads
// it, on a thread of its own while SDL starts.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "frontend/desktop/DesktopApp.h"
#include "platform/engine/Engine.h"
#include "scenes/SceneIndex.h"
#include "tests/frontend/SdlEvents.h"
#include "tests/frontend/TestUi.h"

namespace frontend {
namespace {

using testing::shown;

TEST(FirstFrame, IsTheMainMenuAndTakesAClickAtOnce) {
    if (!testing::displayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::Engine engine;
    scenes::registerGameScenes(engine);

    DesktopOptions options = testing::windowTestOptions();
    options.loadFirstScene = [](platform::Engine& e) { e.loadSceneNow(scenes::kMenuScene); };
    bool menuFirst = false;
    int showroomAt = 0;
    int frame = 0;
    options.afterFrame = [&](platform::Engine& e) {
        if (++frame == 1) {
            menuFirst = e.activeSceneIndex() == scenes::kMenuScene && shown(e, "Main_Penal");
            testing::pushClick(testing::centreOf(e.scene(), "PlayButton", e.screen().width(), e.screen().height()));
        }
        if (shown(e, "CarSelectionPanel")) showroomAt = frame;
        return showroomAt == 0 && frame < 120;
    };
    ASSERT_EQ(runDesktop(engine, options), 0);
    EXPECT_TRUE(menuFirst);
    EXPECT_GT(showroomAt, 1) << "the click pushed after the first frame reached Play";
    EXPECT_LE(showroomAt, 3) << "handled in the frame right after it";
}

}  // namespace
}  // namespace frontend
