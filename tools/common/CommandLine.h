#pragma once
// Error exits and number options shared by the tools' command lines.

#include <string>

// Prints "PROGRAM: message" on standard error and exits with status 2.
[[noreturn]] void FailCommand(const char* program, const std::string& message);

// A whole decimal number in [low, high]; anything else fails naming the option and the range.
long ParseNumberOption(const char* program, const char* text, const char* what, long low, long high);
