// Linked into every test program, so a test behaves the same under ctest and when run by hand:
// the headless window system unless a test picks another. (The sanitizers' options come with
// SanitizerDefaults.cpp, which the tools link too.)

#include <cstdlib>

namespace {
[[maybe_unused]] const bool headlessByDefault = [] { return setenv("FG_WINDOW_SYSTEM", "headless", 0) == 0; }();
}
