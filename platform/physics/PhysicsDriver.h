#pragma once
// Something that steers bodies from inside the fixed physics steps (the jet-ski model).
// The world calls every driver once at the start of each step, before bodies move, in the
// order the drivers were added; a driver reads its input and sets its body's velocity there.
namespace platform {

class PhysicsDriver {
public:
    virtual void drive(float dt) = 0;

protected:
    PhysicsDriver() = default;
    ~PhysicsDriver() = default;
    PhysicsDriver(const PhysicsDriver&) = default;
    PhysicsDriver& operator=(const PhysicsDriver&) = default;
};

}  // namespace platform
