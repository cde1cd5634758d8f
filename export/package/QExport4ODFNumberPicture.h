#pragma once
// The number pictures of the user's per-field formats that an OpenDocument number style shows
// exactly as the exporter formats them, so a spreadsheet cell can keep its value and still look
// as the user asked.

#include "platform/system/Types.h"

namespace QExport4 {

struct TODFNumberPicture {
  Integer MinIntegerDigits = 1;
  Integer DecimalPlaces = 0;
  bool Grouping = false;
};

// True for a picture of "#" and "," then at least one "0" (with "," anywhere among them), and an
// optional "." followed by "0"s only, such as "000", "0.000" or "#,##0.00"; Style gets its digits.
// Pictures with optional decimals, literal text, sections or exponents are refused.
bool TryODFNumberPicture(const String& Picture, TODFNumberPicture& Style);

}  // namespace QExport4
