/*
 * Turns style option values and user text into the strings the Office XML parts need. Enumeration
 * values are looked up by ordinal in fixed name tables, through a bounds check that yields an
 * empty string for a value outside the table. Text is first stripped of characters XML forbids and
 * then escaped, and colours become hex digits. The enumerations are also registered by name during
 * static initialization, so each enumeration with a table here has two lists to keep in step with
 * its declaration.
 */
#include "export/package/QExport4MSOfficeCommon.h"

#include <iterator>

#include "platform/classes/Properties.h"

namespace QExport4 {

namespace {

// Form files name the style options' values as text.
const bool kEnumNames = [] {
  // Names are matched to values by position, so each list must follow the declaration order of its
  // enumeration; a member inserted in the middle has to be inserted here at the same place.
  RegisterEnum<TMSCellAlignment>({u"caLeft", u"caRight", u"caCenter", u"caJustify"});
  RegisterEnum<TMSCellVerticalAligment>({u"cvaTop", u"cvaMiddle", u"cvaBottom"});
  RegisterEnum<TMSStripStyleType>({u"ssNone", u"ssColumn", u"ssRow"});
  RegisterEnum<TMSHighlightColor>({u"hcNone", u"hcYellow", u"hcGreen", u"hcCyan", u"hcMagenta", u"hcBlue", u"hcRed",
                                   u"hcDarkBlue", u"hcDarkCyan", u"hcDarkGreen", u"hcDarkMagenta", u"hcDarkRed",
                                   u"hcDarkYellow", u"hcDarkGray", u"hcLightGray", u"hcBlack"});
  RegisterEnum<TXlsxBorderStyle>({u"xbsThin", u"xbsDashed", u"xbsDashDot", u"xbsDashDotDot", u"xbsDotted", u"xbsHair",
                                  u"xbsDouble", u"xbsThick", u"xbsMedium", u"xbsMediumDashed", u"xbsMediumDashDot",
                                  u"xbsSlantDashDot", u"xbsMediumDashDotDot"});
  RegisterEnum<TDocxBorderStyle>({u"dbsSingle", u"dbsThick", u"dbsDouble", u"dbsHairline", u"dbsDot",
                                  u"dbsDashLargeGap", u"dbsDotDash", u"dbsDotDotDash", u"dbsTriple",
                                  u"dbsThinThickSmallGap", u"dbsThickThinSmallGap", u"dbsThinThickThinSmallGap",
                                  u"dbsThinThickMediumGap", u"dbsThickThinMediumGap", u"dbsThinThickThinMediumGap",
                                  u"dbsThinThickLargeGap", u"dbsThickThinLargeGap", u"dbsThinThickThinLargeGap",
                                  u"dbsWave", u"dbsDoubleWave", u"dbsDashSmallGap", u"dbsDashDotStroker",
                                  u"dbsEmboss3D", u"dbsEngrave3D"});
  return true;
}();

template <std::size_t N>
String NameAt(const char16_t* const (&Names)[N], int Value) {
  // The sign is tested before the cast, since a negative value would turn into a huge unsigned
  // index. With the three vertical names, 2 gives "bottom" and 3 gives an empty string.
  return Value >= 0 && static_cast<std::size_t>(Value) < N ? String(Names[Value]) : String();
}

bool IsDroppedControl(Char C) { return C < 32 && C != 9 && C != 10 && C != 13; }

}  // namespace

String StripNonXmlChars(const String& Text, bool DropControlChars) {
  String out;
  out.reserve(Text.size());
  // Works on UTF-16 units, so a character beyond U+FFFF arrives as two units that must be kept or
  // dropped together.
  for (std::size_t i = 0; i < Text.size(); ++i) {
    const Char c = Text[i];
    if (c == 0xFFFE || c == 0xFFFF || (DropControlChars && IsDroppedControl(c))) continue;
    if (c >= 0xD800 && c <= 0xDBFF) {
      // A high surrogate survives only with a low one right behind it; ++i consumes that second
      // unit, which the lone-surrogate test below would otherwise drop. A high surrogate at the
      // end of the text is dropped.
      if (i + 1 < Text.size() && Text[i + 1] >= 0xDC00 && Text[i + 1] <= 0xDFFF) {
        out += c;
        out += Text[++i];
      }
      continue;
    }
    if (c >= 0xDC00 && c <= 0xDFFF) continue;
    out += c;
  }
  return out;
}

String EscapeOfficeXmlText(const String& Text, bool DropControlChars) {
  const String clean = StripNonXmlChars(Text, DropControlChars);
  String out;
  out.reserve(clean.size() + clean.size() / 8);
  // One pass over the stripped text, so the ampersands of inserted entities are not escaped again.
  // Input that already holds an entity is taken literally: "&lt;" becomes "&amp;lt;".
  for (Char c : clean) {
    switch (c) {
      case u'"': out += u"&quot;"; break;
      case u'&': out += u"&amp;"; break;
      case u'\'': out += u"&#39;"; break;
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

String HighlightColorName(TMSHighlightColor Value) {
  // Indexed by ordinal; hcNone maps to an empty string, the same result as a value out of range.
  static const char16_t* const names[] = {u"",          u"yellow",      u"green",     u"cyan",     u"magenta",
                                          u"blue",      u"red",         u"darkBlue",  u"darkCyan", u"darkGreen",
                                          u"darkMagenta", u"darkRed",   u"darkYellow", u"darkGray", u"lightGray",
                                          u"black"};
  return NameAt(names, Value);
}

String HorizontalAlignmentName(TMSCellAlignment Value) {
  static const char16_t* const names[] = {u"left", u"right", u"center", u""};
  return NameAt(names, Value);
}

String VerticalAlignmentName(TMSCellVerticalAligment Value) {
  // The middle entry differs from its enumerator: cvaMiddle is written as "center".
  static const char16_t* const names[] = {u"top", u"center", u"bottom"};
  return NameAt(names, Value);
}

String XlsxBorderStyleName(TXlsxBorderStyle Value) {
  static const char16_t* const names[] = {u"thin",         u"dashed",        u"dashDot", u"dashDotDot", u"dotted",
                                          u"hair",         u"double",        u"thick",   u"medium",     u"mediumDashed",
                                          u"mediumDashDot", u"slantDashDot", u"mediumDashDotDot"};
  return NameAt(names, Value);
}

String DocxBorderStyleName(TDocxBorderStyle Value) {
  static const char16_t* const names[] = {
      u"single", u"thick", u"double", u"hairline", u"dot", u"dashLargeGap", u"dotDash", u"dotDotDash", u"triple",
      u"thinThickSmallGap", u"thickThinSmallGap", u"thinThickThinSmallGap", u"thinThickMediumGap",
      u"thickThinMediumGap", u"thinThickThinMediumGap", u"thinThickLargeGap", u"thickThinLargeGap",
      u"thinThickThinLargeGap", u"wave", u"doubleWave", u"dashSmallGap", u"dashDotStroker", u"emboss3D",
      u"engrave3D"};
  return NameAt(names, Value);
}

}  // namespace QExport4

namespace QExport4 {

String ColorToHexRGB(TColor Color) {
  static const char16_t digits[] = u"0123456789ABCDEF";
  const unsigned rgb = static_cast<unsigned>(ColorToRGB(Color));
  // TColor keeps red in its lowest byte, so taking the bytes from low to high gives RRGGBB order:
  // 0x00FF8040 comes out as "4080FF".
  const unsigned char bytes[3] = {static_cast<unsigned char>(rgb & 0xFF), static_cast<unsigned char>((rgb >> 8) & 0xFF),
                                  static_cast<unsigned char>((rgb >> 16) & 0xFF)};
  String out;
  for (unsigned char b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

}  // namespace QExport4
