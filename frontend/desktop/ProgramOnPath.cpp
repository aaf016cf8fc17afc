/*
 * Tries the folders of the list from left to right and stops at the first one holding a regular
 * file of the given name that this process may execute.
 */
#include "frontend/desktop/ProgramOnPath.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

namespace frontend {

bool programOnPath(std::string_view program, std::string_view searchPath) {
    if (program.empty()) return false;
    std::size_t start = 0;
    // The comparison includes the end, so "/bin:" gets a second pass for the empty entry after its
    // colon.
    while (start <= searchPath.size()) {
        const std::size_t end = std::min(searchPath.find(':', start), searchPath.size());
        const std::string_view folder = searchPath.substr(start, end - start);
        const std::filesystem::path candidate =
            std::filesystem::path(folder.empty() ? std::string_view(".") : folder) / program;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error) && ::access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace frontend
