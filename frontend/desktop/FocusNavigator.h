#pragma once
// Moving the keyboard/gamepad focus between the buttons on screen: the arrows go to the
// nearest button in their direction, Tab and the shoulder buttons step through the reading
// order with wrap-around. Pure logic over the buttons' window rectangles.
#include <span>

#include "frontend/desktop/ControlMap.h"
#include "frontend/render/UiLayout.h"

namespace frontend {

// The index to focus after `control` from `current` (-1: nothing focused yet, which focuses
// the first button). `rects` are in reading order. Returns `current` when nothing lies that way.
int moveFocus(std::span<const ScreenRect> rects, int current, Control control);

}  // namespace frontend
