/*
 * Turns the player's control bindings into the card's label texts, then runs the card's showing
 * and fade. The texts are built once, in start, so bindings changed later do not reach a card
 * already up. Each frame, update either removes the card, blanks it for a pause, holds it or fades
 * it, and the sign of fadeLeft_ tells holding from fading. Opacity goes through setOpacity, which
 * scales the backdrops from the alphas start has saved.
 */
#include "game/race/DriveHint.h"

#include <algorithm>
#include <cctype>

#include "game/progress/Keys.h"
#include "game/race/BestRunKeeper.h"
#include "game/race/RaceReport.h"
#include "game/race/SceneData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/Time.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

namespace game {

namespace {

using platform::BindingSlot;
using platform::ControlAction;
using platform::ControlBindings;

std::string upper(std::string text) {
    // std::toupper is undefined for negative values, which a plain char can hold, hence the
    // unsigned char parameter.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string joined(const std::string& a, const std::string& b, const char* between) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a + between + b;
}

// Both keys of an action, "UP or W".
std::string keysOf(const ControlBindings& bindings, ControlAction action) {
    return joined(keyCapName(bindings.at(action, BindingSlot::Key)),
                  keyCapName(bindings.at(action, BindingSlot::SecondKey)), " or ");
}

// The two steering keys of one slot side by side, "LEFT / RIGHT"; "-" stands in for a side
// left unbound so that the player still sees which is which.
std::string steerPair(const std::string& left, const std::string& right) {
    // Empty rather than "- / -" when neither side is bound, so joined() drops the slot with its "
    // or ". With only the right side bound to "D" the result is "- / D".
    if (left.empty() && right.empty()) return {};
    return (left.empty() ? "-" : left) + " / " + (right.empty() ? "-" : right);
}

std::string orDash(std::string text) { return text.empty() ? "-" : text; }

}  // namespace

std::string keyCapName(const std::string& name) { return upper(name); }

std::string padButtonName(const std::string& name) {
    // A bare "dp" has no direction to split off and is only put in capitals.
    if (name.size() > 2 && name.compare(0, 2, "dp") == 0) return "D-PAD " + upper(name.substr(2));
    return upper(name);
}

std::array<DriveHintColumn, kDriveHintColumns> driveHintColumns(const ControlBindings& bindings) {
    auto key = [&](ControlAction action, BindingSlot slot) { return keyCapName(bindings.at(action, slot)); };
    auto pad = [&](ControlAction action) { return padButtonName(bindings.at(action, BindingSlot::Pad)); };
    const std::string steerKeys = joined(
        steerPair(key(ControlAction::SteerLeft, BindingSlot::Key), key(ControlAction::SteerRight, BindingSlot::Key)),
        steerPair(key(ControlAction::SteerLeft, BindingSlot::SecondKey),
                  key(ControlAction::SteerRight, BindingSlot::SecondKey)),
        " or ");
    // Two d-pad directions read as one d-pad: "D-PAD LEFT / RIGHT".
    const std::string& padLeft = bindings.at(ControlAction::SteerLeft, BindingSlot::Pad);
    const std::string& padRight = bindings.at(ControlAction::SteerRight, BindingSlot::Pad);
    const bool bothDpad = padLeft.starts_with("dp") && padRight.starts_with("dp");
    // A mixed pair names each side in full: "dpleft" with "a" reads "D-PAD LEFT / A".
    const std::string steerPad = bothDpad ? "D-PAD " + upper(padLeft.substr(2)) + " / " + upper(padRight.substr(2))
                                          : steerPair(pad(ControlAction::SteerLeft), pad(ControlAction::SteerRight));
    return {{
        {"THROTTLE", orDash(keysOf(bindings, ControlAction::Throttle)), orDash(pad(ControlAction::Throttle))},
        {"STEER", orDash(steerKeys), orDash(steerPad)},
        {"BRAKE", orDash(keysOf(bindings, ControlAction::Brake)), orDash(pad(ControlAction::Brake))},
        {"PAUSE", orDash(keysOf(bindings, ControlAction::Pause)), orDash(pad(ControlAction::Pause))},
    }};
}

void DriveHint::start() {
    const auto columns = driveHintColumns(engine().settings().values().bindings);
    for (std::size_t i = 0; i < kDriveHintColumns; ++i) {
        setLabel(actionTexts[i], columns[i].action);
        setLabel(keyTexts[i], columns[i].keys);
        setLabel(padTexts[i], columns[i].pad);
    }
    // Saved before the first setOpacity, which overwrites these alphas.
    if (backdrop) backdropAlpha_ = backdrop->color.a;
    if (bestNoteBackdrop) noteAlpha_ = bestNoteBackdrop->color.a;
    hide(bestNote);
    setOpacity(1.0f);
}

void DriveHint::update() {
    // The ghost is sent onto the water in the start phase, after this card has started.
    if (!bestChecked_) {
        // Set whatever the outcome, so the best run is looked up once and not every frame.
        bestChecked_ = true;
        const platform::BestRun* best = engine().bests().best(store().getInt(keys::kLevels));
        if (ghost && ghost->activeInHierarchy() && best) {
            setLabel(bestLine, "RACING YOUR BEST: " + BestRunKeeper::formatSeconds(best->millis));
            show(bestNote);
        }
    }
    // Tested ahead of the pause, so a run that ends with time frozen still removes the card.
    if (report && (report->failed() || report->finished())) {
        hideAll();
        return;
    }
    for (const platform::SceneObject* sign : makeWayFor) {
        if (sign && sign->activeInHierarchy()) {
            hideAll();
            return;
        }
    }
    // Paused: out of the pause panel's way, and the seconds shown wait too.
    if (time().timeScale() == 0.0f) {
        // Neither shown_ nor fadeLeft_ moves here, so the next running frame picks up the hold or
        // fade where it stood.
        setOpacity(0.0f);
        return;
    }
    const float dt = time().deltaTime();
    shown_ += dt;
    if (fadeLeft_ < 0.0f) {
        // Looked at only until a fade begins: a throttle press during the slow fade does not
        // shorten it.
        if (throttle && throttle->held()) {
            fadeLeft_ = fadeLength_ = kQuickFade;
        } else if (shown_ >= kShowSeconds) {
            fadeLeft_ = fadeLength_ = kFadeSeconds;
        } else {
            setOpacity(1.0f);
            return;
        }
    } else {
        fadeLeft_ -= dt;
    }
    if (fadeLeft_ <= 0.0f) {
        hideAll();
        return;
    }
    // The fade's first frame is still at full opacity; 0.1 s into the quick fade it is 0.3 / 0.4 =
    // 0.75.
    setOpacity(fadeLeft_ / fadeLength_);
}

// The note is hidden separately because it is an object of its own, not part of the card's.
void DriveHint::hideAll() {
    hide(bestNote);
    hide(&sceneObject());
}

// Backdrops scale from their saved alpha, not the current one, so repeated calls do not compound:
// 0.8 at opacity 0.5 gives 0.4 each time. Texts take the opacity itself as their alpha, whatever
// they had before.
void DriveHint::setOpacity(float opacity) {
    opacity_ = opacity;
    if (backdrop) backdrop->color.a = backdropAlpha_ * opacity;
    if (bestNoteBackdrop) bestNoteBackdrop->color.a = noteAlpha_ * opacity;
    auto fade = [opacity](platform::Text* text) {
        if (text) text->color.a = opacity;
    };
    for (std::size_t i = 0; i < kDriveHintColumns; ++i) {
        fade(actionTexts[i]);
        fade(keyTexts[i]);
        fade(padTexts[i]);
    }
    for (platform::Text* caption : rowCaptions) fade(caption);
    fade(bestLine);
}

}  // namespace game
