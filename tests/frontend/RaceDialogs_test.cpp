// The dialogs over the real race scene keep the player on them: with a dialog up, clicks and
// the keyboard focus reach only its own buttons, never the HUD behind it (TILT / PADS, pause,
// the steering pads), at any window shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/render/UiLayout.h"
#include "game/platform/widgets/Button.h"
#include "game/platform/engine/Engine.h"
#include "game/progress/Keys.h"
#include "scenes/SceneIndex.h"

namespace frontend {
namespace {

bool isUnder(const platform::SceneObject& object, const platform::SceneObject& root) {
    for (const platform::SceneObject* at = &object; at != nullptr; at = at->parent()) {
        if (at == &root) return true;
    }
    return false;
}

TEST(RaceDialogs, ClicksAndFocusStayOnTheDialogThatIsUp) {
    platform::Engine engine;
    scenes::registerGameScenes(engine);
    engine.store().setInt(game::keys::kLevels, 1);
    engine.loadSceneNow(scenes::kRaceScene);
    engine.step(1.0f / 60.0f);
    const char* hud[] = {"SteeringMode", "Pause", "Left", "Right", "Throttle", "Brake"};
    const struct { int width, height; } windows[] = {{1280, 720}, {800, 600}, {2560, 1080}, {900, 1200}};

    for (const char* dialogName : {"Pause_Penal", "Level_Fail", "Fail_panel", "complete"}) {
        SCOPED_TRACE(dialogName);
        platform::SceneObject& dialog = *engine.scene().find(dialogName);
        dialog.setActive(true);
        for (const auto& window : windows) {
            SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height));
            UiLayout layout;
            layout.build(engine.scene(), window.width, window.height);
            std::vector<platform::Button*> focus;
            layout.focusOrder(focus);
            ASSERT_FALSE(focus.empty());
            for (const platform::Button* button : focus) {
                EXPECT_TRUE(isUnder(button->sceneObject(), dialog)) << button->sceneObject().name() << " takes focus";
            }
            for (const char* name : hud) {
                const std::optional<ScreenRect> rect = layout.rectOf(*engine.scene().find(name));
                ASSERT_TRUE(rect.has_value()) << name;
                const platform::Button* hit = layout.hitTest(rect->center());
                EXPECT_TRUE(hit == nullptr || isUnder(hit->sceneObject(), dialog)) << "a click reaches " << name;
            }
        }
        dialog.setActive(false);
    }
}

}  // namespace
}  // namespace frontend
