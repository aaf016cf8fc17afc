#pragma once
// A pressable user-interface element. Clicks call the wired callbacks in order; steering
// pads also report whether they are held down.
#include <functional>
#include <vector>

#include "platform/engine/Component.h"

namespace platform {

class Text;

class Button : public Component {
public:
    std::vector<std::function<void()>> onClick;
    bool interactable = true;
    // Whether keyboard and gamepad focus may stop here. Clicks reach the button either way:
    // an offer out of reach still answers a tap with its reason.
    bool navigable = true;

    // Does nothing while the button is hidden or not interactable.
    void click();
    bool held() const { return held_ && isActiveAndEnabled(); }
    void setHeld(bool held) { held_ = held; }
    // The label on the first child, where the scene puts a button's text.
    Text* label() const;

private:
    bool held_ = false;
};

}  // namespace platform
