#pragma once
// The jetski(6) manual page in roff. Its OPTIONS come from the option table --help prints
// (describeCommandLine), the rest (files, environment, exit statuses) is written here.
#include <CLI/CLI.hpp>
#include <string>
#include <string_view>

namespace app {

// `date` (YYYY-MM-DD) and `version` head the page; both come from the build, not the clock,
// so the same sources make the same page.
std::string manualPage(const CLI::App& options, std::string_view date, std::string_view version);

// Text made safe for roff: backslashes, hyphens (so "--save" stays typable when copied from the
// page) and a leading period or quote that would read as a request.
std::string roffEscape(std::string_view text);

}  // namespace app
