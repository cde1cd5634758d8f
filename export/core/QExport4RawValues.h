#pragma once
// A cell's raw value in the forms machine-readable formats need: a number in invariant notation,
// a date-time as an ISO 8601 text, the bytes of a binary value. The cell's display text follows
// the user's formats and may not read back; these do.

#include "export/core/QExport4Formats.h"
#include "export/core/QExport4Row.h"
#include "platform/system/Types.h"

namespace QExport4 {

// The value with "." as decimal separator and no thousands separators: from the raw value when
// it is a number, else the display text with the formats' separators taken out; "" when
// neither is a number.
String InvariantNumberText(const TQExportCol* Cell, const TQExportFormats& Formats);
// yyyy-mm-ddThh:nn:ss from the raw value when it is a date-time or a number; else the display
// text read with the process-wide settings; "" when neither is a date-time.
String ISODateTimeText(const TQExportCol* Cell);
// The bytes of a binary value (a byte array) as they are; any other value's text in the user's
// ANSI code page.
AnsiString CellBytes(const TQExportCol* Cell);
// Null, empty or unassigned: the cell has no value.
bool CellIsNull(const TQExportCol* Cell);
// The raw value is NaN or an infinity: no number a reader may take it for.
bool CellIsNonFinite(const TQExportCol* Cell);

// A number's text as it is, unless it reads as no double at all (the 15 significant digits of a
// value next to the largest double round past it): then the shortest text that reads back as
// Value, when Value is a number.
String NumberTextInDoubleRange(const String& Text, const Variant& Value);
// A double in the general format with "." that reads back as a double (NaN and the infinities
// as "NAN", "INF", "-INF").
String InvariantFloatText(double Value);

}  // namespace QExport4
