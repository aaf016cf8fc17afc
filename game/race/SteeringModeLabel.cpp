#include "game/race/SteeringModeLabel.h"

#include "platform/engine/Engine.h"
#include "platform/services/VehicleKit.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

namespace game {

void SteeringModeLabel::start() { show(vehicleKit().tiltSteering()); }

// Writes the label only when the mode changed, so a steady frame costs one comparison.
void SteeringModeLabel::update() {
    const bool tilt = vehicleKit().tiltSteering();
    if (static_cast<int>(tilt) != shownTilt_) show(tilt);
}

void SteeringModeLabel::show(bool tilt) {
    shownTilt_ = static_cast<int>(tilt);
    if (label) label->setText(tilt ? kTiltText : kPadsText);
    if (look) look->color = tilt ? tiltColor : padsColor;
}

}  // namespace game
