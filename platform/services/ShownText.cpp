/*
 * Turns a byte string into text for a message. escapedText escapes short text whole; of longer
 * text it escapes a head and a tail and puts the byte count between them, with boundaryNear moving
 * both cuts off the middle of a character. appendEscaped walks the bytes and asks utf8Length which
 * of them form a valid sequence to copy unchanged. The length limit is checked against the input,
 * so escapes can make the result longer than that.
 */
#include "platform/services/ShownText.h"

#include <cstdint>

namespace platform {
namespace {

constexpr const char* kHex = "0123456789abcdef";

// Length of the valid UTF-8 sequence at `at`, or 0 (overlong forms, surrogates and values past
// U+10FFFF count as invalid).
std::size_t utf8Length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    std::size_t length = 0;
    std::uint32_t value = 0;
    // C0 and C1 could only start overlong two-byte forms, and F5 and above values past U+10FFFF,
    // so the lead ranges leave them out.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0u) != 0x80u) return 0;
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC, the
        // euro sign.
        value = (value << 6) | (byte(at + i) & 0x3Fu);
    }
    const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    return overlong || surrogate || value > 0x10FFFF ? 0 : length;
}

void appendEscaped(std::string& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<std::uint8_t>(text[i]);
        if (c >= 0x80) {
            // An invalid sequence falls through with only its first byte escaped, so decoding
            // starts again at the very next byte.
            if (const std::size_t length = utf8Length(text, i); length > 0) {
                out.append(text.substr(i, length));
                i += length;
                continue;
            }
        }
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            default:
                if (c < 0x20 || c >= 0x7F) {
                    out += "\\x";
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
}

// Where to cut near `at` without splitting a UTF-8 sequence.
std::size_t boundaryNear(std::string_view text, std::size_t at) {
    while (at > 0 && at < text.size() && (static_cast<std::uint8_t>(text[at]) & 0xC0u) == 0x80u) --at;
    return at;
}

}  // namespace

std::string escapedText(std::string_view text) {
    std::string out;
    if (text.size() <= kLongestShownText) {
        appendEscaped(out, text);
        return out;
    }
    // A text of 1000 bytes keeps bytes 0 to 149 and 900 to 999; a character lying across a cut
    // leaves the head shorter or makes the tail longer.
    const std::size_t head = boundaryNear(text, kLongestShownText / 2);
    const std::size_t tail = boundaryNear(text, text.size() - kLongestShownText / 3);
    appendEscaped(out, text.substr(0, head));
    out += "[... " + std::to_string(text.size()) + " bytes in all ...]";
    appendEscaped(out, text.substr(tail));
    return out;
}

std::string quotedText(std::string_view text) { return "\"" + escapedText(text) + "\""; }

std::string shownPath(const std::filesystem::path& path) { return escapedText(path.native()); }

}  // namespace platform
