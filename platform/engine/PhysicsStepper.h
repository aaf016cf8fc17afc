#pragma once
// What the scene core knows of a scene's physics world: the engine steps it at the fixed rate.
// The world itself (platform/physics/PhysicsWorld) sits above the core and implements this, so the
// core never includes physics.
namespace platform {

class PhysicsStepper {
public:
    virtual ~PhysicsStepper() = default;
    virtual void step(float dt) = 0;

protected:
    PhysicsStepper() = default;
    PhysicsStepper(const PhysicsStepper&) = default;
    PhysicsStepper& operator=(const PhysicsStepper&) = default;
};

}  // namespace platform
