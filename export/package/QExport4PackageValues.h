#pragma once
// Cell values as the package formats store them: numbers with "." whatever the user's settings,
// dates and times in ISO 8601, and the test for a cell that holds no value at all.

#include "export/core/QExport4Row.h"
#include "export/core/QExport4Types.h"

namespace QExport4 {

// Null, or nothing at all (no value and no text).
bool IsNullCell(const TQExportCol* Cell);
// Integers in decimal, other numbers in the general format with "."; false when V is no number.
bool TryInvariantNumberText(TQExportColType Type, const Variant& V, String& Text);
// yyyy-mm-dd for dates, yyyy-mm-ddThh:nn:ss for date-times, PThhHnnMssS for times, the seconds
// with ".zzz" when there are milliseconds; false when V is no date.
bool TryIsoDateTimeText(TQExportColType Type, const Variant& V, String& Text);

}  // namespace QExport4
