#include "game/race/ChangeControl.h"

#include "game/platform/services/VehicleKit.h"

namespace game {

void ChangeControl::start() {
    ChangeControll = 1;
    vehicleKit().setTiltSteering(false);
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
