// FormatFloat: the picture language.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/system/Decimal.h"
#include "platform/system/FloatText.h"
#include "platform/system/NumberText.h"

namespace {

// What one section of a picture asks for.
struct TPicture {
  int IntegerPlaces = 0;   // "0" and "#" before the point
  int ForcedInteger = 0;   // integer places from the first "0" on
  int DecimalPlaces = 0;   // "0" and "#" after the point
  int ForcedDecimals = 0;  // decimal places up to the last "0"
  bool Thousands = false;
  bool Scientific = false;
};

bool IsExponentAt(const String& section, std::size_t i) {
  return (section[i] == u'E' || section[i] == u'e') && i + 1 < section.size() &&
         (section[i + 1] == u'+' || section[i + 1] == u'-');
}

// Index past a quoted literal that starts at `i`.
std::size_t SkipQuoted(const String& text, std::size_t i) {
  auto close = text.find(text[i], i + 1);
  return close == String::npos ? text.size() : close + 1;
}

TPicture ParsePicture(const String& section) {
  TPicture p;
  bool afterPoint = false;
  for (std::size_t i = 0; i < section.size();) {
    char16_t c = section[i];
    if (c == u'"' || c == u'\'') {
      i = SkipQuoted(section, i);
      continue;
    }
    if (IsExponentAt(section, i)) {
      p.Scientific = true;
      break;  // the exponent's "0"s are not digit places
    }
    if (c == u'0' || c == u'#') {
      if (afterPoint) {
        ++p.DecimalPlaces;
        if (c == u'0') p.ForcedDecimals = p.DecimalPlaces;
      } else {
        ++p.IntegerPlaces;
        if (c == u'0' && p.ForcedInteger == 0) p.ForcedInteger = 1;
        else if (p.ForcedInteger > 0) ++p.ForcedInteger;
      }
    } else if (c == u'.') {
      afterPoint = true;
    } else if (c == u',') {
      p.Thousands = true;
    }
    ++i;
  }
  return p;
}

std::vector<String> SplitSections(const String& picture) {
  std::vector<String> sections(1);
  for (std::size_t i = 0; i < picture.size();) {
    char16_t c = picture[i];
    if (c == u'"' || c == u'\'') {
      std::size_t end = SkipQuoted(picture, i);
      sections.back().append(picture, i, end - i);
      i = end;
    } else if (c == u';') {
      if (sections.size() == 3) break;
      sections.emplace_back();
      ++i;
    } else {
      sections.back() += c;
      ++i;
    }
  }
  return sections;
}

// The digits to lay out: integer part, fraction part and, in scientific notation, the exponent.
struct TLayoutDigits {
  String Integer;
  String Fraction;
  int Exponent = 0;
};

TLayoutDigits Digits(const TDecimal& d, const TPicture& p) {
  TLayoutDigits out;
  if (p.Scientific) {
    int leading = std::max(p.IntegerPlaces, 1);
    if (d.IsZero()) {
      out.Integer.assign(std::max(p.ForcedInteger, 1), u'0');
      out.Fraction.assign(p.DecimalPlaces, u'0');
    } else {
      TDecimal shifted = d;
      shifted.Exponent = leading;
      out.Integer = IntegerDigits(shifted);
      out.Exponent = d.Exponent - leading;
      out.Fraction = FractionDigits(shifted, p.DecimalPlaces);
    }
  } else {
    if (d.Exponent > 0 && !d.IsZero()) out.Integer = IntegerDigits(d);
    out.Fraction = FractionDigits(d, p.DecimalPlaces);
  }
  if (static_cast<int>(out.Integer.size()) < p.ForcedInteger)
    out.Integer.insert(0, p.ForcedInteger - out.Integer.size(), u'0');
  while (static_cast<int>(out.Fraction.size()) > p.ForcedDecimals && out.Fraction.back() == u'0') out.Fraction.pop_back();
  return out;
}

// Walks the section, putting digits in the places and copying everything else.
String Layout(const String& section, const TPicture& p, const TLayoutDigits& digits, const TFormatSettings& s) {
  String out;
  const String& integer = digits.Integer;
  int length = static_cast<int>(integer.size());
  bool grouping = p.Thousands && !p.Scientific;
  auto putIntegerDigit = [&](int fromRight) {
    out += integer[length - 1 - fromRight];
    if (grouping && fromRight > 0 && fromRight % 3 == 0) out += s.ThousandSeparator;
  };
  int integerPlace = 0, decimalPlace = 0;
  bool afterPoint = false;
  for (std::size_t i = 0; i < section.size();) {
    char16_t c = section[i];
    if (c == u'"' || c == u'\'') {
      std::size_t close = section.find(c, i + 1);
      if (close == String::npos) close = section.size();
      out.append(section, i + 1, close - i - 1);
      i = close + 1;
      continue;
    }
    if (p.Scientific && IsExponentAt(section, i)) {
      out += c;
      bool forceSign = section[i + 1] == u'+';
      i += 2;
      int minDigits = 0;
      while (i < section.size() && section[i] == u'0') ++minDigits, ++i;
      String exponent = IntToStr(static_cast<Integer>(std::abs(digits.Exponent)));
      if (digits.Exponent < 0) out += u'-';
      else if (forceSign) out += u'+';
      if (static_cast<int>(exponent.size()) < std::min(minDigits, 4)) out.append(std::min(minDigits, 4) - exponent.size(), u'0');
      out += exponent;
      continue;
    }
    if (c == u'0' || c == u'#') {
      if (afterPoint) {
        if (decimalPlace < static_cast<int>(digits.Fraction.size())) out += digits.Fraction[decimalPlace];
        ++decimalPlace;
      } else {
        int fromRight = p.IntegerPlaces - 1 - integerPlace;
        if (integerPlace == 0)
          for (int k = length - 1; k > fromRight; --k) putIntegerDigit(k);
        if (fromRight < length) putIntegerDigit(fromRight);
        ++integerPlace;
      }
    } else if (c == u'.') {
      if (!afterPoint) {
        afterPoint = true;
        if (p.IntegerPlaces == 0)
          for (int k = length - 1; k >= 0; --k) putIntegerDigit(k);
        if (!digits.Fraction.empty()) out += s.DecimalSeparator;
      }
    } else if (c != u',') {
      out += c;
    }
    ++i;
  }
  return out;
}

// Rounds as the section asks: to its decimal places, or to its digit places in scientific notation.
TDecimal Rounded(const TDecimal& value, const TPicture& p) {
  TDecimal d = value;
  if (p.Scientific) RoundSignificant(d, std::max(p.IntegerPlaces, 1) + p.DecimalPlaces);
  else RoundDecimals(d, p.DecimalPlaces);
  return d;
}

// A picture split into its sections, each parsed.
struct TParsedPicture {
  String Picture;
  std::vector<String> Sections;
  std::vector<TPicture> Parsed;
};

// The parsed picture, kept for the few pictures last used: an export formats column after column
// with the same pictures, and splitting and parsing cost as much as the layout.
const TParsedPicture& ParsedPicture(const String& picture) {
  thread_local TParsedPicture recent[4];
  thread_local std::size_t next = 0;
  for (const TParsedPicture& p : recent)
    if (!p.Sections.empty() && p.Picture == picture) return p;
  TParsedPicture& p = recent[next];
  next = (next + 1) % std::size(recent);
  p.Picture = picture;
  p.Sections = SplitSections(picture);
  p.Parsed.clear();
  for (const String& section : p.Sections) p.Parsed.push_back(ParsePicture(section));
  return p;
}

// The picture applied to a value given by its exact decimal digits; nothing when it has more than
// `maxIntegerDigits` integer digits outside scientific notation.
std::optional<String> FormatDecimal(const TParsedPicture& picture, TDecimal magnitude, int maxIntegerDigits,
                                    const TFormatSettings& s) {
  const std::vector<String>& sections = picture.Sections;
  const bool negative = magnitude.Negative;
  magnitude.Negative = false;
  // A negative value with its own section takes its sign from that section's text.
  bool negativeSection = negative && sections.size() >= 2 && !sections[1].empty();
  std::size_t section = negativeSection ? 1 : 0;
  TDecimal d = Rounded(magnitude, picture.Parsed[section]);
  if (d.IsZero() && negativeSection) {
    // A negative value shown as zero is zero: the negative section's brackets or sign would claim
    // otherwise.
    section = 0;
    negativeSection = false;
  }
  if (d.IsZero() && sections.size() == 3 && !sections[2].empty()) section = 2;
  const TPicture& p = picture.Parsed[section];
  if (!p.Scientific && d.Exponent > maxIntegerDigits) return std::nullopt;
  // A value that rounds to zero shows no minus sign: "-0.00" would claim a negative amount.
  String sign = negative && !negativeSection && !d.IsZero() ? u"-" : u"";
  return sign + Layout(sections[section], p, Digits(d, p), s);
}

// A picture of digit places and thousand commas only ("#,###,##0", "000"): the usual one for
// integer columns, laid out here without the general walk, which costs many times more per value.
// Gives the same text as that walk: every digit of the value, groups of three when the picture
// has a comma, zeros in front up to the places from the first "0" on, and a minus sign.
struct TPlainIntegerPicture {
  bool Plain = false;
  int ForcedInteger = 0;
  bool Thousands = false;
};

TPlainIntegerPicture PlainIntegerPicture(const String& picture) {
  TPlainIntegerPicture p;
  if (picture.empty()) return p;
  for (char16_t c : picture) {
    if (c == u'0' && p.ForcedInteger == 0) p.ForcedInteger = 1;
    else if ((c == u'0' || c == u'#') && p.ForcedInteger > 0) ++p.ForcedInteger;
    else if (c == u',') p.Thousands = true;
    else if (c != u'#') return p;
  }
  p.Plain = true;
  return p;
}

String PlainInteger(const TPlainIntegerPicture& p, UInt64 magnitude, bool negative, const TFormatSettings& s) {
  // Written from the right: 20 digits, their separators and a sign fit the local buffer; a
  // picture forcing more zeros takes a larger one.
  const std::size_t room = static_cast<std::size_t>(std::max(p.ForcedInteger, 20)) * 2 + 2;
  char16_t local[42];
  String large(room > std::size(local) ? room : 0, u'\0');
  char16_t* const end = (large.empty() ? local : large.data()) + room;
  char16_t* at = end;
  for (int digits = 0; magnitude != 0 || digits < p.ForcedInteger; ++digits, magnitude /= 10) {
    if (p.Thousands && digits > 0 && digits % 3 == 0) *--at = s.ThousandSeparator;
    *--at = static_cast<char16_t>(u'0' + magnitude % 10);
  }
  if (negative && at != end) *--at = u'-';
  return String(at, end);
}

}  // namespace

String FormatFloat(const String& picture, double value, const TFormatSettings& s) {
  if (!std::isfinite(value)) return FloatToStrF(value, ffGeneral, 15, 0, s);
  // Integral values below 2^53 hold their digits exactly.
  if (std::trunc(value) == value && std::fabs(value) < 9007199254740992.0) {
    const TPlainIntegerPicture plain = PlainIntegerPicture(picture);
    if (plain.Plain) return PlainInteger(plain, static_cast<UInt64>(std::fabs(value)), value < 0, s);
  }
  const TParsedPicture& parsed = ParsedPicture(picture);
  if (parsed.Sections[0].empty() && parsed.Sections.size() == 1) return FloatToStrF(value, ffGeneral, 15, 0, s);
  TDecimal decimal = DecimalFromDouble(value);
  decimal.Negative = value < 0;
  // Beyond the 18 digits the framework's conversion holds, the value is shown in general format.
  std::optional<String> text = FormatDecimal(parsed, decimal, 18, s);
  return text ? *text : FloatToStrF(value, ffGeneral, 15, 0, s);
}

String FormatFloat(const String& picture, double value) { return FormatFloat(picture, value, FormatSettings); }

String FormatLargeInt(const String& picture, Int64 value, const TFormatSettings& s) {
  const TPlainIntegerPicture plain = PlainIntegerPicture(picture);
  if (plain.Plain) {
    // The magnitude of the most negative value does not fit an Int64.
    const UInt64 magnitude = value < 0 ? UInt64(0) - static_cast<UInt64>(value) : static_cast<UInt64>(value);
    return PlainInteger(plain, magnitude, value < 0, s);
  }
  const TParsedPicture& parsed = ParsedPicture(picture);
  if (parsed.Sections[0].empty() && parsed.Sections.size() == 1) return IntToStr(value);
  // Every digit of a 64-bit integer fits the layout, so there is no fallback.
  return *FormatDecimal(parsed, DecimalFromInt64(value), 20, s);
}

String FormatLargeInt(const String& picture, Int64 value) { return FormatLargeInt(picture, value, FormatSettings); }
