#pragma once
// Outside text (a file's line, a command-line value, a path) made fit for one line of a message:
// control characters and bytes that are no UTF-8 shown as escapes, and anything very long cut in
// the middle, so a message never breaks a terminal or runs to a hundred thousand characters.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Longer texts keep their first and last characters around a note of how many there were.
inline constexpr std::size_t kLongestShownText = 300;

// `text` with \n, \r, \t, \\, \" and \xNN escapes for control characters and invalid UTF-8,
// valid UTF-8 as it is; past kLongestShownText characters shortened in the middle.
std::string escapedText(std::string_view text);
// The same between double quotes.
std::string quotedText(std::string_view text);
// A path for a message: escaped and shortened like text, without quotes.
std::string shownPath(const std::filesystem::path& path);

}  // namespace platform
