#pragma once
// Small pose helpers for builders: headings in degrees and "look at" rotations.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace scenes {

// A heading of 0 faces +Z; positive headings turn toward +X.
inline glm::quat headingRotation(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

// The rotation whose forward (+Z) points from `from` to `to`.
inline glm::quat lookRotation(glm::vec3 from, glm::vec3 to) {
    return glm::quatLookAtLH(glm::normalize(to - from), glm::vec3(0, 1, 0));
}

}  // namespace scenes
