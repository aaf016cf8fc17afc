#include "game/race/ChangeControl.h"

#include "platform/engine/Engine.h"
#include "platform/services/VehicleKit.h"

namespace game {

// The player's settings choose the mode a race starts in: the buttons unless they chose tilt.
void ChangeControl::start() {
    const bool tilt = engine().settings().values().tiltSteering;
    ChangeControll = tilt ? 0 : 1;
    vehicleKit().setTiltSteering(tilt);
}

void ChangeControl::StearingOnOff() {
    if (ChangeControll == 1) {
        vehicleKit().setTiltSteering(true);
        ChangeControll = 0;
    } else if (ChangeControll == 0) {
        vehicleKit().setTiltSteering(false);
        ChangeControll = 1;
    }
}

}  // namespace game
