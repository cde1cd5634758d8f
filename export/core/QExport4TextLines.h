#pragma once
// The lines of a value, for the formats that write a line break as markup of their own.

#include <vector>

#include "platform/system/Types.h"

namespace QExport4 {

// Text split at each CR LF, CR or LF; one line for a text without breaks (also an empty one).
std::vector<String> TextLines(const String& Text);

}  // namespace QExport4
