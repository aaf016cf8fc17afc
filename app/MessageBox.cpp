/*
 * Wraps a message by hand and shows it in an SDL box, or reports false when built without the
 * frontend.
 */
#include "app/MessageBox.h"

#include <string>

#ifdef JETSKI_HAS_FRONTEND
#include <SDL.h>
#endif

namespace app {

// Takes one word at a time and counts bytes, not visible characters. The width must be at least 1,
// or the splitting loop would never shorten a word.
std::string wrapLines(const std::string& text, std::size_t width) {
    std::string out;
    std::size_t lineLength = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '\n') {
            out += '\n';
            lineLength = 0;
            ++at;
            continue;
        }
        std::size_t end = text.find_first_of(" \n", at);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(at, end - at);
        while (word.size() > width) {
            if (lineLength > 0) out += '\n';
            out += word.substr(0, width);
            word.erase(0, width);
            // A full line forces the rest of the word onto a new one: at width 5, "ab cdefghijk"
            // becomes "ab", "cdefg", "hijk".
            lineLength = width;
        }
        if (lineLength > 0 && lineLength + 1 + word.size() > width) {
            out += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            out += ' ';
            ++lineLength;
        }
        out += word;
        lineLength += word.size();
        // Steps over a space but stays on a line break, which the next pass copies.
        at = end < text.size() && text[end] == ' ' ? end + 1 : end;
    }
    return out;
}

bool showMessageBox(MessageKind kind, const std::string& title, const std::string& text) {
#ifdef JETSKI_HAS_FRONTEND
    const Uint32 flags = kind == MessageKind::kError ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_WARNING;
    return SDL_ShowSimpleMessageBox(flags, title.c_str(), wrapLines(text, 72).c_str(), nullptr) == 0;
#else
    (void)kind;
    (void)title;
    (void)text;
    return false;
#endif
}

}  // namespace app
