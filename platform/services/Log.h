#pragma once
// The game's diagnostic log: plain lines, no level, no prefix. Headless runs keep the lines
// so tests can read them; the executable also echoes them to stderr.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Log {
public:
    void line(std::string_view text);
    void setEcho(bool echo) { echo_ = echo; }

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    std::size_t count(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    // A run left frozen for hours must not grow without bound: old lines are dropped.
    static constexpr std::size_t kMaxKeptLines = 20000;
    std::vector<std::string> lines_;
    bool echo_ = false;
};

}  // namespace platform
