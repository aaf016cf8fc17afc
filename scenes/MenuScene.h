#pragma once
// Scene 0: the main menu with the showroom, mode selection, level lists and shop panel.
namespace platform {
class Scene;
class SceneObject;
}  // namespace platform

namespace game {
class Main_Menu;
}

namespace scenes {

void buildMenuScene(platform::Scene& scene);

// Pieces of the menu, each in its own file.
struct MenuPanels {
    platform::SceneObject* canvas = nullptr;
    platform::SceneObject* mainPanel = nullptr;
    platform::SceneObject* vehicleSelection = nullptr;
    platform::SceneObject* modeSelection = nullptr;
    game::Main_Menu* menu = nullptr;
};
void buildShowroom(platform::Scene& scene, MenuPanels& panels);
void buildLevelLists(platform::Scene& scene, MenuPanels& panels);
// The Settings button of the main panel, and the Settings and Controls panels.
void buildSettingsPanels(platform::Scene& scene, MenuPanels& panels);
// The main panel's HOW TO PLAY button and its page; after the panels the page may cover.
void buildHowToPlay(platform::Scene& scene, MenuPanels& panels);
// Each level button's best-time line; after buildLevelLists.
void addLevelBests(platform::Scene& scene, MenuPanels& panels);

}  // namespace scenes
