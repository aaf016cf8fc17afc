#pragma once
// The ALSA library prints its own complaints straight to stderr ("ALSA lib pcm.c:...: Unknown
// PCM default") every time SDL tries a sound device that is not there, and the game tries again
// now and then. The player already hears of a missing device once, in the game's own words; the
// library's lines go to the game's log instead of the terminal.
#include <functional>
#include <string_view>

namespace frontend {

// Hands the ALSA library's messages to `sink` from now on, if the library is on the machine (SDL
// loads the same copy when it opens a device). Safe to call more than once; the last sink wins.
void routeAlsaMessages(std::function<void(std::string_view)> sink);

}  // namespace frontend
