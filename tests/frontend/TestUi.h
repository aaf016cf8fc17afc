#pragma once
// Small user-interface scenes for the desktop tests: a race HUD with the steering pads and a
// pause panel, and a menu page. Every button counts its clicks by name.
#include <cstdlib>
#include <glm/glm.hpp>
#include <map>
#include <string>

#include "frontend/desktop/DesktopApp.h"
#include "frontend/render/UiLayout.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Camera.h"
#include "scenes/UiBuilder.h"

namespace frontend::testing {

struct TestUi {
    std::map<std::string, int> clicks;
    platform::SceneObject* pausePanel = nullptr;

    platform::Button& button(platform::Scene& scene, platform::SceneObject& parent, const std::string& name,
                             glm::vec2 position, glm::vec2 size = {200, 120}, glm::vec2 anchor = {0.5f, 0.5f}) {
        platform::Button& b = scenes::ui::button(scene, parent, name, {position, size, anchor}, name);
        b.onClick.push_back([this, name] { ++clicks[name]; });
        return b;
    }

    // The race HUD: steering pads in the bottom corners, Pause top right, and a hidden pause
    // panel in the middle with Resume and Home, which leaves the pads and Pause in sight.
    void buildRace(platform::Scene& scene) {
        auto& camera = scene.create("Main Camera").addComponent<platform::Camera>();
        scene.setMainCamera(&camera);
        platform::SceneObject& canvas = scenes::ui::canvas(scene, "Canvas");
        button(scene, canvas, "Left", {-820, -400});
        button(scene, canvas, "Right", {-560, -400});
        button(scene, canvas, "Brake", {560, -400});
        button(scene, canvas, "Throttle", {820, -400});
        button(scene, canvas, "Pause", {820, 440}, {160, 120});
        pausePanel = &scenes::ui::panel(scene, canvas, "Pause_Penal", {{0, 0}, {900, 620}});
        button(scene, *pausePanel, "Resume", {0, 100}, {400, 140});
        button(scene, *pausePanel, "Home", {0, -100}, {400, 140});
        pausePanel->setActive(false);
    }

    // A menu page: a back button top left, a row of three, and one below.
    void buildMenu(platform::Scene& scene) {
        auto& camera = scene.create("Main Camera").addComponent<platform::Camera>();
        scene.setMainCamera(&camera);
        platform::SceneObject& canvas = scenes::ui::canvas(scene, "Canvas");
        button(scene, canvas, "ModeBack", {-800, 440});
        button(scene, canvas, "Forest", {-500, 0}, {400, 300});
        button(scene, canvas, "Cave", {0, 0}, {400, 300});
        button(scene, canvas, "Sea", {500, 0}, {400, 300});
        button(scene, canvas, "Shop", {0, -350});
    }
};

// The window tests need an X11 or Wayland display (xvfb-run in CI).
// An object of that name is in the scene and shown.
inline bool shown(platform::Engine& engine, const std::string& name) {
    const platform::SceneObject* object = engine.scene().find(name);
    return object != nullptr && object->activeInHierarchy();
}

// A window run for a test: one step per frame, small, and going on behind other windows
// (the test processes on a shared display take the focus from each other).
inline DesktopOptions windowTestOptions(int width = 960, int height = 540) {
    DesktopOptions options;
    options.fixedFrames = true;
    options.pauseWhenUnfocused = false;
    options.windowWidth = width;
    options.windowHeight = height;
    return options;
}

inline bool displayAvailable() {
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

// Where a named object's centre is in a window of this size.
inline glm::vec2 centreOf(platform::Scene& scene, const std::string& name, int width, int height) {
    UiLayout layout;
    layout.build(scene, width, height);
    const platform::SceneObject* object = scene.find(name);
    return object ? layout.rectOf(*object).value_or(ScreenRect{}).center() : glm::vec2(-1.0f);
}

// Steps the engine until the advertising service can show adverts.
inline void makeAdsReady(platform::Engine& engine) {
    engine.ads().initialize(true);
    for (int i = 0; i < 10 && !engine.ads().ready(); ++i) engine.step(0.25f);
}

}  // namespace frontend::testing
