#include "platform/services/Log.h"

#include <algorithm>
#include <cstdio>

namespace platform {

void Log::line(std::string_view text) {
    if (echo_) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    }
    if (lines_.size() >= kMaxKeptLines) {
        lines_.erase(lines_.begin(), lines_.begin() + kMaxKeptLines / 2);
    }
    lines_.emplace_back(text);
}

bool Log::contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& l) { return l == text; });
}

std::size_t Log::count(std::string_view text) const {
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) { return l == text; }));
}

}  // namespace platform
