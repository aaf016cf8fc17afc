// Opens the real window (under Xvfb in CI) and drives it with synthesised SDL events.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "frontend/desktop/DesktopApp.h"
#include "frontend/desktop/Window.h"
#include "frontend/render/UiLayout.h"
#include "game/menu/SocialMedia_Sharing.h"
#include "platform/widgets/Button.h"
#include "tests/TestFolder.h"
#include "tests/frontend/SdlEvents.h"
#include "tests/frontend/TestImages.h"
#include "tests/frontend/TestUi.h"
#include "tests/frontend/XWindowPlace.h"

namespace frontend {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

using testing::pushKey;
using testing::pushMouse;
using testing::pushWindowEvent;

class DesktopWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testing::displayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
        // SDL's dummy sound device: the mixer path runs, and no sound card is needed.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        options.fixedFrames = true;
        // Other windows on a shared test display take the focus now and then; the focus rule
        // itself is tested in WindowActivity_test.cpp.
        options.pauseWhenUnfocused = false;
        options.windowWidth = kWidth;
        options.windowHeight = kHeight;
    }
    void buildRace() {
        engine.buildScene([&](platform::Scene& scene) { ui.buildRace(scene); });
    }
    platform::Button& button(const std::string& name) {
        return *engine.scene().find(name)->getComponent<platform::Button>();
    }
    // Runs the window, calling `script` after every displayed frame with its number (from 1).
    int run(std::function<bool(int)> script) {
        int frame = 0;
        options.afterFrame = [&](platform::Engine&) { return script(++frame); };
        return runDesktop(engine, options);
    }
    glm::vec2 at(const std::string& name) {
        return testing::centreOf(engine.scene(), name, engine.screen().width(), engine.screen().height());
    }

    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    platform::Engine engine;
    testing::TestUi ui;
    DesktopOptions options;
};

TEST_F(DesktopWindowTest, ClicksAndKeysReachTheScene) {
    buildRace();
    bool leftHeldInAStep = false;
    bool touchBegan = false;
    options.afterStep = [&](platform::Engine& e) {
        leftHeldInAStep = leftHeldInAStep || button("Left").held();
        for (int i = 0; i < e.input().touchCount(); ++i) {
            touchBegan = touchBegan || e.input().touch(i).phase == platform::TouchPhase::Began;
        }
        return true;
    };
    const int status = run([&](int frame) {
        switch (frame) {
            case 2:
                EXPECT_EQ(engine.screen().width(), kWidth);  // the engine knows the window's size
                EXPECT_EQ(engine.screen().height(), kHeight);
                pushMouse(SDL_MOUSEBUTTONDOWN, at("Pause"));
                pushMouse(SDL_MOUSEBUTTONUP, at("Pause"));
                break;
            case 4:
                EXPECT_EQ(ui.clicks["Pause"], 1);
                EXPECT_TRUE(touchBegan);
                pushKey(SDL_KEYDOWN, SDLK_LEFT);
                break;
            case 6:
                EXPECT_TRUE(leftHeldInAStep);
                EXPECT_TRUE(button("Left").held());
                pushKey(SDL_KEYUP, SDLK_LEFT);
                pushKey(SDL_KEYDOWN, SDLK_ESCAPE);  // presses the pause button on screen
                break;
            case 8:
                EXPECT_FALSE(button("Left").held());
                EXPECT_EQ(ui.clicks["Pause"], 2);
                return false;
        }
        return frame < 100;
    });
    EXPECT_EQ(status, 0);
}

TEST_F(DesktopWindowTest, MinimisedOrBehindAnAdvertTheGameHoldsWhereItWas) {
    buildRace();
    testing::makeAdsReady(engine);
    std::uint64_t stepsAtPause = 0;
    const int status = run([&](int frame) {
        const std::uint64_t steps = engine.time().frameCount();
        switch (frame) {
            case 3:
                pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
                break;
            case 4:
                stepsAtPause = steps;
                break;
            case 10:
                EXPECT_EQ(steps, stepsAtPause);  // not stepped while minimised
                pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
                break;
            case 12:
                EXPECT_EQ(steps, stepsAtPause + 2);  // resumed where it was, no catching up
                engine.ads().showInterstitial(1);
                stepsAtPause = steps;
                break;
            case 16:
                EXPECT_EQ(steps, stepsAtPause);  // frozen behind the advert, which stays up
                EXPECT_TRUE(engine.ads().interstitialOpen());
                pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
                break;
            case 18:
                EXPECT_FALSE(engine.ads().interstitialOpen());
                EXPECT_EQ(steps, stepsAtPause + 2);
                EXPECT_EQ(ui.clicks["Pause"], 0);  // Escape closed the advert, nothing else
                return false;
        }
        return frame < 100;
    });
    EXPECT_EQ(status, 0);
}

// An advert over the pause panel closes on any key (bound or not), pad button or click, or by
// itself after its few seconds of frames; the panel behind it has the focus: Enter resumes.
TEST_F(DesktopWindowTest, AnAdvertClosesOnAnyPressOrByItselfAndLeavesThePanelFocused) {
    buildRace();
    testing::makeAdsReady(engine);
    const int selfCloseFrames = static_cast<int>(platform::AdsService::kInterstitialAutoCloseSeconds * 60.0);
    struct Case {
        const char* how;
        std::function<void()> press;  // nothing: left alone
    };
    const Case cases[] = {
        {"an unbound key", [] { pushKey(SDL_KEYDOWN, SDLK_q); }},
        {"a gamepad button",
         [] {
             SDL_Event event{};
             event.type = SDL_CONTROLLERBUTTONDOWN;
             event.cbutton.button = SDL_CONTROLLER_BUTTON_Y;
             event.cbutton.state = SDL_PRESSED;
             SDL_PushEvent(&event);
         }},
        {"a click anywhere", [this] { testing::pushClick(at("Home")); }},
        {"nobody", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        for (int i = 0; i < 130; ++i) engine.step(0.25f);  // past the service's cap between adverts
        ui.clicks.clear();
        ui.pausePanel->setActive(true);
        int closedAt = 0;
        std::uint64_t stepsAtAdvert = 0;
        const int status = run([&](int frame) {
            if (frame == 2) {
                engine.ads().showInterstitial(1);
                EXPECT_TRUE(engine.ads().interstitialOpen());
                stepsAtAdvert = engine.time().frameCount();
            }
            if (frame == 4 && c.press) c.press();
            if (frame > 2 && closedAt == 0 && !engine.ads().interstitialOpen()) {
                closedAt = frame;
                EXPECT_LE(engine.time().frameCount(), stepsAtAdvert + 1);  // the game stood still meanwhile
                pushKey(SDL_KEYDOWN, SDLK_RETURN);
                pushKey(SDL_KEYUP, SDLK_RETURN);
            }
            return closedAt == 0 || frame < closedAt + 3;
        });
        EXPECT_EQ(status, 0);
        if (c.press) {
            EXPECT_EQ(closedAt, 5);
        } else {
            EXPECT_GE(closedAt, 2 + selfCloseFrames - 1);
            EXPECT_LE(closedAt, 2 + selfCloseFrames + 1);
        }
        EXPECT_EQ(ui.clicks["Home"], 0) << "the click reached the game behind the advert";
        EXPECT_EQ(ui.clicks["Resume"], 1) << "the panel behind the advert did not have the focus";
    }
}

TEST_F(DesktopWindowTest, QuitRequestsEndTheRun) {
    struct Case {
        const char* how;
        std::function<void(platform::Engine&)> quit;
    };
    const Case cases[] = {
        {"device().quit()", [](platform::Engine& e) { e.device().quit(); }},
        {"window closed", [](platform::Engine&) { pushWindowEvent(SDL_WINDOWEVENT_CLOSE); }},
        {"SDL_QUIT",
         [](platform::Engine&) {
             SDL_Event event{};
             event.type = SDL_QUIT;
             SDL_PushEvent(&event);
         }},
    };
    for (const Case& c : cases) {
        platform::Engine fresh;
        int steps = 0;
        options.afterStep = [&](platform::Engine& e) {
            if (++steps == 3) c.quit(e);
            return true;
        };
        int frames = 0;
        options.afterFrame = [&](platform::Engine&) { return ++frames < 20; };  // the quit must come first
        EXPECT_EQ(runDesktop(fresh, options), 0) << c.how;
        EXPECT_EQ(steps, 3) << c.how;
    }
}

TEST_F(DesktopWindowTest, ShareCopiesTheTextToTheClipboard) {
    game::SocialMedia_Sharing* sharing = nullptr;
    engine.buildScene([&](platform::Scene& scene) {
        sharing = &scene.create("ShareButton").addComponent<game::SocialMedia_Sharing>();
        sharing->name = "Race me";
        sharing->AppstoreLink = "https://example.com/game";
    });
    const int status = run([&](int frame) {
        if (frame == 2) sharing->ShareOnAllAppsInstalled();  // what the menu's share button calls
        if (frame == 3) {
            EXPECT_EQ(engine.android().shareRequests().size(), 1u);
            char* text = SDL_GetClipboardText();
            EXPECT_STREQ(text, "https://example.com/game");
            SDL_free(text);
            return false;
        }
        return frame < 100;
    });
    EXPECT_EQ(status, 0);
}

TEST_F(DesktopWindowTest, ScreenshotWritesTheFrameAsShown) {
    buildRace();
    const std::string path = testing::screenshotDir() + "/desktop_test_hud.png";
    std::filesystem::remove(path);
    options.screenshotPath = path;
    options.screenshotFrame = 3;
    int steps = 0;
    options.afterStep = [&](platform::Engine&) { return ++steps < 100; };
    ASSERT_EQ(runDesktop(engine, options), 0);
    EXPECT_EQ(steps, 3);  // one step per frame, then the capture ends the run

    const testing::Picture image = testing::loadPng(path);
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    // The buttons are drawn where the layout puts them, over a background of another colour.
    const glm::ivec3 background = image.at({kWidth / 2, kHeight / 2});
    for (const char* name : {"Left", "Throttle", "Pause"}) {
        const glm::ivec3 difference = glm::abs(image.at(at(name)) - background);
        EXPECT_GT(difference.x + difference.y + difference.z, 40) << name;
    }
    EXPECT_GT(image.distinctColours({0, 0}, {kWidth, kHeight}, 3), 10);

    options.screenshotPath = testing::screenshotDir() + "/no/such/folder/shot.png";
    EXPECT_EQ(runDesktop(engine, options), 1);
}

TEST_F(DesktopWindowTest, WindowResizesAndGoesFullscreen) {
    const int status = run([&](int frame) {
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        switch (frame) {
            case 2:
                SDL_SetWindowSize(window, 800, 450);
                break;
            case 12:
                EXPECT_EQ(engine.screen().width(), 800);
                EXPECT_EQ(engine.screen().height(), 450);
                pushKey(SDL_KEYDOWN, SDLK_F11);
                break;
            case 14:
                EXPECT_TRUE(engine.settings().values().fullscreen);
                pushKey(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
                break;
            case 16:
                EXPECT_FALSE(engine.settings().values().fullscreen);
                EXPECT_EQ(engine.screen().width(), 800);
                return false;
        }
        return frame < 100;
    });
    EXPECT_EQ(status, 0);
}

// F11 three times, on a display without a window manager too, from a window and from a
// fullscreen start: each time the picture is the size the window really has and the window
// lies on the screen (fullscreen: the whole screen), so every corner of the interface can be
// seen; back in a window it has its old size and place, and the settings file says which it is.
TEST_F(DesktopWindowTest, FullscreenComesBackWithTheWholeInterfaceOnScreen) {
    const std::filesystem::path folder = testing_support::freshTestFolder("fullscreen");
    options.settingsFile = folder / "settings.txt";
    const auto fileSays = [&](const char* value) {
        std::ifstream in(options.settingsFile);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return text.find(std::string("fullscreen = ") + value) != std::string::npos;
    };
    for (const bool startFullscreen : {false, true}) {
        SCOPED_TRACE(startFullscreen ? "started fullscreen" : "started in a window");
        options.fullscreen = startFullscreen;
        engine.settings().edit().fullscreen = false;
        std::filesystem::remove(options.settingsFile);
        SDL_Rect windowed{};
        bool windowedSeen = false;
        bool unreadable = false;
        int checks = 0;
        const int status = run([&](int frame) {
            if (frame % 4 != 0) return true;
            const testing::XPlace place = testing::xPlaceOf(SDL_GL_GetCurrentWindow());
            if (place.screen.x == 0) {
                unreadable = true;
                return false;
            }
            // Frame 4 as started, then one F11 every four frames.
            const bool fullscreen = ((frame / 4) % 2 == 0) != startFullscreen;
            SCOPED_TRACE(::testing::Message() << "frame " << frame << (fullscreen ? ", fullscreen" : ", windowed"));
            EXPECT_EQ(engine.settings().values().fullscreen, fullscreen);
            if (frame > 4) {
                EXPECT_TRUE(fileSays(fullscreen ? "on" : "off"));
            }
            // The picture is the window's own size ...
            EXPECT_EQ(engine.screen().width(), place.window.w);
            EXPECT_EQ(engine.screen().height(), place.window.h);
            // ... and every corner of the interface is on the screen.
            const ScreenRect area = UiLayout::viewportFor(engine.screen().width(), engine.screen().height()).area;
            for (const glm::vec2 corner :
                 {glm::vec2(area.x, area.y), glm::vec2(area.x + area.width, area.y),
                  glm::vec2(area.x, area.y + area.height), glm::vec2(area.x + area.width, area.y + area.height)}) {
                const glm::vec2 onScreen = corner + glm::vec2(glm::ivec2(place.window.x, place.window.y));
                const glm::vec2 screen(place.screen);
                EXPECT_TRUE(onScreen.x >= 0.0f && onScreen.y >= 0.0f && onScreen.x <= screen.x &&
                            onScreen.y <= screen.y)
                    << "corner " << onScreen.x << ", " << onScreen.y << " of a " << place.screen.x << " x "
                    << place.screen.y << " screen";
            }
            if (fullscreen) {
                EXPECT_EQ(place.window.w, place.screen.x);
                EXPECT_EQ(place.window.h, place.screen.y);
            } else if (!windowedSeen) {
                windowedSeen = true;
                windowed = place.window;
                EXPECT_EQ(place.window.w, kWidth);  // the size it was asked to open at
                EXPECT_EQ(place.window.h, kHeight);
            } else {
                EXPECT_EQ(place.window.x, windowed.x);
                EXPECT_EQ(place.window.y, windowed.y);
                EXPECT_EQ(place.window.w, windowed.w);
                EXPECT_EQ(place.window.h, windowed.h);
            }
            ++checks;
            if (frame == 16) return false;  // three toggles
            pushKey(SDL_KEYDOWN, SDLK_F11);
            pushKey(SDL_KEYUP, SDLK_F11);
            return true;
        });
        if (unreadable) GTEST_SKIP() << "the window's real place is read from an X server";
        EXPECT_EQ(status, 0);
        EXPECT_EQ(checks, 4);
    }
    std::filesystem::remove_all(folder);
}

TEST(DesktopWithoutDisplay, SaysToUseHeadlessAndFails) {
    // Without X11 or Wayland, SDL would settle for an invisible off-screen window.
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const std::string savedDisplay = display ? display : "";
    const std::string savedWayland = wayland ? wayland : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    platform::Engine engine;
    ::testing::internal::CaptureStderr();
    const int status = runDesktop(engine, DesktopOptions{});
    const std::string message = ::testing::internal::GetCapturedStderr();
    if (display) setenv("DISPLAY", savedDisplay.c_str(), 1);
    if (wayland) setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);
    EXPECT_EQ(status, 1);
    EXPECT_NE(message.find("--headless"), std::string::npos) << message;
}

}  // namespace
}  // namespace frontend

// The player's window never opens larger than their screen, keeps its shape, and takes a
// sensible share of a large one.
TEST(WindowFit, ShrinksOnSmallScreensAndGrowsOnLargeOnes) {
    struct Case {
        glm::ivec2 usable;
        glm::ivec2 expected;
    };
    const Case cases[] = {
        {{1920, 1050}, {1280, 720}},   // fits with room to spare
        {{3840, 2160}, {2560, 1440}},  // a 4K desktop: two thirds of it
        {{2560, 1400}, {1659, 933}},   // two thirds of the height that limits it
        {{800, 570}, {720, 405}},      // an 800x600 screen: 90% of its width
        {{900, 1170}, {810, 455}},     // a tall screen: the width decides
        {{1280, 720}, {1152, 648}},    // exactly the window's size leaves no room for its frame
        {{0, 0}, {1280, 720}},         // no usable area reported: as asked
    };
    for (const Case& c : cases) {
        const glm::ivec2 size = frontend::fitToScreen({1280, 720}, c.usable);
        EXPECT_EQ(size, c.expected) << "screen " << c.usable.x << "x" << c.usable.y;
    }
}
