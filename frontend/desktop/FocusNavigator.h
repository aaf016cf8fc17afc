#pragma once
// Moving the keyboard/gamepad focus between the buttons on screen: the arrows go to the
// nearest button in their direction, Tab and the shoulder buttons step through the reading
// order with wrap-around. Pure logic over the buttons' window rectangles.
#include <span>

#include "frontend/desktop/ControlMap.h"
#include "frontend/render/UiLayout.h"

namespace platform {
class Button;
}

namespace frontend {

// The index to focus after `control` from `current` (-1: nothing focused yet, which focuses
// the first button). `rects` are in reading order. Returns `current` when nothing lies that way.
//
// An arrow looks at the buttons that lie beyond the focused one in its direction; one off its
// line must also start beyond the focused one's far edge. One in line with it (overlapping it across the direction)
// wins, unless another lies wholly nearer that way: a row of narrow buttons below a wide one is reached before the wide
// button further on. Otherwise the nearest wins, a step across the direction counting twice a step along it. Ties go to
// the earlier button in reading order.
//
// `groups` (one per button, or empty) is the box each button sits in, its own rectangle when
// it sits straight on the page. Between buttons of different boxes, "that way" and "in line"
// are read from the boxes, as a player reads the page: Left from PLAY goes into the offers card
// beside it, and not up into the colour swatches' card that stands over the focused arrow.
int moveFocus(std::span<const ScreenRect> rects, int current, Control control);
int moveFocus(std::span<const ScreenRect> rects, std::span<const ScreenRect> groups, int current, Control control);

// Up for Down, Left for Right and back; other controls give themselves.
Control oppositeOf(Control control);

// Whether the arrows and Tab may stop on the button: it does something when pressed (a price
// tag or a counter drawn as a button does not) and the scene has not taken it out of the way
// (an offer out of reach). Clicks are not affected.
bool takesFocus(const platform::Button& button);

}  // namespace frontend
