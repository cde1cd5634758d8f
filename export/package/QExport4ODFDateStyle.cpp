#include "export/package/QExport4ODFDateStyle.h"

namespace QExport4 {

bool TryODFDateStyle(const String& Picture, const TFormatSettings& Settings, bool Time, std::vector<TDateTimePart>& Parts) {
  std::vector<TDateTimePart> parts = DateTimePictureParts(Picture, Settings);
  bool hourSeen = false;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const TDateTimePart& p = parts[i];
    switch (p.Kind) {
      case dpkYear:
      case dpkMonth:
      case dpkMonthName:
      case dpkDay:
      case dpkDayName:
        if (Time) return false;
        break;
      case dpkHour: hourSeen = true; break;
      case dpkAmPm:
        // A style's marker shows "AM" and "PM" and puts every hour of the style on the 12-hour clock.
        if (!hourSeen) return false;
        if (p.Text != u"AM/PM" && !(p.Text == u"ampm" && Settings.TimeAMString == u"AM" && Settings.TimePMString == u"PM"))
          return false;
        break;
      case dpkMillisecond:
        // Shown as the seconds' decimals, after the point of the seconds.
        if (!p.Long || i < 2 || parts[i - 1].Kind != dpkText || parts[i - 1].Text != u"." || parts[i - 2].Kind != dpkSecond)
          return false;
        break;
      default: break;
    }
  }
  Parts = std::move(parts);
  return true;
}

}  // namespace QExport4
