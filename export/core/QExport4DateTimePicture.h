#pragma once
// A date-time picture in the codes the exporter formats values with (yyyy mm dd hh nn ss zzz,
// am/pm, ddddd, t, c, "/", ":" and quoted text) read into its parts, so that the spreadsheet
// writers can give a cell the same look in their own number-format language.

#include <vector>

#include "platform/system/FormatSettings.h"

namespace QExport4 {

enum TDateTimePartKind {
  dpkText,       // literal text, separators included
  dpkYear,       // Long: four digits, else two
  dpkMonth,      // Long: two digits
  dpkMonthName,  // Long: the full name, else the short one
  dpkDay,        // Long: two digits
  dpkDayName,    // Long: the full name, else the short one
  dpkHour,       // Long: two digits; on the 12-hour clock when the picture has an AM/PM marker
  dpkMinute,     // Long: two digits
  dpkSecond,     // Long: two digits
  dpkMillisecond,  // Long: three digits, else as few as the value needs
  dpkAmPm,       // the marker
};

struct TDateTimePart {
  TDateTimePartKind Kind;
  bool Long = false;
  String Text;  // the text, the marker, or the code's letters as written ("yyyy", "M", "nn")
};

// The parts of Picture as the exporter reads it: "/" and ":" are the settings' separators,
// "c", "ddddd", "dddddd", "t" and "tt" the settings' patterns (the time of "c" always shown),
// an empty picture is "c"; any other character is text.
std::vector<TDateTimePart> DateTimePictureParts(const String& Picture, const TFormatSettings& Settings);

// Whether Picture is one of dates and times rather than of numbers: it has a date or time code
// and no digit placeholder ("0", "#") outside quotes.
bool IsDateTimePicture(const String& Picture);

}  // namespace QExport4
