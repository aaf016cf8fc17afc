#pragma once
// Keeps a course object (a coin, a buoy) spinning about its own axes, one step per frame.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace game {

class rotate : public platform::Component {
public:
    float Speed = 0.0f;
    glm::vec3 RotateAxis{0.0f};  // degrees per second of game time about x, y, z when Speed is 1

    void start() override;
    // One step on the next frame, then hands over to a fresh routine: one alive at a time.
    platform::Routine rotateobject();

private:
    void startSpinning();
};

}  // namespace game
