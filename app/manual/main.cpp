// jetski-manual DATE VERSION: prints the jetski(6) manual page, its options read from the same
// table --help prints. The build runs it to make the installed page.
#include <cstdio>

#include "app/CommandLine.h"
#include "app/ManualPage.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: jetski-manual DATE VERSION\n");
        return 2;
    }
    app::describeCommandLine(
        [&](const CLI::App& options) { std::fputs(app::manualPage(options, argv[1], argv[2]).c_str(), stdout); });
    return std::fflush(stdout) == 0 ? 0 : 1;
}
