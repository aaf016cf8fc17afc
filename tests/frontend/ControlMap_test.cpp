#include "frontend/platform/ControlMap.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

TEST(ControlMap, KeysMapToTheirControls) {
    struct Case {
        SDL_Keycode key;
        Uint16 modifiers;
        std::optional<Control> expected;
    };
    const Case cases[] = {
        {SDLK_LEFT, 0, Control::Left},
        {SDLK_a, 0, Control::Left},
        {SDLK_RIGHT, 0, Control::Right},
        {SDLK_d, 0, Control::Right},
        {SDLK_UP, 0, Control::Up},
        {SDLK_w, 0, Control::Up},
        {SDLK_DOWN, 0, Control::Down},
        {SDLK_s, 0, Control::Down},
        {SDLK_RETURN, 0, Control::Confirm},
        {SDLK_RETURN, KMOD_LALT, Control::Fullscreen},
        {SDLK_RETURN, KMOD_RALT, Control::Fullscreen},
        {SDLK_F11, 0, Control::Fullscreen},
        {SDLK_ESCAPE, 0, Control::Back},
        {SDLK_p, 0, Control::Pause},
        {SDLK_TAB, 0, Control::FocusNext},
        {SDLK_TAB, KMOD_LSHIFT, Control::FocusPrevious},
        {SDLK_LEFT, KMOD_LSHIFT, Control::Left},  // a held modifier does not lose the arrows
        {SDLK_q, 0, std::nullopt},
        {SDLK_F1, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(controlForKey(c.key, c.modifiers), c.expected) << SDL_GetKeyName(c.key) << " mod " << c.modifiers;
    }
}

TEST(ControlMap, NoKeyIsBoundTwiceForTheSameModifiers) {
    // A second entry for the same key and modifiers would never be reached.
    for (std::size_t i = 0; i < kKeyBindings.size(); ++i) {
        for (std::size_t j = i + 1; j < kKeyBindings.size(); ++j) {
            EXPECT_FALSE(kKeyBindings[i].key == kKeyBindings[j].key &&
                         kKeyBindings[i].modifiers == kKeyBindings[j].modifiers)
                << SDL_GetKeyName(kKeyBindings[i].key);
        }
        // An entry needing no modifier would hide a later one for the same key that needs one.
        if (kKeyBindings[i].modifiers != 0) continue;
        for (std::size_t j = i + 1; j < kKeyBindings.size(); ++j) {
            EXPECT_NE(kKeyBindings[i].key, kKeyBindings[j].key) << SDL_GetKeyName(kKeyBindings[i].key);
        }
    }
}

TEST(ControlMap, PadButtonsAndSteeringPads) {
    EXPECT_EQ(controlForPadButton(SDL_CONTROLLER_BUTTON_A), Control::Confirm);
    EXPECT_EQ(controlForPadButton(SDL_CONTROLLER_BUTTON_B), Control::Back);
    EXPECT_EQ(controlForPadButton(SDL_CONTROLLER_BUTTON_START), Control::Pause);
    EXPECT_EQ(controlForPadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT), Control::Left);
    EXPECT_EQ(controlForPadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN), Control::Down);
    EXPECT_EQ(controlForPadButton(SDL_CONTROLLER_BUTTON_GUIDE), std::nullopt);

    EXPECT_EQ(steeringPadFor(Control::Left), "Left");
    EXPECT_EQ(steeringPadFor(Control::Right), "Right");
    EXPECT_EQ(steeringPadFor(Control::Up), "Throttle");
    EXPECT_EQ(steeringPadFor(Control::Down), "Brake");
    EXPECT_TRUE(steeringPadFor(Control::Confirm).empty());
}

}  // namespace
}  // namespace frontend
