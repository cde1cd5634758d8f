#pragma once
// The date-time pictures of the user's per-field formats that an OpenDocument date or time
// style shows as the exporter formats them, so that a spreadsheet cell keeps its date value
// and still looks as the user asked.

#include <vector>

#include "export/core/QExport4DateTimePicture.h"

namespace QExport4 {

// True when a date style (Time: a time style, which has no date parts) shows Picture as the
// exporter does; Parts gets the picture's parts. Refused: a marker other than "AM/PM" (or
// "ampm" where the settings say AM and PM), a marker before the hour it belongs to, thousandths
// of a second other than "zzz" right after seconds and a point, and date parts in a time style.
bool TryODFDateStyle(const String& Picture, const TFormatSettings& Settings, bool Time, std::vector<TDateTimePart>& Parts);

}  // namespace QExport4
