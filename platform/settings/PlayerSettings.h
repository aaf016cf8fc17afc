#pragma once
// The player's own choices that outlive the process: sound, window, picture, ghost, steering
// and the control bindings. They are configuration, not progress: the front end reads them
// from a small text file at start, applies them, and writes the file again after each change.
// Headless runs keep the defaults, so a replay never depends on the machine it runs on.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/settings/ControlBindings.h"

namespace platform {

struct SettingsValues {
    int volume = 100;         // percent of the game's own volume that reaches the speakers
    int musicVolume = 80;     // percent, under `volume`
    int effectsVolume = 100;  // percent of the clips and the engine hum, under `volume`
    bool muted = false;
    bool fullscreen = false;
    bool vsync = true;
    int renderScale = 0;  // percent of the window's pixels the 3D scene is drawn at; 0: automatic
    bool ghost = true;    // show the best run's ghost in races
    bool tiltSteering = false;
    // The HOW TO PLAY page was offered once. True here, so an engine that reads no settings
    // file (tests, headless runs, captures) never offers it; a file without the line, or no
    // file at all (a first start), reads as false.
    bool howToPlayOffered = true;
    ControlBindings bindings = ControlBindings::defaults();

    static constexpr int kMinRenderScale = 50;
    static constexpr int kMaxRenderScale = 100;

    // What the speakers get for a game volume of 1.
    float playerGain() const { return muted ? 0.0f : static_cast<float>(volume) / 100.0f; }
    float musicGain() const { return static_cast<float>(musicVolume) / 100.0f; }
    float effectsGain() const { return static_cast<float>(effectsVolume) / 100.0f; }
    bool operator==(const SettingsValues&) const = default;
};

// A Controls panel waiting for the next key or button press of the player.
struct RebindRequest {
    ControlAction action = ControlAction::Throttle;
    BindingSlot slot = BindingSlot::Key;
};

class PlayerSettings {
public:
    const SettingsValues& values() const { return values_; }
    // Changes go through here so that the front end sees them (revision) and saves them.
    SettingsValues& edit() {
        ++revision_;
        return values_;
    }
    void replace(const SettingsValues& values) {
        values_ = values;
        ++revision_;
    }
    std::uint64_t revision() const { return revision_; }

    // The Controls panel asks for a key or button; the front end answers with the next press.
    void listen(RebindRequest request) {
        listening_ = request;
        ++revision_;
    }
    const std::optional<RebindRequest>& listening() const { return listening_; }
    // Binds what was pressed (or, with an empty name, gives up) and says so on the panel.
    void answer(const std::string& name) {
        if (!listening_) return;
        const RebindRequest request = *listening_;
        listening_.reset();
        if (name.empty()) {
            message_ = "Kept " + std::string(infoOf(request.action).label);
        } else {
            message_ = values_.bindings.bind(request.action, request.slot, name).message;
        }
        ++revision_;
    }
    void cancelListening() { answer({}); }
    const std::string& message() const { return message_; }
    void setMessage(std::string message) {
        message_ = std::move(message);
        ++revision_;
    }

private:
    SettingsValues values_;
    std::uint64_t revision_ = 0;
    std::optional<RebindRequest> listening_;
    std::string message_;
};

}  // namespace platform
