#pragma once
// Prepares the race for play (time running, the chosen jet ski shown and followed by the
// chase camera, adverts started) and handles the in-race menu buttons by their names.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace platform {
class SceneObject;
}

namespace game {

class Game_Play : public platform::Component {
public:
    platform::SceneObject* Pause_Penal = nullptr;
    // Set to 1 when the player leaves a race with "Home" or "Next"; the menu's start takes it
    // (and clears it) to reopen the level list of that race.
    static inline int N = 0;
    std::vector<platform::SceneObject*> Vichale;
    platform::SceneObject* _carCamera = nullptr;  // carries the chase camera

    void start() override;
    // "Pause", "Resume", "Restart", "Home" or "Next", compared exactly; anything else does nothing.
    void OnClickFunction(std::string Name);
    // The click sound: the audio source on this component's own object.
    void buttonClicked();

private:
    void pause();
    void resume();
    void restart();
    void home();
    void next();

    int SlectedCarIndex = 0;
    std::optional<float> timeScaleBeforePause_;  // set while paused
};

}  // namespace game
