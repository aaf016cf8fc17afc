#pragma once
// Carries the player's settings out on the desktop: the bindings into the key table, vsync and
// fullscreen onto the window, and every change into the settings file (only the player's own
// changes: what the command line chose for this run stays out of the file).
#include <cstdint>
#include <filesystem>

#include "platform/settings/PlayerSettings.h"

namespace platform {
class Log;
}

namespace frontend {

class BoundInput;
class Window;

class SettingsKeeper {
public:
    // `file` empty: nothing is written. `saved` is what the file holds now.
    SettingsKeeper(platform::PlayerSettings& settings, platform::Log& log, std::filesystem::path file,
                   const platform::SettingsValues& saved)
        : settings_(settings), log_(log), file_(std::move(file)), saved_(saved), applied_(settings.values()) {}

    // The settings as they stand now are this run's starting point: applied, not a change.
    void begin() {
        applied_ = settings_.values();
        first_ = true;
    }
    // Once a frame; does nothing unless the settings changed since the last call.
    void apply(Window& window, BoundInput& input, bool vsyncAllowed);

private:
    platform::PlayerSettings& settings_;
    platform::Log& log_;
    std::filesystem::path file_;
    platform::SettingsValues saved_;
    platform::SettingsValues applied_;
    std::uint64_t revision_ = 0;
    bool first_ = true;
};

}  // namespace frontend
