#include "game/menu/LockedLevel.h"

#include <cmath>

#include "game/menu/LockedHint.h"
#include "game/menu/MenuSteps.h"
#include "platform/widgets/RectTransform.h"

namespace game {

void LockedLevel::press() {
    menu::playSoundOf(padlock);
    if (hint) hint->show(position);
    if (framesLeft_ == 0) {
        rect_ = padlock ? padlock->getComponent<platform::RectTransform>() : nullptr;
        if (rect_) restPosition_ = rect_->anchoredPosition;
    }
    framesLeft_ = kShakeFrames;  // a press mid-shake starts it again from the same rest place
}

void LockedLevel::update() {
    if (framesLeft_ == 0) return;
    --framesLeft_;
    if (!rect_) return;
    // Side to side about three times, dying away.
    const float fade = static_cast<float>(framesLeft_) / kShakeFrames;
    const float swing = std::sin(static_cast<float>(framesLeft_) * 0.8f);
    rect_->anchoredPosition = restPosition_ + glm::vec2(kShakeWidth * fade * swing, 0.0f);
    if (framesLeft_ == 0) rest();
}

// Hidden mid-shake (the level opened, the list closed): the padlock goes back to its place.
void LockedLevel::onDisable() {
    if (framesLeft_ > 0) rest();
    framesLeft_ = 0;
}

void LockedLevel::rest() {
    if (rect_) rect_->anchoredPosition = restPosition_;
}

}  // namespace game
