#pragma once
// A collider as one physics step sees it: its shape at the end of the step, how far it moved
// over the step, and the body it moves with (none for a static collider).
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/physics/PhysicsGeometry.h"

namespace platform {

class Collider;
class RigidBody;

struct PhysicsProxy {
    Collider* collider = nullptr;
    RigidBody* body = nullptr;
    WorldShape shape;
    glm::vec3 motion{0.0f};
    std::uint32_t serial = 0;
};

}  // namespace platform
