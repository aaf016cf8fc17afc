#pragma once
// A panel that slides into place each time it is shown: it jumps one screen size off to its
// side and glides back to where the scene put it. The glide counts frames, not time, so it
// runs at any time scale, a frozen game included.
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace platform {
class RectTransform;
}

namespace game {

class UI_SlideIn : public platform::Component {
public:
    // Stored as a plain 32-bit value: a number outside the four moves nothing.
    enum class SlideType : std::int32_t { FromBottom, FromTop, FromLeft, FromRight };

    static constexpr float kClosedHeightShare = 1.25f;

    SlideType slideType = SlideType::FromBottom;

    void awake() override;
    void onEnable() override;
    void update() override;

    void OpenWindow();
    // Sends the panel up and out of view; horizontal slides never read the vertical target.
    void CloseWindow();

private:
    platform::RectTransform* rectObject = nullptr;
    glm::vec2 anchoredPosition{0.0f};  // the target: the rest position captured at first activation
    glm::vec2 startingPosition{0.0f};  // where the panel is now

public:
    float smooth = 0.0f;  // share of the remaining distance per frame, 0 to 1
};

}  // namespace game
