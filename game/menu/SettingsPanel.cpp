/*
 * Turns button presses into edits of the engine's shared settings and shows those settings as
 * text. The volume, toggle and picture handlers change a value through edit() and leave the labels
 * alone. update() compares the settings' revision with the one last drawn and calls refresh() when
 * they differ, so a change made elsewhere reaches the labels by the same path. Open, Back and
 * OpenControls only swap which panel is active.
 */
#include "game/menu/SettingsPanel.h"

#include <algorithm>
#include <array>
#include <string>

#include "game/menu/MenuSteps.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Text.h"

namespace game {
namespace {

using menu::hide;
using menu::show;

// Picture quality steps through these render scales; 0 lets the game choose.
constexpr std::array<int, 4> kPictureSteps{0, 50, 75, 100};

void setText(platform::Text* text, const std::string& value) {
    if (text) text->setText(value);
}

const char* onOff(bool on) { return on ? "ON" : "OFF"; }

}  // namespace

// A player who muted the game in an earlier run finds the menu's marker saying so.
void SettingsPanel::start() {
    const bool muted = engine().settings().values().muted;
    // Both markers must be wired, or neither is touched; exactly one of the two is then active.
    if (SoundOn && SoundOff) {
        SoundOn->setActive(!muted);
        SoundOff->setActive(muted);
    }
}

void SettingsPanel::update() {
    // shownRevision_ starts with all bits set, a value no ordinary count begins at, so the first
    // update fills the labels.
    if (engine().settings().revision() != shownRevision_) refresh();
}

void SettingsPanel::refresh() {
    shownRevision_ = engine().settings().revision();
    const platform::SettingsValues& values = engine().settings().values();
    // Muting keeps the volume number, so a muted 80 reads "80% MUTED".
    setText(volumeValue, std::to_string(values.volume) + "%" + (values.muted ? " MUTED" : ""));
    setText(musicValue, std::to_string(values.musicVolume) + "%");
    setText(effectsValue, std::to_string(values.effectsVolume) + "%");
    setText(fullscreenValue, onOff(values.fullscreen));
    setText(vsyncValue, onOff(values.vsync));
    setText(pictureValue, values.renderScale == 0 ? std::string("AUTO") : std::to_string(values.renderScale) + "%");
    setText(ghostValue, onOff(values.ghost));
    setText(steeringValue, values.tiltSteering ? "TILT" : "PADS");
}

void SettingsPanel::Open() {
    menu::playSoundOf(&sceneObject());
    hide(Main_Penal);
    show(Settings_Panel);
    // Fills the labels at once instead of leaving them to the next update.
    refresh();
}

void SettingsPanel::Back() {
    menu::playSoundOf(&sceneObject());
    hide(Settings_Panel);
    show(Main_Penal);
}

void SettingsPanel::OpenControls() {
    menu::playSoundOf(&sceneObject());
    hide(Settings_Panel);
    show(Controls_Panel);
}

void SettingsPanel::VolumeDown() {
    // A reference, so the assignment below writes into the settings themselves. The floor matters
    // for values off the step grid: 5 - 10 gives 0, not -5.
    int& volume = engine().settings().edit().volume;
    volume = std::max(0, volume - kVolumeStep);
}

void SettingsPanel::VolumeUp() {
    int& volume = engine().settings().edit().volume;
    // Capped at full volume: 95 + 10 gives 100. The mute flag stays as it was.
    volume = std::min(100, volume + kVolumeStep);
}

void SettingsPanel::MusicDown() {
    int& volume = engine().settings().edit().musicVolume;
    volume = std::max(0, volume - kVolumeStep);
}

void SettingsPanel::MusicUp() {
    int& volume = engine().settings().edit().musicVolume;
    volume = std::min(100, volume + kVolumeStep);
}

// The effects volume is heard by the click each change makes.
void SettingsPanel::EffectsDown() {
    int& volume = engine().settings().edit().effectsVolume;
    volume = std::max(0, volume - kVolumeStep);
    menu::playSoundOf(&sceneObject());
}

void SettingsPanel::EffectsUp() {
    int& volume = engine().settings().edit().effectsVolume;
    volume = std::min(100, volume + kVolumeStep);
    menu::playSoundOf(&sceneObject());
}

void SettingsPanel::ToggleFullscreen() {
    bool& on = engine().settings().edit().fullscreen;
    on = !on;
}

void SettingsPanel::ToggleVsync() {
    bool& on = engine().settings().edit().vsync;
    on = !on;
}

void SettingsPanel::NextPicture() {
    int& scale = engine().settings().edit().renderScale;
    // The search is for an exact match. 50 moves on to 75, while 100, the last step, wraps to 0; a
    // value not in the list, such as 60, also goes to 0.
    const auto* at = std::find(kPictureSteps.begin(), kPictureSteps.end(), scale);
    scale = (at == kPictureSteps.end() || at + 1 == kPictureSteps.end()) ? kPictureSteps.front() : *(at + 1);
}

void SettingsPanel::ToggleGhost() {
    bool& on = engine().settings().edit().ghost;
    on = !on;
    menu::playSoundOf(&sceneObject());
}

void SettingsPanel::ToggleSteering() {
    bool& tilt = engine().settings().edit().tiltSteering;
    tilt = !tilt;
    menu::playSoundOf(&sceneObject());
}

}  // namespace game
