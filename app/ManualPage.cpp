/*
 * Assembles the page as a single string, top to bottom, by appending to it. Descriptions, long
 * option names and value names from the option table pass through roffEscape, while the sections
 * written here are already roff and are appended as they are; escaping those would print their
 * markup instead of obeying it. Each section ends in a newline, because a request such as .SH or
 * .TP counts only at the start of a line.
 */
#include "app/ManualPage.h"

namespace app {
namespace {

// "INT:INT in [0 - 100]" shows as INT: the range is in the option's own description.
std::string valueName(const CLI::Option& option) {
    // A type name without a colon survives whole: find then returns npos, and substr up to npos
    // takes the full string, so TEXT stays TEXT.
    const std::string type = option.get_type_name();
    return type.substr(0, type.find(':'));
}

// Appends one .TP entry: a tag line with the names in bold and the value's name in italics, then
// the description as the indented body. An option with short name h and long name help gets the
// tag -h, --help.
void addOption(std::string& page, const CLI::Option& option) {
    std::string names;
    for (const std::string& name : option.get_snames())
        names += (names.empty() ? "" : ", ") + ("\\fB\\-" + name + "\\fR");
    for (const std::string& name : option.get_lnames()) {
        names += (names.empty() ? "" : ", ") + ("\\fB" + roffEscape("--" + name) + "\\fR");
    }
    page += ".TP\n" + names;
    // A flag takes no value, so its maximum type size is 0 and no placeholder follows its names.
    if (option.get_type_size_max() > 0) page += " \\fI" + roffEscape(valueName(option)) + "\\fR";
    page += "\n" + roffEscape(option.get_description()) + "\n";
}

constexpr const char* kFiles = R"(.SH FILES
.TP
.I $XDG_DATA_HOME/jetski/progress.db
The save: coins, purchases, open levels and best times, one SQLite file
(\fI~/.local/share/jetski/progress.db\fR when \fBXDG_DATA_HOME\fR is unset; \fB\-\-save\fR names another).
A damaged save is moved aside beside it, never deleted, and the game starts afresh.
.TP
.I $XDG_DATA_HOME/jetski/progress.db.lock
Held while a game has the save open, so that a second copy of the game refuses it
instead of writing over the first one's progress.
.TP
.I $XDG_CONFIG_HOME/jetski/settings.txt
The player's settings and control bindings (\fI~/.config/jetski/\fR when \fBXDG_CONFIG_HOME\fR is unset),
changed in the game's Settings and Controls panels.
.TP
.I $XDG_CACHE_HOME/jetski/programs/
The graphics driver's compiled shader programs, kept so the next start shows its first frame sooner
(\fI~/.cache/jetski/\fR when \fBXDG_CACHE_HOME\fR is unset). Safe to delete.
.TP
.I $XDG_STATE_HOME/jetski/jetski.log
The game's diagnostic log (\fI~/.local/state/jetski/\fR when \fBXDG_STATE_HOME\fR is unset). At 1 MB it
becomes \fIjetski.log.1\fR and a new one starts. \fB\-\-verbose\fR writes its lines to stderr as well.
.TP
.I /usr/share/games/jetski/
The game's data: the course files in \fIcourses/\fR and the window's icon. The game looks for it beside
its own binary (\fI../share/games/jetski\fR, then \fI../share/jetski\fR), so an installed copy can be moved
to another prefix.
)";

constexpr const char* kEnvironment = R"(.SH ENVIRONMENT
.TP
.B JETSKI_DATA_DIR
The data folder to use instead of the one beside the binary; when set, no other folder is tried.
.TP
.BR XDG_DATA_HOME ", " XDG_CONFIG_HOME ", " XDG_CACHE_HOME ", " XDG_STATE_HOME ", " HOME
Where the save, the settings, the cache and the log live (see \fBFILES\fR).
)";

constexpr const char* kExitStatus = R"(.SH EXIT STATUS
.TP
.B 0
The game was closed, a headless race was completed, \fB\-\-check\-courses\fR found every course sound,
or \fB\-\-help\fR or \fB\-\-version\fR was asked for.
.TP
.B 1
A headless race failed or did not finish, a course did not pass \fB\-\-check\-courses\fR, the save could
not be opened or is in use, the window could not be opened, or the game's data folder is missing (the
message names where the game looked).
.TP
.B 2
A usage error: an unknown option, a bad value, or a recording that cannot be read or written, named in
one message on standard error.
)";

}  // namespace

// Works one character at a time on the input, never on its own output, so the backslashes it adds
// are not escaped again. Line breaks pass through unchanged. Escape a text only once: a second
// pass would turn \- into \e\-.
std::string roffEscape(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            // A line starts when out is still empty or ends in a newline; \& prints nothing but
            // keeps the mark from coming first, so .5 becomes \&.5 while 1.5 is left alone.
            if ((c == '.' || c == '\'') && (out.empty() || out.back() == '\n')) out += "\\&";
            out += c;
        }
    }
    return out;
}

std::string manualPage(const CLI::App& options, std::string_view date, std::string_view version) {
    std::string page = ".TH JETSKI 6 \"" + std::string(date) + "\" \"jetski " + std::string(version) + "\" \"Games\"\n";
    page += ".nh\n";  // paths and option names are not split across lines
    page += ".SH NAME\njetski \\- a jet\\-ski racing game\n";
    page += ".SH SYNOPSIS\n.B jetski\n[\\fIOPTION\\fR]...\n";
    page += ".SH DESCRIPTION\n" + roffEscape(options.get_description()) + "\n";
    page += R"(.PP
In the menu's showroom the player buys, recolours and chooses a jet ski, then picks an environment
(forest, cave or sea) and one of its levels. Each level is a race against the clock: pass every
checkpoint gate in order, pick up coins and keep clear of obstacles; reaching the finish opens the
next level and pays coins. Without options the game opens its window on the menu.
)";
    page += ".SH OPTIONS\n";
    for (const CLI::Option* option : options.get_options()) {
        if (!option->get_group().empty()) addOption(page, *option);  // an empty group hides an option from --help
    }
    page += kFiles;
    page += kEnvironment;
    page += kExitStatus;
    page +=
        ".SH COPYRIGHT\nThe game is free software under the MIT licence; see "
        "\\fI/usr/share/doc/jetski/copyright\\fR.\n";
    return page;
}

}  // namespace app
