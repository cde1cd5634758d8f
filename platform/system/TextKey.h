#pragma once
// A hash key for the linguistic comparison of StringUtils.

#include <string>

#include "platform/system/Types.h"

// A key that two texts share exactly when AnsiSameText says they are the same: names kept in a
// hash table by this key are found in one step instead of a logarithm of ordered comparisons.
std::u32string AnsiTextKey(const String& s);
