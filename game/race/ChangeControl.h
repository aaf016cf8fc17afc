#pragma once
// The steering-mode button: switches the vehicle kit between the on-screen steering buttons
// and tilt steering. Every race starts on the buttons.
#include "game/platform/engine/Component.h"

namespace game {

class ChangeControl : public platform::Component {
public:
    // 1: on-screen steering buttons (tilt off), 0: tilt steering.
    static inline int ChangeControll = 0;

    void start() override;
    void StearingOnOff();
};

}  // namespace game
