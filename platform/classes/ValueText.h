#pragma once
// Numbers in the text of property values and form files: "." as decimal separator whatever the
// user's locale, the shortest text that reads back to the same value ("0.1", "1E-5", "1E20").

#include <string_view>

#include "platform/system/Types.h"

// A single-precision value is shortened as a float, so 0.1f reads "0.1".
String FloatToValueText(long double value, bool singlePrecision = false);
// Decimal or exponent notation with "."; no blanks, nothing after the number.
bool ValueTextToFloat(std::u16string_view text, long double& value);
