/*
 * Reads and writes the player's settings as lines of "name = value" text. loadSettings hands the
 * file's text to parseSettings, which starts from the first-start defaults and passes each setting
 * to applyLine; one bad value rejects the whole text, and the file is then moved aside.
 * saveSettings goes the other way, from formatSettings through a temporary file to a rename.
 * carryChanges merges a run's edits into saved values. A setting has to appear in applyLine,
 * formatSettings and carryChanges alike, or it is lost on one of these paths.
 */
#include "platform/settings/SettingsFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/services/ShownText.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The carriage return is in the set so that files with Windows line ends read the same. Text of
// blanks alone gives an empty view.
std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::optional<bool> parseSwitch(std::string_view value, std::string_view on, std::string_view off) {
    if (value == on) return true;
    if (value == off) return false;
    return std::nullopt;
}

std::optional<int> parseInt(std::string_view value, int low, int high) {
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The number must fill the whole value: "80%" stops early, an empty value has no digits and a
    // number too large for int reports an error, so all three are refused like one outside low to
    // high.
    if (error != std::errc() || end != value.data() + value.size() || number < low || number > high)
        return std::nullopt;
    return number;
}

const char* onOff(bool on) { return on ? "on" : "off"; }

// One "name = value" line into `values`; false when the value does not fit the name.
bool applyLine(std::string_view name, std::string_view value, SettingsValues& values) {
    // Both setters write the field only when the value parsed, so a refused line leaves it as it
    // was.
    auto setSwitch = [&](bool& field, std::string_view on, std::string_view off) {
        const auto parsed = parseSwitch(value, on, off);
        if (parsed) field = *parsed;
        return parsed.has_value();
    };
    auto setPercent = [&](int& field) {
        const auto parsed = parseInt(value, 0, 100);
        if (parsed) field = *parsed;
        return parsed.has_value();
    };
    if (name == "volume") return setPercent(values.volume);
    if (name == "music_volume") return setPercent(values.musicVolume);
    if (name == "effects_volume") return setPercent(values.effectsVolume);
    if (name == "muted") return setSwitch(values.muted, "yes", "no");
    if (name == "fullscreen") return setSwitch(values.fullscreen, "on", "off");
    if (name == "vsync") return setSwitch(values.vsync, "on", "off");
    if (name == "ghost") return setSwitch(values.ghost, "on", "off");
    if (name == "steering") return setSwitch(values.tiltSteering, "tilt", "pads");
    if (name == "how_to_play") return setSwitch(values.howToPlayOffered, "offered", "not-offered");
    if (name == "picture") {
        // Automatic is stored as 0 but spelled "auto"; a literal 0 fails the 50 to 100 check
        // below.
        if (value == "auto") {
            values.renderScale = 0;
            return true;
        }
        const auto parsed = parseInt(value, SettingsValues::kMinRenderScale, SettingsValues::kMaxRenderScale);
        if (parsed) values.renderScale = *parsed;
        return parsed.has_value();
    }
    const auto dot = name.find('.');
    if (dot == std::string_view::npos) return true;  // a name of a newer game
    // "key2.throttle" splits into slot "key2" and action "throttle". An unknown action or slot
    // matches nothing in the loop and is passed over without an error; an empty value unbinds the
    // slot.
    const auto action = actionWithId(name.substr(dot + 1));
    const std::string_view slotId = name.substr(0, dot);
    for (BindingSlot slot : kBindingSlots) {
        if (action && slotId == idOf(slot)) values.bindings.set(*action, slot, std::string(value));
    }
    return true;
}

}  // namespace

fs::path defaultConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // getenv gives null for an unset variable, and a string_view cannot be built from null, so it
    // becomes empty text first.
    return defaultConfigFolder(xdg ? xdg : "", home ? home : "");
}

fs::path defaultConfigFolder(std::string_view xdgConfigHome, std::string_view home) {
    const fs::path xdg(xdgConfigHome);
    // A relative path counts as unset: "cfg" with a home of "/h" gives "/h/.config/jetski".
    if (!xdgConfigHome.empty() && xdg.is_absolute()) return xdg / "jetski";
    if (home.empty()) return {};
    return fs::path(home) / ".config" / "jetski";
}

// The words written here must be ones applyLine accepts, or the next read refuses the whole file.
std::string formatSettings(const SettingsValues& values) {
    std::ostringstream out;
    out << "# jetski settings: name = value\n";
    out << "volume = " << values.volume << "\n";
    out << "music_volume = " << values.musicVolume << "\n";
    out << "effects_volume = " << values.effectsVolume << "\n";
    out << "muted = " << (values.muted ? "yes" : "no") << "\n";
    out << "fullscreen = " << onOff(values.fullscreen) << "\n";
    out << "vsync = " << onOff(values.vsync) << "\n";
    out << "picture = ";
    if (values.renderScale == 0) {
        out << "auto\n";
    } else {
        out << values.renderScale << "\n";
    }
    out << "ghost = " << onOff(values.ghost) << "\n";
    out << "steering = " << (values.tiltSteering ? "tilt" : "pads") << "\n";
    out << "how_to_play = " << (values.howToPlayOffered ? "offered" : "not-offered") << "\n";
    out << "# keys are SDL key names, pad buttons SDL game-controller button names\n";
    for (const ControlActionInfo& info : kControlActions) {
        for (BindingSlot slot : kBindingSlots) {
            // An unbound slot still gets its line, with nothing after the sign; without it the
            // next read would bring the default back.
            out << idOf(slot) << "." << info.id << " = " << values.bindings.at(info.action, slot) << "\n";
        }
    }
    return out.str();
}

// What a player's first start begins with: the file's defaults, and HOW TO PLAY still to offer.
SettingsValues firstStartSettings() {
    SettingsValues values;
    values.howToPlayOffered = false;
    return values;
}

std::optional<SettingsValues> parseSettings(std::string_view text, std::string* why) {
    // Settings the text does not name keep these values; for a name given twice the last line
    // wins.
    SettingsValues values = firstStartSettings();
    int lineNumber = 0;
    auto fail = [&](const std::string& what) {
        if (why) *why = "line " + std::to_string(lineNumber) + ": " + what;
        return std::nullopt;
    };
    while (!text.empty()) {
        ++lineNumber;
        const auto end = text.find('\n');
        const std::string_view line = trim(text.substr(0, end));
        // A last line without a newline gives npos, and npos + 1 wraps to 0: without this case the
        // loop would read the same line forever.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // A '#' counts only at the start of a line: "volume = 80 # low" is refused, since its
        // value is "80 # low".
        if (line.empty() || line.front() == '#') continue;
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) return fail("no '=' in " + quotedText(line));
        // Only the first '=' splits, so "key.brake = =" binds the key named "=".
        const std::string_view name = trim(line.substr(0, equals));
        const std::string_view value = trim(line.substr(equals + 1));
        if (!applyLine(name, value, values)) {
            return fail(quotedText(value) + " is not a value for " + escapedText(name));
        }
    }
    // Checked after the last line, because a file that swaps "Left" and "Right" holds one of them
    // twice between its two lines. Slots the file omits count with their defaults, so
    // "key.throttle = Left" alone clashes with SteerLeft.
    if (const std::string doubled = values.bindings.firstDoubled(); !doubled.empty()) {
        if (why) *why = doubled + " is bound to two actions";
        return std::nullopt;
    }
    return values;
}

SettingsValues loadSettings(const fs::path& file, Log& log) {
    std::error_code error;
    if (file.empty()) return {};  // a run that keeps no settings of the player's: a capture
    if (!fs::exists(file, error)) return firstStartSettings();
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // This reason stands when the stream failed to open; a failed parse replaces it with its own.
    std::string why = "it cannot be opened";
    if (in.good() || in.eof()) {
        if (auto values = parseSettings(text, &why)) return *values;
    }
    fs::path aside = file;
    aside += ".damaged";
    // A rename would replace an existing file, so the loop looks for a free name: ".damaged", then
    // ".damaged-1", ".damaged-2" and so on.
    for (int n = 1; fs::exists(aside, error); ++n) {
        aside = file;
        aside += ".damaged-" + std::to_string(n);
    }
    // From here error tells how the rename went, and the warning picks its wording by it.
    fs::rename(file, aside, error);
    log.warning("Settings file " + file.string() + " cannot be read (" + why + "); " +
                (error ? "could not move it aside (" + error.message() + ")" : "moved it to " + aside.string()) +
                " and using the default settings");
    return {};
}

// Takes from the run only what it changed. With a saved volume of 40 and 100 both before and
// after, 40 stays; a music volume that went from 80 to 50 becomes 50 whatever was saved. Bindings
// compare as one value, so a single changed key carries the whole table over.
SettingsValues carryChanges(SettingsValues saved, const SettingsValues& before, const SettingsValues& after) {
    auto carry = [](auto& into, const auto& was, const auto& now) {
        if (!(was == now)) into = now;
    };
    carry(saved.volume, before.volume, after.volume);
    carry(saved.musicVolume, before.musicVolume, after.musicVolume);
    carry(saved.effectsVolume, before.effectsVolume, after.effectsVolume);
    carry(saved.muted, before.muted, after.muted);
    carry(saved.fullscreen, before.fullscreen, after.fullscreen);
    carry(saved.vsync, before.vsync, after.vsync);
    carry(saved.renderScale, before.renderScale, after.renderScale);
    carry(saved.ghost, before.ghost, after.ghost);
    carry(saved.tiltSteering, before.tiltSteering, after.tiltSteering);
    carry(saved.howToPlayOffered, before.howToPlayOffered, after.howToPlayOffered);
    carry(saved.bindings, before.bindings, after.bindings);
    return saved;
}

// The old file stays whole until the new text is complete: the temporary file is written and
// synced first, then renamed over the old one in one step. A failed write or rename removes the
// temporary file and reports the reason.
bool saveSettings(const fs::path& file, const SettingsValues& values, std::string* error) {
    auto fail = [error, &file](const std::string& what) {
        if (error) *error = "Could not save the settings to " + file.string() + " (" + what + ")";
        return false;
    };
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) return fail(ec.message());
    fs::path temporary = file;
    temporary += ".tmp";
    const std::string text = formatSettings(values);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(std::strerror(errno));
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        // write may be interrupted by a signal or take only part of the text, so the loop goes on
        // from what was taken.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    const bool complete = written == text.size() && ::fsync(fd) == 0;
    // close and remove can change errno, so the reason is kept before them.
    const int savedErrno = errno;
    ::close(fd);
    if (!complete) {
        fs::remove(temporary, ec);
        return fail(std::strerror(savedErrno));
    }
    fs::rename(temporary, file, ec);
    if (ec) {
        // remove reuses ec, so the message is taken out first.
        const std::string reason = ec.message();
        fs::remove(temporary, ec);
        return fail(reason);
    }
    // The rename itself lives in the folder: sync it too, so a power cut keeps the new file.
    const int folder = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new settings are already in place here, so a folder that cannot be opened does not count
    // as a failure.
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

}  // namespace platform
