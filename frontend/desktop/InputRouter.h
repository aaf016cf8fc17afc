#pragma once
// Turns the desktop's pointer, keyboard and gamepad input into what a player on a phone
// would do: button presses on the scene's own buttons (the steering pads included), touches,
// tilt, and the keyboard/gamepad focus. Knows the UI only through UiLayout; no SDL types, so
// it runs without a window.
#include <array>
#include <bitset>
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "frontend/desktop/ControlMap.h"
#include "frontend/desktop/SceneControls.h"
#include "frontend/desktop/TouchTracker.h"
#include "frontend/render/UiLayout.h"

namespace platform {
class Button;
class Engine;
class Scene;
}  // namespace platform

namespace frontend {

enum class InputSource { Keyboard, Gamepad };

class InputRouter {
public:
    // Below this time scale the race is over or frozen, not driven.
    static constexpr float kFrozenTimeScale = 0.01f;

    explicit InputRouter(platform::Engine& engine);

    // After a scene load: forgets presses and focus, finds the scene's steering pads.
    void sceneLoaded(platform::Scene& scene);
    // Lays out what is about to be drawn; input of the next frame is matched against it.
    void refreshLayout(int drawableWidth, int drawableHeight);

    // Pointers: the mouse (TouchTracker::kMouseSource) or a finger, in drawable pixels with
    // the origin at the top left.
    void pointerDown(std::int64_t source, glm::vec2 pixel);
    void pointerMove(std::int64_t source, glm::vec2 pixel);
    void pointerUp(std::int64_t source, glm::vec2 pixel);
    void mouseMoved(glm::vec2 pixel) { mouse_ = pixel; }
    void mouseLeft() { mouseInside_ = false; }
    void mouseEntered() { mouseInside_ = true; }

    // Any key or pad button pressed while an interstitial is open closes it and does nothing
    // else: true when it did. Called before the press is mapped, so unbound keys count too.
    bool closeInterstitial();
    // Keys and pad buttons, already mapped through ControlMap. Repeats only move the focus.
    void controlPressed(Control control, InputSource source, bool repeat = false);
    void controlReleased(Control control, InputSource source);
    // The leading pad's analogue inputs, once per display frame: stick -1..1, triggers 0..1.
    void padAxes(float stickX, float stickY, float throttle, float brake);

    // The window lost the focus: nothing stays held.
    void releaseAll();
    // A gamepad went away: its buttons, stick and triggers let go.
    void releaseGamepad();

    // Before every engine step: touches, the steering pads' held state and the tilt.
    void beforeStep();

    // A race is being driven: the steering pads or the pause button are on screen and not
    // covered, no pause panel (a "Resume" button) is up, and the clock runs. Arrows then steer
    // instead of moving the focus.
    bool driving() const { return driving_; }
    const platform::Button* focused() const { return showFocus_ ? focused_ : nullptr; }
    // The buttons the focus can stop on now, in reading order, and where each is drawn.
    std::span<platform::Button* const> focusTargets() const { return focusOrder_; }
    std::span<const ScreenRect> focusRects() const { return focusRects_; }
    // The box each of them sits in (FocusNavigator's groups).
    std::span<const ScreenRect> focusGroups() const { return focusGroups_; }
    bool takeFullscreenRequest();

    const UiLayout& layout() const { return layout_; }
    const SceneControls& controls() const { return controls_; }

private:
    struct Press {
        std::int64_t source = 0;
        platform::Button* button = nullptr;
        bool onInterstitialClose = false;
    };
    Press* findPress(std::int64_t source);
    bool pointerHolds(const platform::Button* button) const;
    bool directionHeld(Control direction) const;
    float tiltNow() const;
    void moveFocusBy(Control control);
    void confirm();
    bool pressFirstVisible(std::span<const std::string_view> names);
    bool pressBack();
    bool dialogOnTop() const;
    void rememberOpener(platform::Button* button);
    void rememberListCard();
    platform::Button* takeOpener();
    int focusIndex() const;
    int elementOf(const platform::Button* button) const;
    ScreenRect groupOf(int element) const;
    std::size_t firstFocusIndex() const;

    platform::Engine& engine_;
    SceneControls controls_;
    TouchTracker touches_;
    UiLayout layout_;
    std::vector<platform::Button*> shownButtons_;  // every button a click can reach on the top panel
    std::vector<platform::Button*> focusOrder_;    // those of them the focus can stop on
    std::vector<ScreenRect> focusRects_;
    std::vector<ScreenRect> focusGroups_;
    std::vector<int> focusElements_;  // index in layout_.elements() of each focusable button
    int drawableWidth_ = 1;
    int drawableHeight_ = 1;

    std::array<Press, platform::Input::kMaxTouches> presses_{};
    std::size_t pressCount_ = 0;

    std::bitset<kControlCount> keyboardHeld_;
    std::bitset<kControlCount> padHeld_;
    std::bitset<kControlCount> analogHeld_;     // stick sideways, triggers
    std::bitset<kControlCount> stickPointing_;  // stick in any direction, for the focus
    std::bitset<kControlCount> steeringHeld_;   // held since the race was last driven
    float stickX_ = 0.0f;

    platform::Button* focused_ = nullptr;
    // Buttons whose dialog covers them or whose page went away with them, innermost last: the
    // focus goes back to them when the dialog closes or the page is back. The oldest make way.
    std::array<platform::Button*, 8> openers_{};
    std::size_t openerCount_ = 0;
    // The last arrow's move, so that the opposite arrow takes the focus back where it came from.
    platform::Button* movedFrom_ = nullptr;
    platform::Button* movedTo_ = nullptr;
    Control movedBy_ = Control::Confirm;
    // A keyboard player sees the focus from the first frame; using the mouse hides it until a key.
    bool showFocus_ = true;
    bool driving_ = false;
    bool fullscreenRequested_ = false;
    glm::vec2 mouse_{0.0f};
    bool mouseInside_ = true;
};

}  // namespace frontend
