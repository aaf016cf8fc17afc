/*
 * Keeps diagnostic lines in memory and, once a file has been opened, copies new ones to disk under
 * a size limit. Both public write calls meet in keep, which prints to stderr if asked, passes the
 * line to writeToFile and then stores it. A null out_ means that no file is in use, and fileBytes_
 * tracks the size so that a write need not ask the disk.
 */
#include "platform/services/Log.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

Log::~Log() {
    if (out_ != nullptr) std::fclose(out_);
}

void Log::line(std::string_view text) { keep(text, echo_); }

void Log::warning(std::string_view text) { keep(text, true); }

void Log::keep(std::string_view text, bool toStderr) {
    // A string_view need not end in a zero byte, so its length goes along as the precision.
    if (toStderr) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    writeToFile(text);
    // Room is made before the append: a full list of 20000 loses its oldest 10000 at once, and
    // contains and count no longer see those.
    if (lines_.size() >= kMaxKeptLines) {
        lines_.erase(lines_.begin(), lines_.begin() + kMaxKeptLines / 2);
    }
    lines_.emplace_back(text);
}

bool Log::openFile(const fs::path& file, std::string* error) {
    if (out_ != nullptr) std::fclose(out_);
    out_ = nullptr;
    file_ = file;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    const std::uintmax_t size = fs::file_size(file, ec);
    // A file that does not exist yet makes file_size fail and counts as 0 bytes.
    fileBytes_ = ec ? 0 : size;
    // A file left full by the last run starts this one afresh, its lines kept one step back.
    if (fileBytes_ >= kMaxFileBytes && !rotate()) {
        if (error) *error = "cannot rotate the log file " + file.string();
        return false;
    }
    out_ = std::fopen(file.c_str(), "a");
    if (out_ == nullptr) {
        if (error) *error = "cannot write the log file " + file.string();
        return false;
    }
    return true;
}

bool Log::rotate() {
    if (out_ != nullptr) std::fclose(out_);
    out_ = nullptr;
    std::error_code ec;
    fs::path older = file_;
    older += ".1";
    fs::rename(file_, older, ec);
    fileBytes_ = 0;
    return !ec;
}

void Log::writeToFile(std::string_view text) {
    if (out_ == nullptr) return;
    // The 1 is the newline. At 1048570 bytes a text of 5 still fits exactly and one of 6 rotates
    // first; an empty file takes even an oversized line.
    if (fileBytes_ + text.size() + 1 > kMaxFileBytes && fileBytes_ > 0) {
        if (rotate()) out_ = std::fopen(file_.c_str(), "a");
        // After a failed rename out_ stays null, and later lines go without the file.
        if (out_ == nullptr) return;
    }
    std::fwrite(text.data(), 1, text.size(), out_);
    std::fputc('\n', out_);
    std::fflush(out_);  // a crash or a kill keeps every line written before it
    fileBytes_ += text.size() + 1;
}

bool Log::contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& l) { return l == text; });
}

std::size_t Log::count(std::string_view text) const {
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) { return l == text; }));
}

fs::path defaultLogFile() {
    const char* xdg = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    return defaultLogFile(xdg ? xdg : "", home ? home : "");
}

fs::path defaultLogFile(std::string_view xdgStateHome, std::string_view home) {
    const fs::path xdg(xdgStateHome);
    if (!xdgStateHome.empty() && xdg.is_absolute()) return xdg / "jetski" / "jetski.log";
    if (home.empty()) return {};
    return fs::path(home) / ".local" / "state" / "jetski" / "jetski.log";
}

}  // namespace platform
