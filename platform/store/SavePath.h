#pragma once
// Where the save file lives when the command line names none: the user's data folder.
#include <filesystem>
#include <string_view>

namespace platform {

// $XDG_DATA_HOME/jetski/progress.db when that is an absolute path, else
// $HOME/.local/share/jetski/progress.db (HOME falling back to the account's home folder).
std::filesystem::path defaultSavePath();

// The same rule on given values; an empty value stands for an unset variable. Empty when
// neither gives a folder.
std::filesystem::path defaultSavePath(std::string_view xdgDataHome, std::string_view home);

}  // namespace platform
