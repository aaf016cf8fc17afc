#pragma once
// Marks the root of a user-interface tree, laid out on the 1920 by 1080 reference screen.
#include "platform/engine/Component.h"

namespace platform {

class Canvas : public Component {
public:
    int sortOrder = 0;
};

}  // namespace platform
