// Every test process, and every copy of the game a test starts, keeps its log in the build
// tree: the log file goes to $XDG_STATE_HOME, which a test run must never take from the
// player. (The test properties hold one variable each; see tests/CMakeLists.txt.)
#include <cstdlib>

namespace {

const bool kStateHomeSet = [] { return setenv("XDG_STATE_HOME", JETSKI_TEST_STATE_HOME, 1) == 0; }();

}  // namespace
