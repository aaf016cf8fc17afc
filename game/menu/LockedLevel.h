#pragma once
// The padlock over a level that is not open yet. Pressing it plays a knock, shakes the padlock
// and shows the list's line on what opens the level, so the player sees the press was heard and
// why no race starts. The shake counts
// frames, like the sliding panels, so it also runs in a menu entered from a frozen race.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace platform {
class RectTransform;
class SceneObject;
}  // namespace platform

namespace game {

class LockedHint;

class LockedLevel : public platform::Component {
public:
    static constexpr int kShakeFrames = 24;
    static constexpr float kShakeWidth = 16.0f;  // canvas units either side of the rest place

    platform::SceneObject* padlock = nullptr;  // the icon that shakes; its sound is the knock
    LockedHint* hint = nullptr;                // the list's line; may be left empty
    int position = 0;                          // of the level in its list, 1 to 10

    void press();
    bool shaking() const { return framesLeft_ > 0; }

    void update() override;
    void onDisable() override;

private:
    void rest();

    platform::RectTransform* rect_ = nullptr;
    glm::vec2 restPosition_{0.0f};
    int framesLeft_ = 0;
};

}  // namespace game
