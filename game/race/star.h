#pragma once
// A coin pickup on a course: the player's jet ski collecting it adds 30 to the coin balance.
#include "platform/engine/Component.h"

namespace platform {
class AudioSource;
}

namespace game {

class RaceReport;

class star : public platform::Component {
public:
    static constexpr int kCoinValue = 30;

    platform::AudioSource* Star = nullptr;  // on an object that outlives the coin
    RaceReport* report = nullptr;           // counts the coins of this race for the HUD

    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace game
