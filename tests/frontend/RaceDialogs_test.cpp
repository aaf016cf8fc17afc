// The dialogs over the real race scene keep the player on them: with a dialog up, clicks and
// the keyboard focus reach only its own buttons, never the HUD behind it (TILT / PADS, pause,
// the steering pads), at any window shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/desktop/InputRouter.h"
#include "frontend/render/UiLayout.h"
#include "game/progress/Keys.h"
#include "game/race/Level_Manager.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Button.h"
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

// The window's own click path (InputRouter, between steps, as DesktopSession runs them) on
// "Home" after the clock ran out: the menu that comes up runs and starts the next race.
class WindowClicks {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    explicit WindowClicks(platform::Engine& engine) : engine_(engine) {
        engine.onSceneLoaded = [this](platform::Scene& scene) { router_.sceneLoaded(scene); };
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            router_.refreshLayout(kWidth, kHeight);
            router_.beforeStep();
            engine_.step(1.0f / 60.0f);
        }
    }
    // A press and release on the centre of the shown button of this name.
    void click(const std::string& name) {
        router_.refreshLayout(kWidth, kHeight);
        for (const auto& object : engine_.scene().objects()) {
            if (object->name() != name || !object->activeInHierarchy()) continue;
            const std::optional<ScreenRect> rect = router_.layout().rectOf(*object);
            ASSERT_TRUE(rect.has_value()) << name;
            router_.pointerDown(TouchTracker::kMouseSource, rect->center());
            router_.pointerUp(TouchTracker::kMouseSource, rect->center());
            return;
        }
        FAIL() << name << " is not on screen";
    }

private:
    platform::Engine& engine_;
    InputRouter router_{engine_};
};

TEST(RaceDialogs, HomeClickedAfterTheClockRanOutOpensAMenuThatStartsRaces) {
    platform::Engine engine;
    scenes::registerGameScenes(engine);
    WindowClicks window(engine);
    engine.store().setInt(game::keys::kLevels, 1);
    engine.loadSceneNow(scenes::kRaceScene);
    window.frames(3);
    for (const auto& object : engine.scene().objects()) {
        if (auto* manager = object->getComponent<game::Level_Manager>()) manager->time = 0.05f;
    }
    window.frames(10);
    ASSERT_TRUE(engine.scene().find("Level_Fail")->activeSelf());
    engine.ads().closeInterstitial();  // the player closes the advert first

    window.click("Home");
    window.frames(2);
    ASSERT_EQ(engine.activeSceneIndex(), scenes::kMenuScene);
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_EQ(engine.audio().volume(), 1.0f);
    constexpr int kSettle = 70;  // panels slide in over about a second
    // Home opens the level list of the race just left.
    ASSERT_TRUE(engine.scene().find("Forest_Level_Selection")->activeSelf());
    window.frames(kSettle);
    window.click("Level1");
    window.frames(40);
    EXPECT_EQ(engine.activeSceneIndex(), scenes::kRaceScene);
}

}  // namespace
}  // namespace frontend
