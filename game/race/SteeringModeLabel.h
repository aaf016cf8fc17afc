#pragma once
// The steering-mode button says which mode is on: "STEER: PADS" over its usual colour while the
// on-screen pads steer, "STEER: TILT" over another colour while tilting does. It follows the
// vehicle kit, so the label is right whoever switched the mode (the button, the race's start).
#include <glm/glm.hpp>
#include <string_view>

#include "platform/engine/Component.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace game {

class SteeringModeLabel : public platform::Component {
public:
    static constexpr std::string_view kPadsText = "STEER: PADS";
    static constexpr std::string_view kTiltText = "STEER: TILT";

    platform::Text* label = nullptr;  // the button's label
    platform::Image* look = nullptr;  // the button's face
    glm::vec4 padsColor{0.10f, 0.55f, 0.85f, 1.0f};
    glm::vec4 tiltColor{0.90f, 0.50f, 0.10f, 1.0f};

    void start() override;
    void update() override;

private:
    void show(bool tilt);

    int shownTilt_ = -1;  // the mode on the label: -1 before the first frame, then 0 or 1
};

}  // namespace game
