#pragma once
// A flat user-interface picture: a panel background, a lock marker, an icon.
#include <glm/glm.hpp>
#include <string>

#include "platform/engine/Component.h"

namespace platform {

class Image : public Component {
public:
    std::string sprite = "panel";  // what the front end draws: "panel", "lock", "hand", ...
    glm::vec4 color{1.0f};
};

}  // namespace platform
