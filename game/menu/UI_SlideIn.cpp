#include "game/menu/UI_SlideIn.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/ReferenceCanvas.h"

namespace game {

namespace {

// Covers the share s = 3t² − 2t³ of the way from `from` to `to`.
float smoothStep(float from, float to, float fraction) {
    const float t = std::clamp(fraction, 0.0f, 1.0f);
    const float s = t * t * (3.0f - 2.0f * t);
    return to * s + from * (1.0f - s);
}

}  // namespace

void UI_SlideIn::awake() {
    rectObject = sceneObject().getComponent<platform::RectTransform>();
    if (rectObject) {
        startingPosition = rectObject->anchoredPosition;
        anchoredPosition = rectObject->anchoredPosition;
    }
}

void UI_SlideIn::onEnable() { OpenWindow(); }

// The shift starts from where the panel is, so a panel shown again mid-slide goes a further
// screen size out from there. The screen size is measured in the canvas units the panel is
// laid out in, so the panel starts fully off-screen at every window size.
void UI_SlideIn::OpenWindow() {
    const glm::vec2 canvas = platform::ReferenceCanvas::forScreen(screen().width(), screen().height()).size;
    const float width = canvas.x;
    const float height = canvas.y;
    switch (slideType) {
        case SlideType::FromBottom:
            startingPosition.y -= height;
            break;
        case SlideType::FromTop:
            startingPosition.y += height;
            break;
        case SlideType::FromLeft:
            startingPosition.x -= width;
            break;
        case SlideType::FromRight:
            startingPosition.x += width;
            break;
    }
    if (rectObject) rectObject->anchoredPosition = startingPosition;
}

void UI_SlideIn::update() {
    switch (slideType) {
        case SlideType::FromLeft:
        case SlideType::FromRight:
            startingPosition.x = smoothStep(startingPosition.x, anchoredPosition.x, smooth);
            break;
        case SlideType::FromBottom:
        case SlideType::FromTop:
            startingPosition.y = smoothStep(startingPosition.y, anchoredPosition.y, smooth);
            break;
    }
    if (rectObject) rectObject->anchoredPosition = startingPosition;
}

void UI_SlideIn::CloseWindow() {
    anchoredPosition.y =
        platform::ReferenceCanvas::forScreen(screen().width(), screen().height()).size.y * kClosedHeightShare;
}

}  // namespace game
