#pragma once
// The player's settings on disk: a small text file of "name = value" lines in the desktop's
// config folder ($XDG_CONFIG_HOME/jetski/, else ~/.config/jetski/). It is replaced whole and
// atomically (a temporary file, then a rename), so a crash leaves the old file or the new one.
// A file that cannot be read is set aside, never deleted, and the defaults are used.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/Log.h"
#include "platform/settings/PlayerSettings.h"

namespace platform {

// The jetski folder of the config home: where settings.txt and gamecontrollerdb.txt live.
// Empty when neither XDG_CONFIG_HOME (absolute) nor HOME is set.
std::filesystem::path defaultConfigFolder();
std::filesystem::path defaultConfigFolder(std::string_view xdgConfigHome, std::string_view home);
inline constexpr const char* kSettingsFileName = "settings.txt";

// The settings of a player without a settings file: the defaults, with HOW TO PLAY not yet
// offered (a file without the line reads the same way).
SettingsValues firstStartSettings();
std::string formatSettings(const SettingsValues& values);
// Null for text that is not a settings file, with "line N: what is wrong" in *why. Names it
// does not know are skipped (a newer game's settings); names it leaves out keep their defaults.
std::optional<SettingsValues> parseSettings(std::string_view text, std::string* why);

// The file's settings; a first start's when it does not exist, the defaults for an empty
// path. A damaged file is renamed to "<name>.damaged" (or "<name>.damaged-1", ...) with one log
// line, and the defaults are used.
SettingsValues loadSettings(const std::filesystem::path& file, Log& log);
// The file's values with the player's changes of this run (from `before` to `after`) carried
// over, and nothing else: what the command line chose for one run stays out of the file.
SettingsValues carryChanges(SettingsValues saved, const SettingsValues& before, const SettingsValues& after);

// Writes the settings, creating the folder; false with the reason in *error.
bool saveSettings(const std::filesystem::path& file, const SettingsValues& values, std::string* error);

}  // namespace platform
