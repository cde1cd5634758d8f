#include "export/core/QExport4ExcelFormats.h"

#include "export/core/QExport4DateTimePicture.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

// Characters a number format shows as themselves; any other literal is quoted.
bool ShownAsIs(Char c) { return String(u" $-+/():!^&'~{}<>=,.").find(c) != String::npos; }

void AddText(String& Out, const String& Text) {
  bool quoted = false;
  for (Char c : Text) {
    const bool plain = ShownAsIs(c);
    if (quoted && (plain || c == u'"')) Out += u'"', quoted = false;
    if (c == u'"') Out += u"\\\"";
    else if (plain) Out += c;
    else {
      if (!quoted) Out += u'"', quoted = true;
      Out += c;
    }
  }
  if (quoted) Out += u'"';
}

// The code's letters as written, "n" as Excel's "m" for minutes; Longest: the longest run Excel
// gives the same meaning.
String Code(const TDateTimePart& Part, std::size_t Longest, const char16_t* LongestCode) {
  if (Part.Text.size() > Longest) return LongestCode;
  String code = Part.Text;
  for (Char& c : code)
    if (c == u'n' || c == u'N') c = static_cast<Char>(c - u'n' + u'm');
  return code;
}

String DateTimeFormat(const String& Picture, const TFormatSettings& Settings) {
  const std::vector<TDateTimePart> parts = DateTimePictureParts(Picture, Settings);
  String out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const TDateTimePart& p = parts[i];
    switch (p.Kind) {
      case dpkText: {
        String text = p.Text;
        // Excel writes a fraction of a second after a point of its own.
        const bool fractionNext = i + 1 < parts.size() && parts[i + 1].Kind == dpkMillisecond;
        if (fractionNext && (text.back() == u'.' || text.back() == Settings.DecimalSeparator)) text.pop_back();
        AddText(out, text);
        break;
      }
      // Excel reads these codes as the exporter does, in either case; longer runs than it knows
      // are given its longest code of that meaning.
      case dpkYear: out += Code(p, 4, u"yyyy"); break;
      case dpkMonth:
      case dpkMonthName: out += Code(p, 4, u"mmmm"); break;
      case dpkDay:
      case dpkDayName: out += Code(p, 4, u"dddd"); break;
      case dpkHour: out += Code(p, 2, u"hh"); break;
      case dpkMinute: out += Code(p, 2, u"mm"); break;
      case dpkSecond: out += Code(p, 2, u"ss"); break;
      case dpkMillisecond: out += u".000"; break;
      case dpkAmPm: out += SameText(p.Text, u"ampm") ? String(u"AM/PM") : p.Text; break;
    }
  }
  return out;
}

String NumberFormat(const String& Picture) {
  String out, text;
  const auto flush = [&] { AddText(out, text), text.clear(); };
  for (std::size_t i = 0; i < Picture.size(); ++i) {
    const Char c = Picture[i];
    if (c == u'\'' || c == u'"') {
      std::size_t close = Picture.find(c, i + 1);
      if (close == String::npos) close = Picture.size();
      text += Picture.substr(i + 1, close - i - 1);
      i = close;
    } else if (c == u'[' || c == u'\\') {
      const std::size_t end = c == u'[' ? Picture.find(u']', i) : i + 1;
      if (end == String::npos || end >= Picture.size()) {
        text += c;
        continue;
      }
      flush();
      out += Picture.substr(i, end - i + 1);
      i = end;
    } else if ((c == u'E' || c == u'e') && i + 1 < Picture.size() && (Picture[i + 1] == u'+' || Picture[i + 1] == u'-')) {
      flush();
      out += Picture.substr(i, 2);
      ++i;
    } else if (String(u"0#.,;").find(c) != String::npos) {
      flush();
      out += c;
    } else {
      text += c;
    }
  }
  flush();
  return out;
}

}  // namespace

String ExcelNumberFormat(const String& Picture, const TFormatSettings& Settings) {
  if (Picture.empty() || SameText(Picture, u"General")) return Picture;
  return IsDateTimePicture(Picture) ? DateTimeFormat(Picture, Settings) : NumberFormat(Picture);
}

}  // namespace QExport4
