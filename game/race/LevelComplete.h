#pragma once
// The finish volume of a course. Reaching it stops the player's jet ski and opens the next
// level of its environment; only a race with every checkpoint passed celebrates, waits 4 s,
// freezes the game, pays 200 coins and shows the completion panel.
#include <vector>

#include "platform/engine/Component.h"

namespace platform {
class AudioSource;
class SceneObject;
}  // namespace platform

namespace game {

class RaceReport;

class LevelComplete : public platform::Component {
public:
    static constexpr int kCompletionReward = 200;
    static constexpr float kCelebrationSeconds = 4.0f;

    platform::SceneObject* complete = nullptr;
    platform::SceneObject* particals = nullptr;
    platform::AudioSource* completesound = nullptr;
    std::vector<platform::SceneObject*> Vichale;
    RaceReport* report = nullptr;  // a run that failed stays failed; fills the completion panel

    // Runs when the race scene starts: the finish volume is there from the start, only its
    // arch is shown late.
    void start() override;
    // Keeps no finished flag: every entry stores the unlock again and starts another Wait.
    // After a failure an entry still does all of that; only the reward and the completion
    // panel are withheld.
    void onTriggerEnter(platform::Collider& other) override;
    platform::Routine Wait();

private:
    void stopJetSki();
    void storeUnlock();
    void completeLevel();
    bool runFailed() const;

    int SlectedCarIndex = 0;
    int a = 0;  // level number read at the finish
};

}  // namespace game
