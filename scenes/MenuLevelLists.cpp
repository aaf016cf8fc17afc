#include <string>

#include "game/menu/LockedHint.h"
#include "game/menu/LockedLevel.h"
#include "game/menu/Main_Menu.h"
#include "game/menu/UI_SlideIn.h"
#include "game/menu/unlock.h"
#include "platform/engine/AudioSource.h"
#include "scenes/MenuScene.h"
#include "scenes/UiBuilder.h"

namespace scenes {
namespace {

using platform::SceneObject;

constexpr glm::vec4 kLockedColor{0.16f, 0.18f, 0.22f, 1.0f};
// Open tiles read as open in every environment: one bright colour, far from the locked grey;
// the environment's own colour is only the band along a tile's foot and the page behind.
constexpr glm::vec4 kOpenColor = ui::colors::kButton;
constexpr int kLevelsPerList = 10;
// Two rows of five across a landscape window; four rows of three, drawn larger, on a tall one.
constexpr ui::Grid kLandscapeGrid{5, {320.0f, 300.0f}, {0.0f, -30.0f}};
constexpr ui::Grid kPortraitGrid{3, {460.0f, 460.0f}};
constexpr float kPortraitLevelScale = 1.6f;
// The locked-level line's height above the bottom edge: over the banner, under the last row.
constexpr float kHintHeight = ui::kBannerClearance + 40.0f;
constexpr glm::vec2 kPortraitHint{0.0f, ui::kBannerClearance + 60.0f};

struct ListLook {
    const char* objectName;
    const char* title;
    int firstLevel;
    glm::vec4 color;
};

// One list of ten level buttons; each button carries its lock marker, which swallows the
// press while it is shown.
SceneObject& buildList(platform::Scene& scene, MenuPanels& panels, const ListLook& look,
                       std::vector<SceneObject*>& locks) {
    game::Main_Menu& menu = *panels.menu;
    // The page behind the tiles carries the environment's colour; it stays opaque.
    const glm::vec4 backdrop{glm::mix(glm::vec3(ui::colors::kScreen), glm::vec3(look.color), 0.4f), 1.0f};
    SceneObject& list = ui::panel(scene, *panels.canvas, look.objectName, ui::kFullScreen, backdrop);
    auto& slide = list.addComponent<game::UI_SlideIn>();
    slide.slideType = game::UI_SlideIn::SlideType::FromBottom;
    slide.smooth = 0.35f;
    ui::portrait(ui::label(scene, list, std::string(look.objectName) + "Title", {{0, -150}, {1200, 120}, ui::kTop},
                           look.title, 80.0f, ui::colors::kGold)
                     .sceneObject(),
                 ui::kPortraitTitle, ui::kPortraitScale, ui::kTop);
    // Under the tiles, clear of the banner: what opens a padlock just pressed.
    platform::Text& hintLine = ui::label(scene, list, std::string(look.objectName) + "LockedHint",
                                         {{0, kHintHeight}, {1600, 70}, ui::kBottom}, "", 44.0f, ui::colors::kGold);
    ui::portrait(hintLine.sceneObject(), kPortraitHint, ui::kPortraitScale, ui::kBottom);
    hintLine.sceneObject().setActive(false);
    auto& hint = list.addComponent<game::LockedHint>();
    hint.text = &hintLine;
    for (int k = 0; k < kLevelsPerList; ++k) {
        const int level = look.firstLevel + k;
        platform::Button& button = ui::button(scene, list, "Level" + std::to_string(level),
                                              {kLandscapeGrid.cell(k, kLevelsPerList), {240, 240}},
                                              std::to_string(k + 1), kOpenColor, "level");
        ui::image(scene, button.sceneObject(), "Accent" + std::to_string(level), {{0, -96}, {200, 18}}, "flat",
                  look.color);
        ui::portrait(button.sceneObject(), kPortraitGrid.cell(k, kLevelsPerList), kPortraitLevelScale);
        // Every level is marked: the padlocks leave only the open ones to take the focus, and
        // the last of them, the next level to play, wins.
        ui::mainAction(button).onClick.push_back([&menu, level] { menu.SelelctLevel(level); });
        // The lock covers the level number; a press on it shakes the padlock with a knock.
        SceneObject& lock = ui::panel(scene, button.sceneObject(), "Lock" + std::to_string(level), {{0, 0}, {240, 240}},
                                      kLockedColor, "level");
        SceneObject& padlock =
            ui::image(scene, lock, "Padlock" + std::to_string(level), {{0, 0}, {150, 150}}, "lock").sceneObject();
        padlock.addComponent<platform::AudioSource>().clip = "hit";
        auto& locked = lock.addComponent<game::LockedLevel>();
        locked.padlock = &padlock;
        locked.hint = &hint;
        locked.position = k + 1;
        lock.addComponent<platform::Button>().onClick.push_back([&locked] { locked.press(); });
        locks.push_back(&lock);
    }
    list.setActive(false);
    return list;
}

}  // namespace

void buildLevelLists(platform::Scene& scene, MenuPanels& panels) {
    game::Main_Menu& menu = *panels.menu;
    auto& locks = panels.canvas->addComponent<game::unlock>();
    menu.Forest_Level_Selection =
        &buildList(scene, panels, {"Forest_Level_Selection", "FOREST", 1, {0.15f, 0.55f, 0.25f, 1.0f}}, locks.Locks);
    menu.Cave_Level_Selection =
        &buildList(scene, panels, {"Cave_Level_Selection", "CAVE", 11, {0.35f, 0.30f, 0.40f, 1.0f}}, locks.Locks1);
    menu.Sea_Level_Selection =
        &buildList(scene, panels, {"Sea_Level_Selection", "SEA", 21, {0.10f, 0.40f, 0.75f, 1.0f}}, locks.Locks2);

    const struct {
        SceneObject* list;
        void (game::Main_Menu::*back)();
    } backs[] = {{menu.Forest_Level_Selection, &game::Main_Menu::Forest_Selection_Back},
                 {menu.Cave_Level_Selection, &game::Main_Menu::Cave_Selection_Back},
                 {menu.Sea_Level_Selection, &game::Main_Menu::Sea_Selection_Back}};
    for (const auto& entry : backs) {
        auto back = entry.back;
        platform::Button& button =
            ui::button(scene, *entry.list, entry.list->name() + "Back", {{140, -90}, {220, 100}, {0, 1}}, "BACK");
        button.onClick.push_back([&menu, back] { (menu.*back)(); });
        ui::portrait(button.sceneObject(), ui::kPortraitTopLeft, ui::kPortraitScale, {0, 1});
    }
}

}  // namespace scenes
