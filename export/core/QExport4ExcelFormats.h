#pragma once
// The user's format pictures in the number-format language of Excel workbooks (XLS and XLSX):
// a cell keeps its value and a reader shows it as the exporter's text does.

#include "platform/system/FormatSettings.h"

namespace QExport4 {

// Picture (the exporter's codes: a date-time picture, or a number picture in invariant
// separators) as an Excel number format. Dates and times: "nn" minutes, "zzz" thousandths of a
// second, "ampm" the AM/PM marker, "t", "c" and "ddddd" the settings' patterns, "/" and ":" the
// settings' separators; in either kind quoted text, and every character Excel would read as a
// code ("%" included), becomes literal text. Excel's own bracketed sections and backslash escapes
// pass as they are; "General" and an empty picture stay.
String ExcelNumberFormat(const String& Picture, const TFormatSettings& Settings);

}  // namespace QExport4
