#pragma once
// A message the player must see before the game goes on or stops: a dialog box when the game
// runs in a window (there is no terminal to read then), nothing without one.
#include <cstddef>
#include <string>

namespace app {

enum class MessageKind { kError, kWarning };

// The desktop's box does not wrap lines itself: breaks lines longer than `width` at spaces, and
// words (long paths) longer than a line anywhere. Existing line breaks stay.
std::string wrapLines(const std::string& text, std::size_t width);

// Blocks until the player closes the box; false when no box could be shown.
bool showMessageBox(MessageKind kind, const std::string& title, const std::string& text);

}  // namespace app
