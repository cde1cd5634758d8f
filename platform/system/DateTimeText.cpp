/*
 * Turns TDateTime values into text by a format pattern, and text back into values by the same
 * settings. Formatting decodes the value once, then walks the pattern and appends to one output
 * string, going into the settings' own patterns where a token refers to them. Parsing moves a
 * single cursor from left to right through the text; the Try functions accept a result only when
 * the cursor has reached the end. The StrTo functions turn a failure into EConvertError, the Def
 * variants into a fallback value, and overloads without settings use the global FormatSettings.
 */
#include "platform/system/DateTimeText.h"

#include "platform/system/Clock.h"
#include "platform/system/DateTime.h"
#include "platform/system/Exceptions.h"
#include "platform/system/NumberText.h"

namespace {

// Only ASCII letters are folded; other characters, accented letters included, compare exactly.
char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }
bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool StartsWithNoCase(const String& text, std::size_t pos, std::u16string_view prefix) {
  // An empty prefix never matches, so an empty AM or PM string in the settings is not found
  // everywhere. pos must not exceed the text length, or the unsigned subtraction wraps around.
  if (prefix.empty() || text.size() - pos < prefix.size()) return false;
  for (std::size_t k = 0; k < prefix.size(); ++k)
    if (Upper(text[pos + k]) != Upper(prefix[k])) return false;
  return true;
}

// Pads with zeros but never cuts: 7 at width 2 gives "07", 12 at width 1 stays "12".
String Padded(Integer value, std::size_t width) {
  String text = IntToStr(value);
  if (text.size() < width) text.insert(0, width - text.size(), u'0');
  return text;
}

// Formats one value. The fields are decoded in the constructor and stay fixed, while nested
// patterns append to the same FOut. Write does not clear FOut, so an instance serves for one call.
class TDateTimeWriter {
public:
  TDateTimeWriter(TDateTime value, const TFormatSettings& settings) : FSettings(settings) {
    DecodeDateTime(value, FYear, FMonth, FDay, FHour, FMinute, FSecond, FMillisecond);
    FDayOfWeek = DayOfWeek(value);
  }

  String Write(const String& pattern) {
    Append(pattern.empty() ? String(u"c") : pattern, 0);
    return FOut;
  }

private:
  // Whether an hour at `pos` is on the 12-hour clock: an AM/PM marker follows before the next hour.
  static bool TwelveHour(const String& pattern, std::size_t pos) {
    // The scan starts just after the hour token. In "h:nn am/pm" it finds the marker, so 15:00 is
    // written with hour 3; without a marker the hour stays 15.
    while (pos < pattern.size()) {
      char16_t c = pattern[pos];
      // Quoted text is jumped over so that letters in a literal are not taken for an hour or a
      // marker.
      if (c == u'\'' || c == u'"') {
        auto close = pattern.find(c, pos + 1);
        if (close == String::npos) return false;
        pos = close + 1;
        continue;
      }
      if (c == u'h' || c == u'H') return false;
      if (c == u'a' || c == u'A')  // the first "a" decides, marker or not
        return StartsWithNoCase(pattern, pos, u"am/pm") || StartsWithNoCase(pattern, pos, u"a/p") ||
               StartsWithNoCase(pattern, pos, u"ampm");
      ++pos;
    }
    return false;
  }

  void Nested(const String& pattern, int level) {
    // Settings patterns may name each other ("c" inside a date pattern); two levels are enough.
    if (level < 2) Append(pattern, level + 1);
  }

  void Append(const String& pattern, int level) {
    // The last letter token seen in this pattern. Separators and quoted text leave it alone, and a
    // nested pattern starts with its own.
    char16_t lastToken = 0;
    for (std::size_t i = 0; i < pattern.size();) {
      char16_t c = pattern[i];
      if (c == u'\'' || c == u'"') {
        auto close = pattern.find(c, i + 1);
        // An unclosed quote makes the rest of the pattern literal. The index then lands one past
        // the end, which finishes the loop.
        if (close == String::npos) close = pattern.size();
        FOut.append(pattern, i + 1, close - i - 1);
        i = close + 1;
        continue;
      }
      char16_t token = Upper(c);
      if (IsLetter(c)) {
        // An "m" whose preceding letter token is an hour means minutes: "hh:mm" writes hour and
        // minute, while "mm:ss" writes the month and the seconds.
        if (token == u'M' && lastToken == u'H') token = u'N';
        lastToken = token;
      }
      // Handled before runs are counted, since a marker is made of different characters and takes
      // its own length from the pattern.
      if (token == u'A') {
        i += AmPm(pattern, i);
        continue;
      }
      // A token is a run of the same letter in the same case, so "dD" is two tokens. Characters
      // that are not letters are taken singly.
      std::size_t count = 1;
      if (IsLetter(c))
        while (i + count < pattern.size() && pattern[i + count] == c) ++count;
      std::size_t next = i + count;
      switch (token) {
        // One or two letters give the year without its century, 2005 as "05"; three or more give
        // four digits.
        case u'Y': FOut += count <= 2 ? Padded(FYear % 100, 2) : Padded(FYear, 4); break;
        case u'M':
          if (count <= 2) FOut += Padded(FMonth, count);
          else FOut += count == 3 ? FSettings.ShortMonthNames[FMonth - 1] : FSettings.LongMonthNames[FMonth - 1];
          break;
        case u'D':
          // The run length selects the form: one or two letters the number, three the short name,
          // four the long name, five the short date pattern, six or more the long one.
          if (count <= 2) FOut += Padded(FDay, count);
          else if (count == 3) FOut += FSettings.ShortDayNames[FDayOfWeek - 1];
          else if (count == 4) FOut += FSettings.LongDayNames[FDayOfWeek - 1];
          else Nested(count == 5 ? FSettings.ShortDateFormat : FSettings.LongDateFormat, level);
          break;
        case u'H': {
          Integer hour = FHour;
          if (TwelveHour(pattern, next)) {
            // On the 12-hour clock 0 and 12 both show as 12, and 15 shows as 3.
            hour %= 12;
            if (hour == 0) hour = 12;
          }
          FOut += Padded(hour, count >= 2 ? 2 : 1);
          break;
        }
        case u'N': FOut += Padded(FMinute, count >= 2 ? 2 : 1); break;
        case u'S': FOut += Padded(FSecond, count >= 2 ? 2 : 1); break;
        // Two letters already give three digits: 5 ms is "5" for "z" and "005" for "zz" or "zzz".
        case u'Z': FOut += Padded(FMillisecond, count >= 2 ? 3 : 1); break;
        case u'T': Nested(count == 1 ? FSettings.ShortTimeFormat : FSettings.LongTimeFormat, level); break;
        case u'C':
          Nested(FSettings.ShortDateFormat, level);
          // A value exactly at midnight, to the millisecond, is written as a date alone, without
          // the blank.
          if (FHour != 0 || FMinute != 0 || FSecond != 0 || FMillisecond != 0) {
            FOut += u' ';
            Nested(FSettings.LongTimeFormat, level);
          }
          break;
        case u'/':
          // A zero separator character stands for none and writes nothing; the same holds for the
          // time separator.
          if (FSettings.DateSeparator != 0) FOut += FSettings.DateSeparator;
          break;
        case u':':
          if (FSettings.TimeSeparator != 0) FOut += FSettings.TimeSeparator;
          break;
        // Letters without a meaning here and all other characters are copied as they stand, a run
        // of letters as a whole.
        default: FOut.append(pattern, i, count); break;
      }
      i = next;
    }
  }

  // Writes an AM/PM marker at `pos` and returns the length it took from the pattern.
  std::size_t AmPm(const String& pattern, std::size_t pos) {
    // Noon counts as PM and midnight as AM.
    bool pm = FHour >= 12;
    if (StartsWithNoCase(pattern, pos, u"am/pm")) {
      FOut.append(pattern, pm ? pos + 3 : pos, 2);  // in the pattern's own letter case
      return 5;
    }
    if (StartsWithNoCase(pattern, pos, u"a/p")) {
      // The pattern supplies the letter itself, at offset 0 for AM or 2 for PM, so its case is
      // kept.
      FOut += pattern[pm ? pos + 2 : pos];
      return 3;
    }
    if (StartsWithNoCase(pattern, pos, u"ampm")) {
      FOut += pm ? FSettings.TimePMString : FSettings.TimeAMString;
      return 4;
    }
    // An "a" that starts no marker is ordinary text; taking one character lets the caller go on
    // with the next.
    FOut += pattern[pos];
    return 1;
  }

  // Held by reference, so the settings must outlive the writer.
  const TFormatSettings& FSettings;
  // FDayOfWeek runs from 1 for Sunday to 7, hence the - 1 where the day names are indexed.
  Word FYear, FMonth, FDay, FHour, FMinute, FSecond, FMillisecond, FDayOfWeek;
  String FOut;
};

// Tells which of the numbers read is the day, the month and the year.
enum TDateOrder { doMDY, doDMY, doYMD };

// Reads date and time text from left to right.
class TScanner {
public:
  // Keeps references to both arguments, so they must outlive the scanner.
  TScanner(const String& text, const TFormatSettings& settings) : FText(text), FSettings(settings) {}

  // Skips trailing blanks first, so "10:20  " counts as read to the end while "10:20x" does not.
  bool AtEnd() {
    SkipBlanks();
    return FPos == FText.size();
  }

  // Reads two or three numbers joined by the date separator and assigns them by the order in the
  // short date pattern. It returns false on a missing part or an impossible date, and the cursor
  // then stays where reading stopped.
  bool Date(TDateTime& value) {
    TDateOrder order = DateOrder();
    Integer n1, n2, n3;
    std::size_t l1, l2, l3;
    SkipBlanks();
    if (!Number(n1, l1) || !Char(FSettings.DateSeparator) || !Number(n2, l2)) return false;
    Integer year, month, day;
    // Some locales end dates with the separator ("5.3." or "5.3.2024.").
    if (Char(FSettings.DateSeparator) && Number(n3, l3)) {
      std::size_t yearLength;
      if (order == doYMD) year = n1, month = n2, day = n3, yearLength = l1;
      else if (order == doDMY) year = n3, month = n2, day = n1, yearLength = l3;
      else year = n3, month = n1, day = n2, yearLength = l3;
      // The number of digits typed decides, not the value: "24" is expanded to a full year, while
      // "0024" is taken as the year 24.
      if (yearLength <= 2) year = ExpandTwoDigitYear(year, FSettings);
      Char(FSettings.DateSeparator);
    } else {
      // With two numbers the current year is assumed. The day comes first only in day-month-year
      // order; the other two orders read the month first, so "3/5" is 5 March.
      year = LocalTimeNow().Year;
      if (order == doDMY) day = n1, month = n2;
      else month = n1, day = n2;
    }
    return TryEncodeDate(static_cast<Word>(year), static_cast<Word>(month), static_cast<Word>(day), value);
  }

  // Reads an hour with optional minutes, seconds and fraction, and an AM or PM marker on either
  // side. A bare "10" is 10:00.
  bool Time(TDateTime& value) {
    SkipBlanks();
    int baseHour = Marker();
    SkipBlanks();
    Integer hour, minute = 0, second = 0, millisecond = 0;
    std::size_t length;
    if (!Number(hour, length)) return false;
    if (Char(FSettings.TimeSeparator)) {
      if (!Number(minute, length)) return false;
      if (Char(FSettings.TimeSeparator)) {
        if (!Number(second, length)) return false;
        // A fraction is looked for only after seconds, and a decimal separator without a digit
        // behind it fails.
        if (Char(FSettings.DecimalSeparator) && !Fraction(millisecond)) return false;
      }
    }
    // A marker behind the time is tried only when none stood in front.
    if (baseHour < 0) {
      SkipBlanks();
      baseHour = Marker();
    }
    if (baseHour >= 0) {
      // With a marker the hour must be 1 to 12. The modulo turns 12 into 0 before the base is
      // added, so 12:15 AM becomes 00:15, 12:15 PM stays 12:15 and 3:30 PM becomes 15:30.
      if (hour == 0 || hour > 12) return false;
      hour = hour % 12 + baseHour;
    }
    return TryEncodeTime(static_cast<Word>(hour), static_cast<Word>(minute), static_cast<Word>(second),
                         static_cast<Word>(millisecond), value);
  }

private:
  void SkipBlanks() {
    while (FPos < FText.size() && FText[FPos] == u' ') ++FPos;
  }

  // Blanks before the character are skipped even when it does not match, but blanks after it are
  // left. As Number skips none, "5.3. 10:20" ends its date at the blank, and 10 is read as the
  // hour, not as a year.
  bool Char(char16_t c) {
    SkipBlanks();
    if (FPos < FText.size() && FText[FPos] == c) {
      ++FPos;
      return true;
    }
    return false;
  }

  // Up to four digits, as many as make a year.
  bool Number(Integer& value, std::size_t& length) {
    std::size_t start = FPos;
    value = 0;
    // Stopping once the value reaches 1000 keeps it at 9999 or less, so it cannot overflow and
    // fits a Word. In "20240" the last 0 is left unread.
    while (FPos < FText.size() && FText[FPos] >= u'0' && FText[FPos] <= u'9' && value < 1000)
      value = value * 10 + (FText[FPos++] - u'0');
    length = FPos - start;
    return length > 0;
  }

  // Digits after the decimal separator are a fraction of the second: ".5" is 500 ms.
  bool Fraction(Integer& millisecond) {
    std::size_t start = FPos;
    millisecond = 0;
    // Digits past the third are read over but dropped: ".1239" gives 123 ms.
    for (; FPos < FText.size() && FText[FPos] >= u'0' && FText[FPos] <= u'9'; ++FPos)
      if (FPos - start < 3) millisecond = millisecond * 10 + (FText[FPos] - u'0');
    for (std::size_t n = FPos - start; n < 3; ++n) millisecond *= 10;
    return FPos > start;
  }

  // 0 after an AM marker, 12 after a PM marker, -1 when there is none.
  int Marker() {
    // The settings' own strings are tried before the fixed AM and PM, which are thus accepted
    // under any settings. The first match wins and moves the cursor past it.
    for (auto [text, base] : {std::pair<std::u16string_view, int>{FSettings.TimeAMString, 0}, {u"AM", 0},
                              {FSettings.TimePMString, 12}, {u"PM", 12}}) {
      if (StartsWithNoCase(FText, FPos, text)) {
        FPos += text.size();
        return base;
      }
    }
    return -1;
  }

  // The order of day, month and year in the short date pattern.
  TDateOrder DateOrder() const {
    // The first d, m or y outside quotes decides: "dd/mm/yyyy" gives doDMY, "yyyy-mm-dd" gives
    // doYMD. A pattern without such a letter falls back to doMDY.
    const String& pattern = FSettings.ShortDateFormat;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
      char16_t c = pattern[i];
      if (c == u'\'' || c == u'"') {
        auto close = pattern.find(c, i + 1);
        if (close == String::npos) break;
        i = close;
      } else if (Upper(c) == u'D') {
        return doDMY;
      } else if (Upper(c) == u'M') {
        return doMDY;
      } else if (Upper(c) == u'Y') {
        return doYMD;
      }
    }
    return doMDY;
  }

  const String& FText;
  const TFormatSettings& FSettings;
  // Shared by all the reading methods and not reset after a failure, so a second attempt at the
  // same text needs a new scanner.
  std::size_t FPos = 0;
};

}  // namespace

// Places the year in the hundred years that begin window years before the current one. With 2024
// and a window of 50 the base is 1974: 80 becomes 1980, and 24 becomes 1924, then 2024. A window
// of 0 keeps each year in the current century.
Integer ExpandTwoDigitYear(Integer year, const TFormatSettings& settings) {
  Integer currentYear = LocalTimeNow().Year;
  Integer window = settings.TwoDigitYearCenturyWindow;
  Integer centuryBase = currentYear - window;
  year += centuryBase / 100 * 100;
  if (window > 0 && year < centuryBase) year += 100;
  return year;
}

String FormatDateTime(const String& pattern, TDateTime value, const TFormatSettings& settings) {
  return TDateTimeWriter(value, settings).Write(pattern);
}
String FormatDateTime(const String& pattern, TDateTime value) { return FormatDateTime(pattern, value, FormatSettings); }

String DateTimeToStr(TDateTime value, const TFormatSettings& settings) { return FormatDateTime(u"c", value, settings); }
String DateTimeToStr(TDateTime value) { return DateTimeToStr(value, FormatSettings); }
String DateToStr(TDateTime value, const TFormatSettings& settings) {
  return FormatDateTime(settings.ShortDateFormat, value, settings);
}
String DateToStr(TDateTime value) { return DateToStr(value, FormatSettings); }
String TimeToStr(TDateTime value, const TFormatSettings& settings) {
  return FormatDateTime(settings.LongTimeFormat, value, settings);
}
String TimeToStr(TDateTime value) { return TimeToStr(value, FormatSettings); }

// The result goes through a local, so value is left unchanged when the text is no date or has
// something after it.
bool TryStrToDate(const String& text, TDateTime& value, const TFormatSettings& settings) {
  TScanner scanner(text, settings);
  TDateTime date;
  if (!scanner.Date(date) || !scanner.AtEnd()) return false;
  value = date;
  return true;
}

bool TryStrToTime(const String& text, TDateTime& value, const TFormatSettings& settings) {
  TScanner scanner(text, settings);
  TDateTime time;
  if (!scanner.Time(time) || !scanner.AtEnd()) return false;
  value = time;
  return true;
}

bool TryStrToDateTime(const String& text, TDateTime& value, const TFormatSettings& settings) {
  TScanner scanner(text, settings);
  // time starts at 0 so that a date standing alone means midnight.
  TDateTime date, time = 0;
  // Accepts a date alone or a date followed by a time. Anything else is read again from the start
  // as a time alone, so "10:20" gives a value on day zero.
  if (!scanner.Date(date) || !(scanner.AtEnd() || (scanner.Time(time) && scanner.AtEnd())))
    return TryStrToTime(text, value, settings);
  // Before 30 December 1899 the time of day is subtracted, as in TryEncodeDateTime.
  value = date >= 0 ? date + time : date - time;
  return true;
}

TDateTime StrToDate(const String& text, const TFormatSettings& settings) {
  TDateTime value;
  if (!TryStrToDate(text, value, settings)) throw EConvertError(u"'%s' is not a valid date", {text});
  return value;
}

TDateTime StrToTime(const String& text, const TFormatSettings& settings) {
  TDateTime value;
  if (!TryStrToTime(text, value, settings)) throw EConvertError(u"'%s' is not a valid time", {text});
  return value;
}

TDateTime StrToDateTime(const String& text, const TFormatSettings& settings) {
  TDateTime value;
  if (!TryStrToDateTime(text, value, settings)) throw EConvertError(u"'%s' is not a valid date and time", {text});
  return value;
}

// Never reports why the text failed: malformed text and an impossible date both return the
// fallback.
TDateTime StrToDateDef(const String& text, TDateTime fallback, const TFormatSettings& settings) {
  TDateTime value;
  return TryStrToDate(text, value, settings) ? value : fallback;
}

TDateTime StrToTimeDef(const String& text, TDateTime fallback, const TFormatSettings& settings) {
  TDateTime value;
  return TryStrToTime(text, value, settings) ? value : fallback;
}

TDateTime StrToDateTimeDef(const String& text, TDateTime fallback, const TFormatSettings& settings) {
  TDateTime value;
  return TryStrToDateTime(text, value, settings) ? value : fallback;
}

bool TryStrToDate(const String& text, TDateTime& value) { return TryStrToDate(text, value, FormatSettings); }
bool TryStrToTime(const String& text, TDateTime& value) { return TryStrToTime(text, value, FormatSettings); }
bool TryStrToDateTime(const String& text, TDateTime& value) { return TryStrToDateTime(text, value, FormatSettings); }
TDateTime StrToDate(const String& text) { return StrToDate(text, FormatSettings); }
TDateTime StrToTime(const String& text) { return StrToTime(text, FormatSettings); }
TDateTime StrToDateTime(const String& text) { return StrToDateTime(text, FormatSettings); }
TDateTime StrToDateDef(const String& text, TDateTime fallback) { return StrToDateDef(text, fallback, FormatSettings); }
TDateTime StrToTimeDef(const String& text, TDateTime fallback) { return StrToTimeDef(text, fallback, FormatSettings); }
TDateTime StrToDateTimeDef(const String& text, TDateTime fallback) {
  return StrToDateTimeDef(text, fallback, FormatSettings);
}
