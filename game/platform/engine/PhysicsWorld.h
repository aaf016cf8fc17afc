#pragma once
// The scene's colliders and bodies, stepped at a fixed rate by the engine.
namespace platform {

class Engine;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine) : engine_(engine) {}
    // One fixed step: drivers push bodies, bodies move, contacts resolve, new trigger
    // overlaps call onTriggerEnter on both objects.
    void step(float dt);

private:
    Engine& engine_;
};

}  // namespace platform
