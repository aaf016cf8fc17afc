#pragma once
// The vehicle kit's process-wide settings; they survive scene loads.
namespace platform {

class VehicleKit {
public:
    // Steer by tilting the device instead of the on-screen steering buttons.
    bool tiltSteering() const { return tiltSteering_; }
    void setTiltSteering(bool on) { tiltSteering_ = on; }
    // An on-screen steering wheel would take precedence over tilt; our scenes have none.
    bool steeringWheel() const { return false; }

private:
    bool tiltSteering_ = false;
};

}  // namespace platform
