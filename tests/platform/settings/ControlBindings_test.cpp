// Rebinding: a key another action of the same group holds is swapped, never doubled; reserved
// keys are refused; race and menu actions may share keys because they never act at once.
#include "platform/settings/ControlBindings.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ControlBindings, DefaultsBindEveryActionOnceInEachGroup) {
    const ControlBindings defaults = ControlBindings::defaults();
    EXPECT_EQ(defaults.firstDoubled(), "");
    for (const ControlActionInfo& info : kControlActions) {
        EXPECT_FALSE(defaults.at(info.action, BindingSlot::Key).empty()) << info.id;
        EXPECT_FALSE(defaults.at(info.action, BindingSlot::Pad).empty()) << info.id;
    }
}

TEST(ControlBindings, AKeyHeldInTheSameGroupIsSwapped) {
    ControlBindings b = ControlBindings::defaults();
    const ControlBindings::Outcome outcome = b.bind(ControlAction::Throttle, BindingSlot::Key, "Down");
    EXPECT_TRUE(outcome.bound);
    ASSERT_TRUE(outcome.swappedWith);
    EXPECT_EQ(*outcome.swappedWith, ControlAction::Brake);
    EXPECT_EQ(outcome.message, "THROTTLE is now Down; BRAKE takes Up");
    EXPECT_EQ(b.at(ControlAction::Throttle, BindingSlot::Key), "Down");
    EXPECT_EQ(b.at(ControlAction::Brake, BindingSlot::Key), "Up");
    // The menus keep their own Up and Down.
    EXPECT_EQ(b.at(ControlAction::MenuUp, BindingSlot::Key), "Up");
    EXPECT_EQ(b.firstDoubled(), "");

    // Pause acts in both groups, so taking a steering key swaps with the menu's key too.
    b.bind(ControlAction::Pause, BindingSlot::Key, "A");
    EXPECT_EQ(b.at(ControlAction::SteerLeft, BindingSlot::SecondKey), "P");
    EXPECT_EQ(b.at(ControlAction::MenuLeft, BindingSlot::SecondKey), "P");
    EXPECT_EQ(b.firstDoubled(), "");

    b.bind(ControlAction::Brake, BindingSlot::Pad, "dpup");
    EXPECT_EQ(b.at(ControlAction::Throttle, BindingSlot::Pad), "dpdown");
    EXPECT_EQ(b.firstDoubled(), "");
}

TEST(ControlBindings, ReservedKeysAreRefusedAndTheActionsOwnSecondKeyMoves) {
    ControlBindings b = ControlBindings::defaults();
    for (const char* reserved : {"Escape", "F11", "Tab"}) {
        const auto outcome = b.bind(ControlAction::Throttle, BindingSlot::Key, reserved);
        EXPECT_FALSE(outcome.bound) << reserved;
        EXPECT_EQ(outcome.message, std::string(reserved) + " is kept for its own use; THROTTLE unchanged");
    }
    EXPECT_EQ(b, ControlBindings::defaults());
    b.bind(ControlAction::Throttle, BindingSlot::Key, "W");
    EXPECT_EQ(b.of(ControlAction::Throttle).keys, (std::array<std::string, 2>{"W", "Up"}));
    EXPECT_EQ(b.firstDoubled(), "");
}

}  // namespace
}  // namespace platform
