/*
 * Splits a date-time picture into typed parts by one left-to-right scan, and separately tells
 * date-time pictures from number pictures. DateTimePictureParts makes a TPictureReader for a
 * single call; its Append takes a quoted run, a marker or a run of one repeated letter at a time
 * and adds to FParts. Codes that stand for a settings pattern send that pattern back through
 * Append, so its parts land in place. IsDateTimePicture scans on its own and needs no settings.
 */
#include "export/core/QExport4DateTimePicture.h"

namespace QExport4 {

namespace {

Char Upper(Char c) { return c >= u'a' && c <= u'z' ? static_cast<Char>(c - 32) : c; }
bool IsLetter(Char c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool StartsWithNoCase(const String& Text, std::size_t Pos, std::u16string_view Prefix) {
  // Pos must not exceed the text's size, or the unsigned subtraction wraps and the check passes.
  if (Text.size() - Pos < Prefix.size()) return false;
  for (std::size_t k = 0; k < Prefix.size(); ++k)
    if (Upper(Text[Pos + k]) != Upper(Prefix[k])) return false;
  return true;
}

// The length of an AM/PM marker at Pos; 0 when none starts there.
std::size_t MarkerLength(const String& Picture, std::size_t Pos) {
  for (std::u16string_view marker : {u"am/pm", u"a/p", u"ampm"})
    if (StartsWithNoCase(Picture, Pos, marker)) return marker.size();
  return 0;
}

class TPictureReader {
public:
  explicit TPictureReader(const TFormatSettings& Settings) : FSettings(Settings) {}

  std::vector<TDateTimePart> Read(const String& Picture) {
    Append(Picture.empty() ? String(u"c") : Picture, 0);
    // The parts are moved out, so a reader serves one Read.
    return std::move(FParts);
  }

private:
  void Text(const String& Text) {
    // Empty text is never stored: DateTimeFormat calls back() on text parts.
    if (Text.empty()) return;
    if (!FParts.empty() && FParts.back().Kind == dpkText) FParts.back().Text += Text;
    else FParts.push_back({dpkText, false, Text});
  }
  void Part(TDateTimePartKind Kind, bool Long) { FParts.push_back({Kind, Long, FCode}); }
  // Settings patterns may name each other; two levels are enough, as when values are formatted.
  void Nested(const String& Pattern, int Level) {
    // The picture itself is level 0, so a pattern code met at level 2 adds nothing; this ends a
    // ShortDateFormat that contains "ddddd".
    if (Level < 2) Append(Pattern, Level + 1);
  }

  void Append(const String& Picture, int Level) {
    Char lastToken = 0;
    for (std::size_t i = 0; i < Picture.size();) {
      const Char c = Picture[i];
      if (c == u'\'' || c == u'"') {
        std::size_t close = Picture.find(c, i + 1);
        // An unclosed quote takes the rest of the picture as text.
        if (close == String::npos) close = Picture.size();
        Text(Picture.substr(i + 1, close - i - 1));
        i = close + 1;
        continue;
      }
      Char token = Upper(c);
      if (IsLetter(c)) {
        // An "m" run whose last preceding letter code is "h" means minutes. Separators and quoted
        // text leave lastToken alone, so in "hh:mm mm" the first "mm" is minutes; it sets
        // lastToken to N, and the second is the month.
        if (token == u'M' && lastToken == u'H') token = u'N';
        lastToken = token;
      }
      if (token == u'A') {
        const std::size_t length = MarkerLength(Picture, i);
        if (length > 0) FParts.push_back({dpkAmPm, false, Picture.substr(i, length)});
        else Text(String(1, c));
        i += length > 0 ? length : 1;
        continue;
      }
      std::size_t count = 1;
      // The run compares exact case, so "yyYY" gives two two-digit years, not one of four digits.
      if (IsLetter(c))
        while (i + count < Picture.size() && Picture[i + count] == c) ++count;
      FCode = Picture.substr(i, count);
      switch (token) {
        case u'Y': Part(dpkYear, count > 2); break;
        case u'M':
          if (count <= 2) Part(dpkMonth, count == 2);
          else Part(dpkMonthName, count > 3);
          break;
        case u'D':
          if (count <= 2) Part(dpkDay, count == 2);
          else if (count <= 4) Part(dpkDayName, count == 4);
          else Nested(count == 5 ? FSettings.ShortDateFormat : FSettings.LongDateFormat, Level);
          break;
        case u'H': Part(dpkHour, count >= 2); break;
        case u'N': Part(dpkMinute, count >= 2); break;
        case u'S': Part(dpkSecond, count >= 2); break;
        case u'Z': Part(dpkMillisecond, count >= 2); break;
        case u'T': Nested(count == 1 ? FSettings.ShortTimeFormat : FSettings.LongTimeFormat, Level); break;
        case u'C':
          Nested(FSettings.ShortDateFormat, Level);
          Text(u" ");
          Nested(FSettings.LongTimeFormat, Level);
          break;
        case u'/':
          // A zero separator means none is set, and the "/" is dropped.
          if (FSettings.DateSeparator != 0) Text(String(1, FSettings.DateSeparator));
          break;
        case u':':
          if (FSettings.TimeSeparator != 0) Text(String(1, FSettings.TimeSeparator));
          break;
        default: Text(Picture.substr(i, count)); break;
      }
      i += count;
    }
  }

  const TFormatSettings& FSettings;
  std::vector<TDateTimePart> FParts;
  String FCode;  // the letters of the code being read
};

}  // namespace

std::vector<TDateTimePart> DateTimePictureParts(const String& Picture, const TFormatSettings& Settings) {
  return TPictureReader(Settings).Read(Picture);
}

bool IsDateTimePicture(const String& Picture) {
  bool code = false;
  for (std::size_t i = 0; i < Picture.size(); ++i) {
    const Char c = Picture[i];
    if (c == u'\'' || c == u'"') {
      const std::size_t close = Picture.find(c, i + 1);
      // After an unclosed quote the rest is text, so the codes found before it decide.
      if (close == String::npos) break;
      i = close;
    } else if (c == u'0' || c == u'#') {
      // One placeholder outside quotes settles it, even after a date code: "d 0" is a number
      // picture, "d '0'" is not.
      return false;
    } else if (String(u"yYmMdDhHnNsSzZtTcC").find(c) != String::npos || MarkerLength(Picture, i) > 0) {
      code = true;
    }
  }
  return code;
}

}  // namespace QExport4
