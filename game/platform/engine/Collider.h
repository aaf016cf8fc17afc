#pragma once
// A box or sphere volume on a scene object; triggers report overlaps, solids push back.
#include <glm/glm.hpp>

#include "game/platform/engine/Component.h"

namespace platform {

class Collider : public Component {
public:
    enum class Shape { Box, Sphere };
    Shape shape = Shape::Box;
    bool isTrigger = false;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};  // box: full extents in the object's local axes
    float radius = 0.5f;   // sphere
};

}  // namespace platform
