#pragma once
// Where a user-interface element goes on a window taller than it is wide (the canvas is then
// taller than wide too, see ReferenceCanvas::portrait). A landscape row of cards becomes a
// column, a grid gets more rows, and everything grows into the spare height: `scale` enlarges
// the element and everything inside it, labels included. Landscape windows ignore it.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace platform {

class PortraitPlacement : public platform::Component {
public:
    bool moves = false;                // false: the landscape position and anchors stay
    glm::vec2 anchoredPosition{0.0f};  // canvas units from the anchor, as RectTransform has them
    glm::vec2 anchor{0.5f};            // (0,0) bottom left of the parent, (1,1) top right
    glm::vec2 size{0.0f};              // another size before the scale; 0: the landscape one
    float scale = 1.0f;
};

}  // namespace platform
