#pragma once
// The steering-mode button: switches the vehicle kit between the on-screen steering buttons
// and tilt steering. A race starts on the buttons, or on tilt when the player's settings say so.
#include "platform/engine/Component.h"

namespace game {

class ChangeControl : public platform::Component {
public:
    // 1: on-screen steering buttons (tilt off), 0: tilt steering.
    static inline int ChangeControll = 0;

    void start() override;
    void StearingOnOff();
};

}  // namespace game
