// Linked into every test program, so a test behaves the same under ctest and when run by hand:
// the headless window system unless a test picks another, the sanitizers' options, and the leak
// suppressions for the font and drawing libraries' process-lifetime caches (tests/lsan.supp).

#include <cstdlib>

#include "LeakSuppressions.h"

namespace {
[[maybe_unused]] const bool headlessByDefault = [] { return setenv("FG_WINDOW_SYSTEM", "headless", 0) == 0; }();
}

extern "C" {
const char* __lsan_default_suppressions() { return kLeakSuppressions; }
const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
}
