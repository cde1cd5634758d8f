/*
 * Ends a tool with status 2 on a bad command line, and checks number options through the same
 * exit.
 */
#include "tools/common/CommandLine.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

void FailCommand(const char* program, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", program, message.c_str());
  std::exit(2);
}

long ParseNumberOption(const char* program, const char* text, const char* what, long low, long high) {
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(text, &end, 10);
  // `end == text` catches missing digits, `*end` leftovers as in "12x", and errno, cleared above,
  // overflow.
  if (errno || end == text || *end || v < low || v > high)
    FailCommand(program, std::string("invalid ") + what + " '" + text + "' (" + std::to_string(low) + " to " +
                             std::to_string(high) + ")");
  return v;
}
