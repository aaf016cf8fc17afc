#include "frontend/desktop/InputRouter.h"

#include <algorithm>
#include <cmath>

#include "frontend/desktop/FocusNavigator.h"
#include "frontend/render/OverlayLayout.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/MainAction.h"

namespace frontend {
namespace {

std::size_t bit(Control control) { return static_cast<std::size_t>(control); }

bool isDirection(Control control) {
    return control == Control::Left || control == Control::Right || control == Control::Up || control == Control::Down;
}

bool isBackButtonName(std::string_view name) {
    const std::string_view affix = buttons::kBackAffix;
    return name.starts_with(affix) || name.ends_with(affix);
}

}  // namespace

InputRouter::InputRouter(platform::Engine& engine) : engine_(engine) {
    shownButtons_.reserve(64);
    focusOrder_.reserve(64);
    focusRects_.reserve(64);
    focusGroups_.reserve(64);
    focusElements_.reserve(64);
}

void InputRouter::sceneLoaded(platform::Scene& scene) {
    controls_.sceneLoaded(scene);
    pressCount_ = 0;
    touches_.cancelAll();
    focused_ = nullptr;
    openerCount_ = 0;
    movedFrom_ = movedTo_ = nullptr;
    shownButtons_.clear();
    focusOrder_.clear();
    focusRects_.clear();
    focusElements_.clear();
    driving_ = false;
    layout_.build(scene, drawableWidth_, drawableHeight_);
}

void InputRouter::refreshLayout(int drawableWidth, int drawableHeight) {
    drawableWidth_ = drawableWidth;
    drawableHeight_ = drawableHeight;
    layout_.build(engine_.scene(), drawableWidth, drawableHeight);
    layout_.focusOrder(shownButtons_);
    focusOrder_.clear();
    focusRects_.clear();
    focusGroups_.clear();
    bool raceControlsShown = false;
    bool resumeShown = false;
    focusElements_.clear();
    for (platform::Button* button : shownButtons_) {
        const std::string_view name = button->sceneObject().name();
        for (platform::Button* pad : controls_.pads()) raceControlsShown = raceControlsShown || pad == button;
        raceControlsShown = raceControlsShown || name == buttons::kPause;
        resumeShown = resumeShown || name == buttons::kResume;
        if (!takesFocus(*button)) continue;
        focusOrder_.push_back(button);
        focusElements_.push_back(elementOf(button));
        focusRects_.push_back(layout_.elements()[static_cast<std::size_t>(focusElements_.back())].rect);
        focusGroups_.push_back(groupOf(focusElements_.back()));
    }
    // The pause panel leaves the pads in sight, and a finished race freezes the clock: in
    // both cases the arrows are for the panel's buttons.
    const bool wasDriving = driving_;
    driving_ = raceControlsShown && !resumeShown && engine_.time().timeScale() >= kFrozenTimeScale;
    // Keys still held from steering when the race stops only steered: their repeats must not
    // walk the focus across the panel that came up (to HOME, one Enter from leaving the race).
    if (wasDriving && !driving_) steeringHeld_ = keyboardHeld_ | padHeld_;
    if (focusIndex() < 0) {
        // A dialog that covers the focused button sends the focus back to it when it closes; a
        // page that went away with it (a waters card opens its levels) does so when it is back.
        if (focused_ != nullptr) rememberOpener(focused_);
        focused_ = takeOpener();
        // A level list the menu opened by itself (back from a race) had no card pressed: its
        // card stands in as the opener, so Back from it focuses that card as after a press.
        if (focused_ == nullptr) rememberListCard();
        // The focused button went away with its panel: a keyboard player lands on the new panel.
        if (focused_ == nullptr && showFocus_ && !driving_ && !focusOrder_.empty()) {
            focused_ = focusOrder_[firstFocusIndex()];
        }
    }
}

void InputRouter::rememberOpener(platform::Button* button) {
    if (openerCount_ == openers_.size()) {
        std::move(openers_.begin() + 1, openers_.end(), openers_.begin());
        --openerCount_;
    }
    openers_[openerCount_++] = button;
}

void InputRouter::rememberListCard() {
    platform::Button* card = controls_.cardOfShownList();
    if (card == nullptr) return;
    const auto remembered = openers_.begin() + static_cast<std::ptrdiff_t>(openerCount_);
    if (std::find(openers_.begin(), remembered, card) == remembered) rememberOpener(card);
}

// The innermost opener once it can take the focus again: a dialog's when the dialog closed, a
// page's (the waters card that opened its levels) when that page is back, Back or not. Those
// remembered after it go with it. Openers back in sight that no longer take the focus are
// forgotten; one still covered waits; one away with its page stays for when the page returns.
platform::Button* InputRouter::takeOpener() {
    for (std::size_t i = openerCount_; i-- > 0;) {
        platform::Button* opener = openers_[i];
        if (std::find(focusOrder_.begin(), focusOrder_.end(), opener) != focusOrder_.end()) {
            openerCount_ = i;
            return opener;
        }
        const bool uncovered = std::find(shownButtons_.begin(), shownButtons_.end(), opener) != shownButtons_.end();
        if (uncovered) {
            std::move(openers_.begin() + static_cast<std::ptrdiff_t>(i + 1),
                      openers_.begin() + static_cast<std::ptrdiff_t>(openerCount_),
                      openers_.begin() + static_cast<std::ptrdiff_t>(i));
            --openerCount_;
            continue;
        }
        if (elementOf(opener) >= 0) return nullptr;
    }
    return nullptr;
}

// The box a button sits in: its nearest visible ancestor smaller than the game area (the offers
// card, a dialog's box, the colour swatches' card); the button itself when it sits on the page.
ScreenRect InputRouter::groupOf(int element) const {
    const std::vector<UiElement>& elements = layout_.elements();
    const ScreenRect area = layout_.viewport().area;
    for (int e = elements[static_cast<std::size_t>(element)].parent; e >= 0;
         e = elements[static_cast<std::size_t>(e)].parent) {
        const UiElement& box = elements[static_cast<std::size_t>(e)];
        if (box.parent < 0) break;  // the canvas
        const bool page = box.rect.width >= 0.9f * area.width && box.rect.height >= 0.9f * area.height;
        if (box.image != nullptr && box.image->color.a > 0.01f && !page) return box.rect;
    }
    return elements[static_cast<std::size_t>(element)].rect;
}

int InputRouter::elementOf(const platform::Button* button) const {
    const std::vector<UiElement>& elements = layout_.elements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].button == button) return static_cast<int>(i);
    }
    return -1;
}

// The focus starts on the panel drawn on top: the last element straight under a canvas, not
// itself a button, that holds a focusable button (the pause panel over the race, the page
// shown in a menu), on its safe answer or main action (kFirstFocus, then the last button marked
// as a page's main action). Without one, on the first button in reading order.
std::size_t InputRouter::firstFocusIndex() const {
    for (std::string_view name : buttons::kFirstFocus) {
        for (std::size_t i = 0; i < focusOrder_.size(); ++i) {
            if (focusOrder_[i]->sceneObject().name() == name) return i;
        }
    }
    for (std::size_t i = focusOrder_.size(); i-- > 0;) {
        if (focusOrder_[i]->sceneObject().getComponent<platform::MainAction>()) return i;
    }
    const std::vector<UiElement>& elements = layout_.elements();
    for (std::size_t top = elements.size(); top-- > 0;) {
        const UiElement& panel = elements[top];
        if (panel.button != nullptr || panel.parent < 0) continue;
        if (elements[static_cast<std::size_t>(panel.parent)].parent >= 0) continue;
        for (std::size_t i = 0; i < focusElements_.size(); ++i) {
            for (int e = focusElements_[i]; e >= 0; e = elements[static_cast<std::size_t>(e)].parent) {
                if (e == static_cast<int>(top)) return i;
            }
        }
    }
    return 0;
}

int InputRouter::focusIndex() const {
    const auto it = std::find(focusOrder_.begin(), focusOrder_.end(), focused_);
    return focused_ != nullptr && it != focusOrder_.end() ? static_cast<int>(it - focusOrder_.begin()) : -1;
}

InputRouter::Press* InputRouter::findPress(std::int64_t source) {
    for (std::size_t i = 0; i < pressCount_; ++i) {
        if (presses_[i].source == source) return &presses_[i];
    }
    return nullptr;
}

bool InputRouter::pointerHolds(const platform::Button* button) const {
    for (std::size_t i = 0; i < pressCount_; ++i) {
        if (presses_[i].button == button) return true;
    }
    return false;
}

void InputRouter::pointerDown(std::int64_t source, glm::vec2 pixel) {
    if (source == TouchTracker::kMouseSource) mouse_ = pixel;
    if (findPress(source) != nullptr || pressCount_ == presses_.size()) return;
    showFocus_ = false;
    Press press{source, nullptr, false};
    platform::AdsService& ads = engine_.ads();
    if (ads.interstitialOpen()) {
        // The advert covers the game: a click anywhere closes it, and reaches nothing behind.
        press.onInterstitialClose = true;
    } else if (ads.bannerVisible() && bannerRect(drawableWidth_, drawableHeight_).contains(pixel)) {
        return;  // the banner catches the touch, as a real one would
    } else {
        press.button = layout_.hitTest(pixel);
        touches_.press(source, {pixel.x, static_cast<float>(drawableHeight_) - pixel.y});
    }
    presses_[pressCount_++] = press;
}

void InputRouter::pointerMove(std::int64_t source, glm::vec2 pixel) {
    if (source == TouchTracker::kMouseSource) mouse_ = pixel;
    touches_.move(source, {pixel.x, static_cast<float>(drawableHeight_) - pixel.y});
}

void InputRouter::pointerUp(std::int64_t source, glm::vec2 pixel) {
    if (source == TouchTracker::kMouseSource) mouse_ = pixel;
    touches_.release(source, {pixel.x, static_cast<float>(drawableHeight_) - pixel.y});
    Press* press = findPress(source);
    if (press == nullptr) return;
    const Press ended = *press;
    *press = presses_[--pressCount_];
    if (ended.onInterstitialClose) {
        engine_.ads().closeInterstitial();
        return;
    }
    // A click is a press and a release on the same button.
    if (ended.button != nullptr && !engine_.ads().interstitialOpen() && layout_.hitTest(pixel) == ended.button) {
        focused_ = ended.button;  // still hidden; the next key shows it where the player acted
        ended.button->click();
    }
}

void InputRouter::releaseAll() {
    pressCount_ = 0;
    touches_.cancelAll();
    keyboardHeld_.reset();
    padHeld_.reset();
    analogHeld_.reset();
    stickPointing_.reset();
    stickX_ = 0.0f;
}

void InputRouter::releaseGamepad() {
    padHeld_.reset();
    analogHeld_.reset();
    stickPointing_.reset();
    stickX_ = 0.0f;
}

bool InputRouter::closeInterstitial() {
    platform::AdsService& ads = engine_.ads();
    if (!ads.interstitialOpen()) return false;
    ads.closeInterstitial();
    return true;
}

void InputRouter::controlPressed(Control control, InputSource source, bool repeat) {
    if (repeat && !(isDirection(control) || control == Control::FocusNext || control == Control::FocusPrevious)) {
        return;
    }
    if (isDirection(control)) {
        if (repeat && steeringHeld_.test(bit(control))) return;
        (source == InputSource::Keyboard ? keyboardHeld_ : padHeld_).set(bit(control));
        if (!driving_ && !engine_.ads().interstitialOpen()) moveFocusBy(control);
        return;
    }
    platform::AdsService& ads = engine_.ads();
    switch (control) {
        case Control::Fullscreen:
            fullscreenRequested_ = true;
            break;
        case Control::FocusNext:
        case Control::FocusPrevious:
            if (!ads.interstitialOpen()) moveFocusBy(control);
            break;
        case Control::Confirm:
            if (ads.interstitialOpen()) {
                ads.closeInterstitial();
            } else {
                confirm();
            }
            break;
        case Control::Back:
            if (ads.interstitialOpen()) {
                ads.closeInterstitial();
            } else {
                pressBack();
            }
            break;
        case Control::Pause:
            if (!ads.interstitialOpen()) pressFirstVisible(buttons::kPauseToggle);
            break;
        default:
            break;
    }
}

void InputRouter::controlReleased(Control control, InputSource source) {
    steeringHeld_.reset(bit(control));
    (source == InputSource::Keyboard ? keyboardHeld_ : padHeld_).reset(bit(control));
}

void InputRouter::padAxes(float stickX, float stickY, float throttle, float brake) {
    stickX_ = std::abs(stickX) > kStickDeadZone ? stickX : 0.0f;
    analogHeld_.set(bit(Control::Left), stickX < -kStickDeadZone);
    analogHeld_.set(bit(Control::Right), stickX > kStickDeadZone);
    analogHeld_.set(bit(Control::Up), throttle > kTriggerThreshold);
    analogHeld_.set(bit(Control::Down), brake > kTriggerThreshold);
    // In the menus a push of the stick moves the focus once, like a d-pad press.
    const std::array<std::pair<Control, bool>, 4> pointing{{{Control::Left, stickX < -kStickDeadZone},
                                                            {Control::Right, stickX > kStickDeadZone},
                                                            {Control::Up, stickY < -kStickDeadZone},
                                                            {Control::Down, stickY > kStickDeadZone}}};
    for (const auto& [direction, now] : pointing) {
        const bool before = stickPointing_.test(bit(direction));
        stickPointing_.set(bit(direction), now);
        if (now && !before && !driving_ && !engine_.ads().interstitialOpen()) moveFocusBy(direction);
    }
}

void InputRouter::moveFocusBy(Control control) {
    if (focusOrder_.empty()) return;
    const bool dialog = dialogOnTop();
    if (!showFocus_ && focusIndex() >= 0 && !dialog) {
        showFocus_ = true;  // on a page the first press only shows where the focus is
        return;
    }
    showFocus_ = true;
    // On a dialog the press moves at once, from its first focus when nothing was chosen yet.
    if (dialog && focusIndex() < 0) focused_ = focusOrder_[firstFocusIndex()];
    const int current = focusIndex();
    // The opposite arrow undoes the last move, where the layout alone would go elsewhere (from a
    // wide button back to the second of two narrow ones above it). Down never does: it goes to
    // the button below in the layout whatever came before, so reading down a page meets the
    // same buttons in the same order every time (SETTINGS to SHARE, also after Up from PLAY).
    const bool undo = current >= 0 && isDirection(control) && control != Control::Down && focused_ == movedTo_ &&
                      control == oppositeOf(movedBy_) &&
                      std::find(focusOrder_.begin(), focusOrder_.end(), movedFrom_) != focusOrder_.end();
    platform::Button* from = focused_;
    if (undo) {
        focused_ = movedFrom_;
    } else {
        const int next =
            current < 0 ? static_cast<int>(firstFocusIndex()) : moveFocus(focusRects_, focusGroups_, current, control);
        focused_ = next >= 0 ? focusOrder_[static_cast<std::size_t>(next)] : nullptr;
    }
    // A press that found nothing that way leaves the last move to undo.
    if (focused_ == from) return;
    movedFrom_ = from;
    movedTo_ = focused_;
    movedBy_ = control;
}

void InputRouter::confirm() {
    if (!driving_ && !focusOrder_.empty() && dialogOnTop()) {
        // A dialog's answer is plain to see: Confirm presses it even with the ring hidden.
        if (focusIndex() < 0) focused_ = focusOrder_[firstFocusIndex()];
        showFocus_ = true;
        focused_->click();
    } else if (showFocus_ && focusIndex() >= 0) {
        focused_->click();
    } else if (!driving_) {
        moveFocusBy(Control::FocusNext);
    }
}

bool InputRouter::pressFirstVisible(std::span<const std::string_view> names) {
    for (std::string_view name : names) {
        for (platform::Button* button : shownButtons_) {
            if (button->sceneObject().name() != name) continue;
            button->click();
            return true;
        }
    }
    return false;
}

bool InputRouter::pressBack() {
    if (pressFirstVisible(buttons::kBackFirst)) return true;
    const std::array<std::string_view, 1> pause{buttons::kPause};
    if (driving_ && pressFirstVisible(pause)) return true;
    for (platform::Button* button : shownButtons_) {
        if (!isBackButtonName(button->sceneObject().name())) continue;
        button->click();
        return true;
    }
    const std::array<std::string_view, 2> last{buttons::kHome, buttons::kLeaveGame};
    return pressFirstVisible(last);
}

bool InputRouter::dialogOnTop() const {
    for (const platform::Button* button : focusOrder_) {
        const std::string_view name = button->sceneObject().name();
        if (std::find(buttons::kDialogAnswers.begin(), buttons::kDialogAnswers.end(), name) !=
            buttons::kDialogAnswers.end()) {
            return true;
        }
    }
    return false;
}

bool InputRouter::directionHeld(Control direction) const {
    const std::size_t b = bit(direction);
    return keyboardHeld_.test(b) || padHeld_.test(b) || analogHeld_.test(b);
}

float InputRouter::tiltNow() const {
    const auto digital = [this](Control c) { return keyboardHeld_.test(bit(c)) || padHeld_.test(bit(c)); };
    if (digital(Control::Left) || digital(Control::Right)) {
        return (digital(Control::Right) ? 1.0f : 0.0f) - (digital(Control::Left) ? 1.0f : 0.0f);
    }
    if (stickX_ != 0.0f) return stickX_;
    if (!mouseInside_) return 0.0f;
    // The mouse stands in for the phone: its place across the game area is the tilt.
    const ScreenRect area = layout_.viewport().area;
    if (area.width <= 0.0f) return 0.0f;
    return std::clamp((mouse_.x - area.x) / area.width * 2.0f - 1.0f, -1.0f, 1.0f);
}

void InputRouter::beforeStep() {
    engine_.input().setTouches(touches_.nextStep());
    const bool steering = driving_ && !engine_.ads().interstitialOpen();
    for (Control direction : SceneControls::kPadDirections) {
        platform::Button* pad = controls_.pad(direction);
        if (pad == nullptr) continue;
        pad->setHeld((steering && directionHeld(direction)) || pointerHolds(pad));
    }
    engine_.input().setTilt(engine_.vehicleKit().tiltSteering() && steering ? tiltNow() : 0.0f);
}

bool InputRouter::takeFullscreenRequest() {
    const bool requested = fullscreenRequested_;
    fullscreenRequested_ = false;
    return requested;
}

}  // namespace frontend
