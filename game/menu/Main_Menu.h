#pragma once
// The menu's navigator: its buttons walk the player from the main panel through the vehicle
// and mode selection to a level list, and a level button launches the race half a second
// later. Back from a race, the menu opens the level list of the environment just raced.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace platform {
class SceneObject;
}

namespace game {

class Main_Menu : public platform::Component {
public:
    static constexpr float kLaunchDelaySeconds = 0.5f;

    // Store pages opened by RateUs and More: the game's own page and the maker's page (scene data).
    std::string GamePageUrl;
    std::string DeveloperPageUrl;

    platform::SceneObject* Main_Penal = nullptr;
    platform::SceneObject* Sea_Level_Selection = nullptr;     // levels 21 to 30
    platform::SceneObject* Forest_Level_Selection = nullptr;  // levels 1 to 10
    platform::SceneObject* Cave_Level_Selection = nullptr;    // levels 11 to 20
    platform::SceneObject* Vechile_Selection = nullptr;       // holds the showroom
    platform::SceneObject* loading = nullptr;
    platform::SceneObject* Exit_Penal = nullptr;
    platform::SceneObject* mode_Selection = nullptr;
    platform::SceneObject* SoundOn = nullptr;
    platform::SceneObject* SoundOff = nullptr;

    // One value per process, never stored: C marks the sea list as used, V the forest or the
    // cave list (one flag for both). The menu's start no longer reads them: the level stored
    // for the last race says which list to reopen. B and i carry nothing.
    static inline std::int32_t C = 0;
    static inline std::int32_t V = 0;
    static inline std::int32_t B = 0;
    static inline std::int32_t i = 0;
    bool True = false;

    void start() override;

    void Play();
    void Select();
    void vechile_Back();
    void Mode_Selection_Back();
    void Sea_Mode();
    void Forest_Mode();
    void Cave_Mode();
    void Sea_Selection_Back();
    void Forest_Selection_Back();
    void Cave_Selection_Back();
    void SelelctLevel(std::int32_t level);
    void RateUs();
    void More();
    void Exit();
    void ExitYes();
    void ExitNo();
    void SoundON();
    void SoundOFF();
    void buttonClicked();

    // Waits half a second of game time, then loads the race.
    platform::Routine wait();

private:
    void startAdsAndShowInterstitial();
};

}  // namespace game
