/*
 * Checks how keyboard keys and gamepad buttons turn into game controls, first with the default
 * bindings and then after some have been rebound. Each lookup takes a context, race or menu,
 * because one input can mean different things in the two; an empty optional means the input does
 * nothing there. The maps are const and only queried once built, so the lookups within a test do
 * not depend on their order. The last test also covers the pad names that belong to the steering
 * controls.
 */
#include "frontend/desktop/ControlMap.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

using Context = ControlContext;

TEST(ControlMap, DefaultKeysMapToTheirControlsInEachContext) {
    struct Case {
        SDL_Keycode key;
        Uint16 modifiers;
        Context context;
        std::optional<Control> expected;
    };
    const ControlMap map;
    // Several rows only make sense as pairs: Space confirms in a menu but gives nothing in a race,
    // Enter turns from Confirm into Fullscreen while either Alt is held, and Shift reverses Tab
    // yet leaves the left arrow alone.
    const Case cases[] = {
        {SDLK_LEFT, 0, Context::Race, Control::Left},
        {SDLK_a, 0, Context::Menu, Control::Left},
        {SDLK_d, 0, Context::Race, Control::Right},
        {SDLK_UP, 0, Context::Race, Control::Up},
        {SDLK_w, 0, Context::Menu, Control::Up},
        {SDLK_s, 0, Context::Race, Control::Down},
        {SDLK_RETURN, 0, Context::Menu, Control::Confirm},
        {SDLK_RETURN, 0, Context::Race, Control::Confirm},  // fixed: confirms when nothing binds it
        {SDLK_SPACE, 0, Context::Menu, Control::Confirm},
        {SDLK_SPACE, 0, Context::Race, std::nullopt},
        {SDLK_RETURN, KMOD_LALT, Context::Menu, Control::Fullscreen},
        {SDLK_RETURN, KMOD_RALT, Context::Race, Control::Fullscreen},
        {SDLK_F11, 0, Context::Race, Control::Fullscreen},
        {SDLK_ESCAPE, 0, Context::Race, Control::Back},
        {SDLK_p, 0, Context::Menu, Control::Pause},
        {SDLK_TAB, 0, Context::Menu, Control::FocusNext},
        {SDLK_TAB, KMOD_LSHIFT, Context::Menu, Control::FocusPrevious},
        {SDLK_LEFT, KMOD_LSHIFT, Context::Race, Control::Left},  // a held modifier does not lose the arrows
        {SDLK_q, 0, Context::Race, std::nullopt},
        {SDLK_F1, 0, Context::Menu, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(map.forKey(c.key, c.modifiers, c.context), c.expected)
            << SDL_GetKeyName(c.key) << " mod " << c.modifiers << " race " << (c.context == Context::Race);
    }
}

TEST(ControlMap, ReboundKeysActOnlyInTheirOwnContextAndEscapeStillBacksOut) {
    platform::ControlBindings bindings = platform::ControlBindings::defaults();
    bindings.bind(platform::ControlAction::Throttle, platform::BindingSlot::Key, "I");
    bindings.bind(platform::ControlAction::Back, platform::BindingSlot::Key, "Q");
    bindings.bind(platform::ControlAction::Brake, platform::BindingSlot::Pad, "x");
    const ControlMap map(bindings);
    EXPECT_EQ(map.forKey(SDLK_i, 0, Context::Race), Control::Up);
    EXPECT_EQ(map.forKey(SDLK_i, 0, Context::Menu), std::nullopt);
    EXPECT_EQ(map.forKey(SDLK_UP, 0, Context::Race), std::nullopt);  // given up by the throttle
    EXPECT_EQ(map.forKey(SDLK_UP, 0, Context::Menu), Control::Up);
    EXPECT_EQ(map.forKey(SDLK_q, 0, Context::Menu), Control::Back);
    // Back now sits on Q, yet Escape still gives Back, so the player keeps the familiar way out
    // after rebinding it.
    EXPECT_EQ(map.forKey(SDLK_ESCAPE, 0, Context::Menu), Control::Back);
    EXPECT_EQ(map.forPadButton(SDL_CONTROLLER_BUTTON_X, Context::Race), Control::Down);
    // Moving the brake to X takes it off the D-pad in a race, while the D-pad still moves down in
    // menus.
    EXPECT_EQ(map.forPadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, Context::Race), std::nullopt);
    EXPECT_EQ(map.forPadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, Context::Menu), Control::Down);
}

TEST(ControlMap, PadButtonsAndSteeringPads) {
    const ControlMap map;
    EXPECT_EQ(map.forPadButton(SDL_CONTROLLER_BUTTON_A, Context::Menu), Control::Confirm);
    EXPECT_EQ(map.forPadButton(SDL_CONTROLLER_BUTTON_B, Context::Race), Control::Back);
    EXPECT_EQ(map.forPadButton(SDL_CONTROLLER_BUTTON_START, Context::Race), Control::Pause);
    EXPECT_EQ(map.forPadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, Context::Race), Control::Left);
    EXPECT_EQ(map.forPadButton(SDL_CONTROLLER_BUTTON_DPAD_UP, Context::Race), Control::Up);
    EXPECT_EQ(map.forPadButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Context::Menu), Control::FocusNext);
    EXPECT_EQ(map.forPadButton(SDL_CONTROLLER_BUTTON_GUIDE, Context::Menu), std::nullopt);

    EXPECT_EQ(steeringPadFor(Control::Left), "Left");
    EXPECT_EQ(steeringPadFor(Control::Right), "Right");
    EXPECT_EQ(steeringPadFor(Control::Up), "Throttle");
    EXPECT_EQ(steeringPadFor(Control::Down), "Brake");
    // A control without a steering pad gives an empty name rather than an optional.
    EXPECT_TRUE(steeringPadFor(Control::Confirm).empty());
}

}  // namespace
}  // namespace frontend
