#pragma once
// The Settings panel of the main menu: sound, music and effects volumes, fullscreen, vertical sync, picture quality,
// the ghost and the steering mode a race starts in. Every change goes to the player's settings,
// which the front end applies and saves; the labels follow whatever changed them (F11 too).
// It sits on an object of its own that is always active, so it also sets the main menu's sound
// marker from the saved mute when the menu starts.
#include <cstdint>

#include "platform/engine/Component.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

namespace game {

class SettingsPanel : public platform::Component {
public:
    platform::SceneObject* Settings_Panel = nullptr;
    platform::SceneObject* Main_Penal = nullptr;      // where Back returns to
    platform::SceneObject* Controls_Panel = nullptr;  // opened by the Controls button
    platform::SceneObject* SoundOn = nullptr;         // the main menu's sound markers
    platform::SceneObject* SoundOff = nullptr;
    platform::Text* volumeValue = nullptr;
    platform::Text* musicValue = nullptr;
    platform::Text* effectsValue = nullptr;
    platform::Text* fullscreenValue = nullptr;
    platform::Text* vsyncValue = nullptr;
    platform::Text* pictureValue = nullptr;
    platform::Text* ghostValue = nullptr;
    platform::Text* steeringValue = nullptr;

    static constexpr int kVolumeStep = 10;

    void start() override;
    void update() override;

    void Open();
    void Back();
    void OpenControls();
    void VolumeDown();
    void VolumeUp();
    void MusicDown();
    void MusicUp();
    void EffectsDown();
    void EffectsUp();
    void ToggleFullscreen();
    void ToggleVsync();
    void NextPicture();
    void ToggleGhost();
    void ToggleSteering();

private:
    void refresh();
    std::uint64_t shownRevision_ = ~std::uint64_t{0};
};

}  // namespace game
