#pragma once
// The shape of the user interface on a screen of any size. Panels are laid out on a 1920 x 1080
// reference screen; the game area is the screen clamped to aspect ratios between 3:4 (a tall
// window) and 2.4:1 (21:9 monitors are 2.37 to 2.39), centred, and the reference screen is
// scaled by min(areaWidth / 1920, areaHeight / 1080). The canvas keeps the area's shape, so a
// 4:3 screen gives a 1920 x 1440 canvas. The front end lays the panels out by this rule, and a
// sliding panel measures its way off-screen in canvas units with it.
#include <glm/glm.hpp>

namespace platform {

struct ReferenceCanvas {
    static constexpr float kReferenceWidth = 1920.0f;
    static constexpr float kReferenceHeight = 1080.0f;
    static constexpr float kMinAspect = 3.0f / 4.0f;
    static constexpr float kMaxAspect = 2.4f;

    glm::vec2 areaOrigin{0.0f};  // screen pixels from the top-left corner
    glm::vec2 areaSize{kReferenceWidth, kReferenceHeight};
    float scale = 1.0f;                                 // screen pixels per canvas unit
    glm::vec2 size{kReferenceWidth, kReferenceHeight};  // the area in canvas units

    static ReferenceCanvas forScreen(int screenWidth, int screenHeight);
    // A canvas taller than wide: panels take their portrait places (PortraitPlacement).
    bool portrait() const { return size.y > size.x; }
};

}  // namespace platform
