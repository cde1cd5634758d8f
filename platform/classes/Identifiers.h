#pragma once
// Identifier rules shared by component names, property names and the form text: letters
// (ASCII and the letters of other scripts, since the application names its components in
// Chinese), digits and "_", not starting with a digit. Names compare without regard to ASCII
// case, as the framework's name lookups do.

#include "platform/system/Types.h"

bool IsIdentStartChar(Char c);
bool IsIdentChar(Char c);
// A non-empty identifier. Surrogate pairs (characters past U+FFFF) count as letters.
bool IsValidIdent(std::u16string_view name);

bool SameIdent(std::u16string_view a, std::u16string_view b);
Char UpCaseIdentChar(Char c);
