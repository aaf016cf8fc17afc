#pragma once
// The HOW TO PLAY page of the main menu: the goal, the gates, coins, hazards and open water,
// and the keys and pad buttons the player has bound now. The main menu's button opens it; it
// opens by itself once, on the player's first start, and the settings remember that it was
// offered (an engine that reads no settings file never offers it). It starts after the menu's
// navigator, which may have opened a level list instead of the main panel.
#include <array>

#include "game/race/DriveHint.h"
#include "platform/engine/Component.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

namespace game {

class HowToPlay : public platform::Component {
public:
    platform::SceneObject* page = nullptr;
    platform::SceneObject* Main_Penal = nullptr;  // hidden while the page is up, shown by Close
    // Per action column (throttle, steer, brake, pause): its name, keys and pad button.
    std::array<platform::Text*, kDriveHintColumns> actionTexts{};
    std::array<platform::Text*, kDriveHintColumns> keyTexts{};
    std::array<platform::Text*, kDriveHintColumns> padTexts{};

    void start() override;
    void Open();
    void Close();

private:
    void showBindings();
};

}  // namespace game
