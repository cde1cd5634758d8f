/*
 * Fills a TFormatSettings from a POSIX locale, starting from a complete en-US set and overwriting
 * its numeric, monetary and time groups where the locale defines them. TLocaleReader fetches each
 * item and decodes it to UTF-16, and the Read functions turn those texts into separators, format
 * numbers and patterns. For dates and times the separators must be found first, because the
 * translator then writes them as "/" and ":". If no locale can be opened, the en-US set is
 * returned as it stands.
 */
#include "platform/system/FormatSettings.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cerrno>
#include <climits>
#include <string>

namespace {

TFormatSettings EnUsSettings() {
  TFormatSettings s;
  s.CurrencyString = u"$";
  s.CurrencyFormat = 0;
  s.NegCurrFormat = 0;
  s.ThousandSeparator = u',';
  s.DecimalSeparator = u'.';
  s.CurrencyDecimals = 2;
  s.DateSeparator = u'/';
  s.TimeSeparator = u':';
  s.ListSeparator = u',';
  s.ShortDateFormat = u"M/d/yyyy";
  s.LongDateFormat = u"dddd, MMMM d, yyyy";
  s.TimeAMString = u"AM";
  s.TimePMString = u"PM";
  s.ShortTimeFormat = u"h:mm AMPM";
  s.LongTimeFormat = u"h:mm:ss AMPM";
  static const char16_t* const shortMonths[12] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                                  u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
  static const char16_t* const longMonths[12] = {u"January", u"February", u"March",     u"April",
                                                 u"May",     u"June",     u"July",      u"August",
                                                 u"September", u"October", u"November", u"December"};
  static const char16_t* const shortDays[7] = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
  static const char16_t* const longDays[7] = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                              u"Thursday", u"Friday", u"Saturday"};
  for (int i = 0; i < 12; ++i) {
    s.ShortMonthNames[i] = shortMonths[i];
    s.LongMonthNames[i] = longMonths[i];
  }
  for (int i = 0; i < 7; ++i) {
    s.ShortDayNames[i] = shortDays[i];
    s.LongDayNames[i] = longDays[i];
  }
  // No locale item feeds this field, so 50 holds whichever locale is read.
  s.TwoDigitYearCenturyWindow = 50;
  return s;
}

// Reads the items of one locale, decoding its texts from the locale's character set.
class TLocaleReader {
public:
  explicit TLocaleReader(locale_t locale) : FLocale(locale) {
    // CODESET belongs to LC_CTYPE, which is why the reduced mask in Create includes that category:
    // the locale's texts are decoded by it.
    std::string codeset = nl_langinfo_l(CODESET, locale);
    FUtf8 = codeset == "UTF-8" || codeset == "utf8";
    if (!FUtf8) FIconv = iconv_open("UTF-16LE", codeset.c_str());
  }
  ~TLocaleReader() {
    // -1 covers both a UTF-8 locale, where nothing was opened, and a failed iconv_open.
    if (FIconv != reinterpret_cast<iconv_t>(-1)) iconv_close(FIconv);
  }
  // A copy would close the same descriptor a second time.
  TLocaleReader(const TLocaleReader&) = delete;
  TLocaleReader& operator=(const TLocaleReader&) = delete;

  std::string Raw(nl_item item) const { return nl_langinfo_l(item, FLocale); }
  // A one-byte numeric item (0 is a value); CHAR_MAX means "not specified".
  int Number(nl_item item, int fallback) const {
    int value = static_cast<unsigned char>(nl_langinfo_l(item, FLocale)[0]);
    return value == CHAR_MAX ? fallback : value;
  }
  String Text(nl_item item) const { return Decode(Raw(item)); }

  String Decode(const std::string& bytes) const {
    if (FUtf8) return UTF8ToString(bytes);
    String out;
    if (FIconv == reinterpret_cast<iconv_t>(-1)) {
      for (unsigned char c : bytes) out += c < 0x80 ? static_cast<char16_t>(c) : u'?';
      return out;
    }
    // The descriptor is reused between calls; this form returns it to its initial shift state, so
    // one text cannot affect the next.
    iconv(FIconv, nullptr, nullptr, nullptr, nullptr);
    std::string in = bytes;
    std::string buffer(in.size() * 4 + 4, '\0');
    char* src = in.data();
    std::size_t srcLeft = in.size();
    char* dst = buffer.data();
    std::size_t dstLeft = buffer.size();
    // iconv advances src and dst and lowers both counts itself, so after an error the loop resumes
    // where it stopped. EILSEQ is an invalid sequence, EINVAL one cut off at the end; a full
    // buffer ends the loop.
    while (srcLeft > 0 && iconv(FIconv, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1)) {
      if (errno != EILSEQ && errno != EINVAL) break;
      // An undecodable byte becomes U+FFFD and decoding goes on after it.
      if (dstLeft < 2) break;
      *dst++ = static_cast<char>(0xFD);
      *dst++ = static_cast<char>(0xFF);
      dstLeft -= 2;
      ++src;
      --srcLeft;
    }
    std::size_t produced = buffer.size() - dstLeft;
    // Joined low byte first whatever the host's byte order: 0xE9 0x00 gives U+00E9.
    for (std::size_t i = 0; i + 1 < produced; i += 2)
      out += static_cast<char16_t>(static_cast<unsigned char>(buffer[i]) |
                                   (static_cast<unsigned char>(buffer[i + 1]) << 8));
    return out;
  }

private:
  locale_t FLocale;
  bool FUtf8 = false;
  iconv_t FIconv = reinterpret_cast<iconv_t>(-1);
};

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsAsciiAlnum(char16_t c) { return IsAsciiLetter(c) || (c >= u'0' && c <= u'9'); }

// The first punctuation character between the fields of a strftime pattern: the separator that
// "/" or ":" stands for in the framework's patterns.
Char FirstSeparator(const String& pattern, Char fallback) {
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char16_t c = pattern[i];
    if (c == u'%') {
      // Passes the flags and stops on the conversion letter, which the loop's own ++i then skips.
      // In "%d.%m.%Y" that leads to the "." at index 2.
      ++i;
      while (i < pattern.size() && (pattern[i] == u'E' || pattern[i] == u'O' || pattern[i] == u'-' ||
                                    pattern[i] == u'_' || pattern[i] == u'0' || pattern[i] == u'^' ||
                                    pattern[i] == u'#'))
        ++i;
      continue;
    }
    if (c < 0x80 && !IsAsciiAlnum(c) && c != u' ') return c;
  }
  return fallback;
}

// Translates a strftime pattern into the framework's date-time pattern. `separator` is written
// as `placeholder` ("/" or ":") so the pattern follows the settings' separator.
String TranslatePattern(const TLocaleReader& reader, const String& pattern, Char separator, char16_t placeholder,
                        int depth = 0) {
  String out;
  bool afterHour = false;
  // Plain text must not read as a field, so each letter gets its own quotes ("%d de %m" gives dd
  // "d""e" MM) and a quote mark is wrapped in the other kind. The separator is tested first and
  // becomes the placeholder.
  auto literal = [&](char16_t c) {
    if (c == separator) out += placeholder;
    else if (IsAsciiLetter(c)) { out += u'"'; out += c; out += u'"'; }
    else if (c == u'"' || c == u'\'') { out += c == u'"' ? u'\'' : u'"'; out += c; out += c == u'"' ? u'\'' : u'"'; }
    else out += c;
  };
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char16_t c = pattern[i];
    if (c != u'%' || i + 1 == pattern.size()) {
      literal(c);
      continue;
    }
    ++i;
    bool noPad = false;
    // Stopping one short of the end keeps pattern[i] valid for the switch. Of these flags only "-"
    // has an effect: "%-d" gives "d" where "%d" gives "dd", while "%Ey" reads as "%y".
    while (i + 1 < pattern.size() && (pattern[i] == u'E' || pattern[i] == u'O' || pattern[i] == u'-' ||
                                      pattern[i] == u'_' || pattern[i] == u'0' || pattern[i] == u'^' ||
                                      pattern[i] == u'#')) {
      if (pattern[i] == u'-') noPad = true;
      ++i;
    }
    switch (pattern[i]) {
      case u'd': out += noPad ? u"d" : u"dd"; break;
      case u'e': out += u"d"; break;
      case u'm': out += noPad ? u"M" : u"MM"; break;
      case u'y': out += u"yy"; break;
      case u'Y': out += u"yyyy"; break;
      case u'b': case u'h': out += u"MMM"; break;
      case u'B': out += u"MMMM"; break;
      case u'a': out += u"ddd"; break;
      case u'A': out += u"dddd"; break;
      // The nested call returns text that is already quoted, so it is appended directly and not
      // passed through literal.
      case u'D': out += TranslatePattern(reader, u"%m/%d/%y", separator, placeholder, depth + 1); break;
      case u'F': out += TranslatePattern(reader, u"%Y-%m-%d", separator, placeholder, depth + 1); break;
      // The continue belongs to the for loop and skips the reset below the switch, so afterHour
      // stays set. "%H" and "%I" give the same field; an AMPM from "%p" is what tells them apart.
      case u'H': out += noPad ? u"h" : u"hh"; afterHour = true; continue;
      case u'k': out += u"h"; afterHour = true; continue;
      case u'I': out += noPad ? u"h" : u"hh"; afterHour = true; continue;
      case u'l': out += u"h"; afterHour = true; continue;
      // "%H:%M" gives hh:mm, but with no hour before it "%M:%S" gives nn:ss.
      case u'M': out += afterHour ? u"mm" : u"nn"; break;
      case u'S': out += u"ss"; break;
      case u'p': case u'P': out += u"AMPM"; break;
      case u'R': out += TranslatePattern(reader, u"%H:%M", separator, placeholder, depth + 1); break;
      case u'T': out += TranslatePattern(reader, u"%H:%M:%S", separator, placeholder, depth + 1); break;
      case u'r':
        // The depth limit ends the recursion if the locale's 12-hour pattern itself contains "%r".
        if (depth < 2) out += TranslatePattern(reader, reader.Text(T_FMT_AMPM), separator, placeholder, depth + 1);
        break;
      case u'n': case u't': out += u' '; break;
      case u'%': out += u'%'; break;
      default: break;  // time zones, week numbers and eras have no place in these patterns
    }
    afterHour = afterHour && pattern[i] != u'd' && pattern[i] != u'm';
  }
  // Fields dropped above may leave stray blanks at either end.
  while (!out.empty() && out.back() == u' ') out.pop_back();
  while (!out.empty() && out.front() == u' ') out.erase(0, 1);
  return out;
}

// The long time pattern without its seconds field: with the ":" before it ("hh:mm:ss"), or else
// with the unit text after it ("hh时mm分ss秒").
String WithoutSeconds(String pattern) {
  auto pos = pattern.find(u"ss");
  if (pos == String::npos) return pattern;
  std::size_t start = pos, end = pos + 2;
  // In "hh:mm:ss AMPM" ss is at 6 with ":" before it, so 5 to 7 are erased and "hh:mm AMPM"
  // remains.
  if (pos > 0 && pattern[pos - 1] == u':') --start;
  else
    while (end < pattern.size() && pattern[end] != u' ' && !IsAsciiLetter(pattern[end])) ++end;
  pattern.erase(start, end - start);
  return pattern;
}

// Maps the POSIX positions of the currency symbol and sign onto the framework's format numbers.
Byte NegativeCurrencyFormat(bool precedes, bool space, int signPosition) {
  // Rows are the POSIX sign positions 0 to 4. The column adds 1 when the symbol comes first and 2
  // when a space parts it from the amount: position 1, symbol after, with a space is table[1][2] =
  // 8, "-1 $".
  static const Byte table[5][4] = {
      // {after, before, after with space, before with space}
      {4, 0, 15, 14},   // parentheses around
      {5, 1, 8, 9},     // sign before everything
      {7, 3, 10, 11},   // sign after everything
      {6, 1, 13, 9},    // sign just before the symbol
      {7, 2, 10, 12},   // sign just after the symbol
  };
  // Other values count as a sign before everything, which keeps the index inside the table.
  if (signPosition < 0 || signPosition > 4) signPosition = 1;
  return table[signPosition][(precedes ? 1 : 0) + (space ? 2 : 0)];
}

// The C and POSIX locales stand for "no preference": their categories keep the en-US settings.
bool IsNeutral(locale_t locale, int category) {
  // The name is taken per category, so an environment with German numbers and C dates is judged
  // group by group.
  std::string name = nl_langinfo_l(_NL_LOCALE_NAME(category), locale);
  return name.empty() || name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
}

void ReadNumeric(const TLocaleReader& reader, TFormatSettings& s) {
  String radix = reader.Text(RADIXCHAR);
  if (!radix.empty()) s.DecimalSeparator = radix[0];
  String thousands = reader.Text(THOUSEP);
  // A locale without a grouping character still gets one, chosen to differ from the decimal
  // separator.
  if (!thousands.empty()) s.ThousandSeparator = thousands[0];
  else s.ThousandSeparator = s.DecimalSeparator == u',' ? u'.' : u',';
  s.ListSeparator = s.DecimalSeparator == u',' ? u';' : u',';
}

void ReadMonetary(const TLocaleReader& reader, TFormatSettings& s) {
  String symbol = reader.Text(__CURRENCY_SYMBOL);
  if (!symbol.empty()) s.CurrencyString = symbol;
  // 0 is kept, for currencies without minor units; anything above 3 becomes 2.
  s.CurrencyDecimals = static_cast<Byte>(reader.Number(__FRAC_DIGITS, 2) > 3 ? 2 : reader.Number(__FRAC_DIGITS, 2));
  bool positivePrecedes = reader.Number(__P_CS_PRECEDES, 1) != 0;
  bool positiveSpace = reader.Number(__P_SEP_BY_SPACE, 0) != 0;
  // The symbol following adds 1 and a space adds 2, so "1 $" is 3.
  s.CurrencyFormat = static_cast<Byte>((positivePrecedes ? 0 : 1) + (positiveSpace ? 2 : 0));
  s.NegCurrFormat = NegativeCurrencyFormat(reader.Number(__N_CS_PRECEDES, 1) != 0,
                                           reader.Number(__N_SEP_BY_SPACE, 0) != 0, reader.Number(__N_SIGN_POSN, 1));
}

void ReadTime(const TLocaleReader& reader, TFormatSettings& s) {
  String dateFormat = reader.Text(D_FMT);
  String timeFormat = reader.Text(T_FMT);
  s.DateSeparator = FirstSeparator(dateFormat, u'/');
  // A bare "%r" shows no punctuation, so the separator is sought in the 12-hour pattern it stands
  // for.
  s.TimeSeparator = FirstSeparator(timeFormat == u"%r" ? reader.Text(T_FMT_AMPM) : timeFormat, u':');
  s.ShortDateFormat = TranslatePattern(reader, dateFormat, s.DateSeparator, u'/');
  s.LongTimeFormat = TranslatePattern(reader, timeFormat, s.TimeSeparator, u':');
  s.ShortTimeFormat = WithoutSeconds(s.LongTimeFormat);
  s.TimeAMString = reader.Text(AM_STR);
  s.TimePMString = reader.Text(PM_STR);

  // The locale gives no long date pattern: spell the month out in the short pattern's order.
  auto day = s.ShortDateFormat.find_first_of(u"dD");
  auto month = s.ShortDateFormat.find_first_of(u"M");
  auto year = s.ShortDateFormat.find_first_of(u"yY");
  // npos is the largest index, so a missing field counts as last. dd/MM/yyyy has day 0 before
  // month 3 and goes day first; MM/dd/yyyy falls through to the month-first form.
  if (year != String::npos && year < month && year < day) s.LongDateFormat = u"yyyy MMMM d, dddd";
  else if (day != String::npos && day < month) s.LongDateFormat = u"dddd, d MMMM yyyy";
  else s.LongDateFormat = u"dddd, MMMM d, yyyy";

  for (int i = 0; i < 12; ++i) {
    s.ShortMonthNames[i] = reader.Text(ABMON_1 + i);
    s.LongMonthNames[i] = reader.Text(MON_1 + i);
  }
  // ABDAY_1 and DAY_1 are Sunday, matching index 0 of both arrays.
  for (int i = 0; i < 7; ++i) {
    s.ShortDayNames[i] = reader.Text(ABDAY_1 + i);
    s.LongDayNames[i] = reader.Text(DAY_1 + i);
  }
}

TFormatSettings FromLocale(locale_t locale) {
  TFormatSettings s = EnUsSettings();
  TLocaleReader reader(locale);
  if (!IsNeutral(locale, LC_NUMERIC)) ReadNumeric(reader, s);
  if (!IsNeutral(locale, LC_MONETARY)) ReadMonetary(reader, s);
  if (!IsNeutral(locale, LC_TIME)) ReadTime(reader, s);
  return s;
}

}  // namespace

TFormatSettings TFormatSettings::Create() { return Create(u""); }

TFormatSettings TFormatSettings::Create(const String& localeName) {
  std::string name = UTF8Encode(localeName);
  locale_t locale = newlocale(LC_ALL_MASK, name.c_str(), nullptr);
  if (locale == nullptr && name.empty()) {
    // Some of the user's LC_* settings name a locale this system lacks; take the categories we use.
    locale = newlocale(LC_NUMERIC_MASK | LC_MONETARY_MASK | LC_TIME_MASK | LC_CTYPE_MASK, "", nullptr);
  }
  if (locale == nullptr) return EnUsSettings();
  TFormatSettings result = FromLocale(locale);
  // The result holds its own strings and the reader is already destroyed, so the locale can go.
  freelocale(locale);
  return result;
}

// Runs during static initialisation: later changes to the LC_* variables are not seen, and static
// initialisers in other source files cannot rely on it.
TFormatSettings FormatSettings = TFormatSettings::Create();
