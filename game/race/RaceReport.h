#pragma once
// What happened in this race, told to the player: the coins picked up, beside the clock; why a
// run failed, on its panel; the sums of a completed run. The other race components report to
// it. It keeps the first failure, and a run that failed stays failed: a finish reached after
// it neither stops the clock nor pays.
#include "platform/engine/Component.h"
#include "platform/services/NumberFormat.h"

namespace platform {
class AudioSource;
class Text;
}  // namespace platform

namespace game {

class CameraShake;
class Level_Manager;

class RaceReport : public platform::Component {
public:
    enum class Failure { None, TimeUp, Wrecked, OpenWater };

    // Filled in by the scene; any of them may be left empty.
    Level_Manager* clock = nullptr;       // the seconds left, for the completion panel
    platform::Text* coinsText = nullptr;  // HUD: coins picked up in this race
    platform::Text* failTitle = nullptr;  // the hazard fail panel's title and reason
    platform::Text* failReason = nullptr;
    platform::Text* raceCoinsText = nullptr;  // the completion panel's rows
    platform::Text* rewardText = nullptr;
    platform::Text* timeLeftText = nullptr;
    platform::Text* totalText = nullptr;
    platform::Text* warningText = nullptr;  // the words on the sign that flashes after a hit
    platform::AudioSource* hitSound = nullptr;
    platform::AudioSource* splashSound = nullptr;
    platform::AudioSource* failSound = nullptr;
    CameraShake* shake = nullptr;

    void start() override;

    void coinPicked(int value);
    // The jet ski hit an obstacle: the sign says how many more hits it takes.
    void obstacleHit();
    static constexpr int kHitsToWreck = 4;
    // The run ends in failure. Only the first call counts: it names the cause on the fail panel
    // and plays the sounds (before the failure silences the game). False for a later call.
    bool fail(Failure why);
    // The player's jet ski entered the finish with every gate passed: the clock stops.
    // Ignored once the run has failed.
    void finishReached();
    // Fills the completion panel once the reward is paid.
    void completed(int reward);

    bool failed() const { return failure_ != Failure::None; }
    bool finished() const { return finished_; }
    Failure failure() const { return failure_; }
    int coins() const { return coins_; }

private:
    void showCoins();

    Failure failure_ = Failure::None;
    bool finished_ = false;
    int coins_ = 0;
    int hits_ = 0;
    platform::NumberBuffer buffer_{};
};

}  // namespace game
