#pragma once
// The game's diagnostic log: plain lines, no level, no prefix. The engine keeps the lines so
// tests can read them. The executable also writes them to a log file of the player's (rotated,
// so it stays small), and to stderr only when asked to (--verbose). A warning is a line meant
// for the player as well (progress that cannot be saved): it always reaches stderr.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Log {
public:
    // A log file grows to this size, then becomes "<name>.1" (replacing the one before) and a
    // new one starts: the two together stay below twice this.
    static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

    Log() = default;
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void line(std::string_view text);
    void warning(std::string_view text);
    void setEcho(bool echo) { echo_ = echo; }
    // Appends every line from now on to `file` (its folder is made); false with the reason
    // when it cannot be opened, and the log goes on without a file.
    bool openFile(const std::filesystem::path& file, std::string* error = nullptr);
    const std::filesystem::path& file() const { return file_; }

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    std::size_t count(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    void keep(std::string_view text, bool toStderr);
    void writeToFile(std::string_view text);
    bool rotate();

    // A run left frozen for hours must not grow without bound: old lines are dropped.
    static constexpr std::size_t kMaxKeptLines = 20000;
    std::vector<std::string> lines_;
    bool echo_ = false;
    std::filesystem::path file_;
    std::FILE* out_ = nullptr;
    std::uintmax_t fileBytes_ = 0;
};

// $XDG_STATE_HOME/jetski/jetski.log when that is an absolute path, else
// $HOME/.local/state/jetski/jetski.log; empty when neither names a folder.
std::filesystem::path defaultLogFile();
std::filesystem::path defaultLogFile(std::string_view xdgStateHome, std::string_view home);

}  // namespace platform
