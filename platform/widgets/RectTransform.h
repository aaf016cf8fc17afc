#pragma once
// Placement of a user-interface element relative to its parent's rectangle.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace platform {

class RectTransform : public Component {
public:
    glm::vec2 anchoredPosition{0.0f};  // pixels from the anchor point, y growing upward
    glm::vec2 sizeDelta{100.0f, 100.0f};
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
};

}  // namespace platform
