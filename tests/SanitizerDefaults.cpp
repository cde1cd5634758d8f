// Linked into every test program and every tool, so a sanitized build behaves the same however it
// is started: the sanitizers' options, and the leak suppressions for the font and drawing
// libraries' process-lifetime caches (tests/lsan.supp).

#include "LeakSuppressions.h"

extern "C" {
const char* __lsan_default_suppressions() { return kLeakSuppressions; }
const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
}
