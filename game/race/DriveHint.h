#pragma once
// The "how to drive" card shown over the water when a race starts: the keys and gamepad
// buttons the player has bound to throttle, steering, brake and pause, and, when the best
// run's ghost is on the water, the time it sets. It fades out after a few seconds of racing or
// soon after the first throttle press, and goes at once when the run ends; a pause hides it
// until the race runs again. It only reads the
// race and writes its own labels' colours, so a race runs the same with it or without it.
#include <array>
#include <string>

#include "platform/engine/Component.h"
#include "platform/settings/ControlBindings.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace game {

class RaceReport;

// One column of the card: what the action is called and the key and pad names that do it.
struct DriveHintColumn {
    std::string action;
    std::string keys;  // "UP or W"; "-" when nothing is bound
    std::string pad;   // "D-PAD UP"
};
inline constexpr std::size_t kDriveHintColumns = 4;  // throttle, steer, brake, pause
std::array<DriveHintColumn, kDriveHintColumns> driveHintColumns(const platform::ControlBindings& bindings);

// "Left Shift" reads "LEFT SHIFT"; a pad's "dpleft" reads "D-PAD LEFT".
std::string keyCapName(const std::string& name);
std::string padButtonName(const std::string& name);

class DriveHint : public platform::Component {
public:
    static constexpr float kShowSeconds = 6.0f;  // of race time, then it fades
    static constexpr float kFadeSeconds = 1.0f;  // the fade at the end of the showing
    static constexpr float kQuickFade = 0.4f;    // the fade once the throttle is pressed

    // Filled in by the scene; any may be left empty.
    platform::Image* backdrop = nullptr;  // the card's, on this component's object
    std::array<platform::Text*, kDriveHintColumns> actionTexts{};
    std::array<platform::Text*, kDriveHintColumns> keyTexts{};
    std::array<platform::Text*, kDriveHintColumns> padTexts{};
    std::array<platform::Text*, 2> rowCaptions{};  // "KEYS", "PAD"
    // A note of its own under the clock, shown only while the best run's ghost races.
    platform::SceneObject* bestNote = nullptr;
    platform::Image* bestNoteBackdrop = nullptr;
    platform::Text* bestLine = nullptr;  // "RACING YOUR BEST: 14.44 s"
    platform::Button* throttle = nullptr;
    platform::SceneObject* ghost = nullptr;  // shown while the best run's ghost races
    // Signs that flash in the card's place (a hit, the lane's edge): the card goes when one shows.
    std::array<platform::SceneObject*, 2> makeWayFor{};
    const RaceReport* report = nullptr;

    void start() override;
    void update() override;

    float opacity() const { return opacity_; }

private:
    void setOpacity(float opacity);
    void hideAll();

    float shown_ = 0.0f;      // seconds of race time the card has been up
    float fadeLeft_ = -1.0f;  // seconds of fade left; negative before the fade starts
    float fadeLength_ = kFadeSeconds;
    float opacity_ = 1.0f;
    bool bestChecked_ = false;
    float backdropAlpha_ = 1.0f;
    float noteAlpha_ = 1.0f;
};

}  // namespace game
