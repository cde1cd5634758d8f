/*
 * Stateless helpers for text, file names, number separators, page measures and code pages, called
 * directly rather than through an object. The date stamp, the list separator,
 * LastDecimalSeparatorToDot and StrToDouble depend on the process-wide FormatSettings, while the
 * two invariant-separator conversions take their separators as arguments. Those two share local
 * helpers that find the decimal mark first and then swap the grouping marks before it. Page
 * measures are based on 72 dots to the inch. WideToCodePage and CodePageHolds run the same
 * conversion, one keeping the bytes and the other only the answer whether a default character was
 * needed.
 */
#include "export/core/QExport4Common.h"

#include <cmath>

#include "platform/system/CodePages.h"
#include "platform/system/DateTime.h"
#include "platform/system/DateTimeText.h"
#include "platform/system/FileUtils.h"
#include "platform/system/FloatText.h"
#include "platform/system/Format.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/NumberText.h"
#include "platform/system/OsError.h"

namespace QExport4 {

namespace {

bool IsDigit(Char c) { return c >= u'0' && c <= u'9'; }

// Index (0-based) of the last `sep` that directly follows a digit; npos when none.
std::size_t LastSeparatorAfterDigit(const String& s, Char sep) {
  // The test reads i before the decrement, so the body sees size-1 down to 1 and s[i - 1] stays in
  // range. A separator at index 0 has no digit before it and is not considered; an empty text ends
  // the loop at once.
  for (std::size_t i = s.size(); i-- > 1;)
    if (s[i] == sep && IsDigit(s[i - 1])) return i;
  return String::npos;
}

String ReplaceChars(String s, Char from, Char to, std::size_t end) {
  for (std::size_t i = 0; i < end && i < s.size(); ++i)
    if (s[i] == from) s[i] = to;
  return s;
}

// Lower case unit by unit, so positions in the copy are positions in the original.
String LowerUnits(const String& s) {
  String out = s;
  for (Char& c : out) {
    const String lower = AnsiLowerCase(String(1, c));
    // A unit whose lower-case form is longer than one unit stays as it is, because a change of
    // length would shift the positions ReplaceWideText relies on.
    if (lower.size() == 1) c = lower[0];
  }
  return out;
}

}  // namespace

// ---- Wide strings ----------------------------------------------------------------------------------

int WideStrCompare(const String& S1, const String& S2) { return AnsiCompareStr(S1, S2); }
int WideStrCompareText(const String& S1, const String& S2) { return AnsiCompareText(S1, S2); }
String WideStrLower(const String& S) { return AnsiLowerCase(S); }

int FindWideSubStrFrom(const String& SubStr, const String& S, int Offset) {
  if (SubStr.empty() || S.empty() || Offset > static_cast<int>(S.size())) return 0;
  // Offset below 1 counts as 1, and the bound keeps the compared window inside S: "bc" in "abc" is
  // last tried at 2, where it is found. The first unit must match exactly before the slower
  // linguistic comparison is made.
  for (int i = Offset < 1 ? 1 : Offset; i + static_cast<int>(SubStr.size()) - 1 <= static_cast<int>(S.size()); ++i)
    if (S[i - 1] == SubStr[0] && WideStrCompare(S.substr(i - 1, SubStr.size()), SubStr) == 0) return i;
  return 0;
}

int FindWideSubStr(const String& SubStr, const String& S) { return FindWideSubStrFrom(SubStr, S, 1); }
void WideStrInsert(const String& Source, String& Dest, int Index) { Insert(Source, Dest, Index); }
void WideStrDelete(String& S, int Index, int Count) { Delete(S, Index, Count); }
String WideStrFormat(const String& Fmt, TVarRecs Args) { return Format(Fmt, Args); }

String WideStrReplace(const String& S, const String& Old, const String& New, TReplaceFlags Flags) {
  return StringReplace(S, Old, New, Flags);
}

String ReplaceWideText(const String& S, const String& Old, const String& New, int Flags) {
  if (Old.empty()) return S;
  const bool ignoreCase = (Flags & rwtIgnoreCase) != 0;
  const String haystack = ignoreCase ? LowerUnits(S) : S;
  const String needle = ignoreCase ? LowerUnits(Old) : Old;
  String out;
  std::size_t from = 0;
  // The search runs on the lowered copies but the output is cut from S, so unreplaced text keeps
  // its case. The scan resumes behind the match and does not look into New: replacing every "aa"
  // by "b" in "aaa" gives "ba".
  for (std::size_t at; (at = haystack.find(needle, from)) != String::npos;) {
    out.append(S, from, at - from).append(New);
    from = at + needle.size();
    if ((Flags & rwtReplaceAll) == 0) break;
  }
  return out.append(S, from, String::npos);
}

// The range test comes first so that the set is not asked about a unit of 256 or more.
bool CharInAnsiSet(Char C, const TQExportCharSet& Set) { return C < 256 && Set.test(C); }

void AppendQuotedText(String& Out, const String& Text, Char Quote) {
  Out += Quote;
  // Runs between quotes go in whole.
  for (std::size_t from = 0;;) {
    const std::size_t at = Text.find(Quote, from);
    if (at == String::npos) {
      Out.append(Text, from);
      break;
    }
    // The run is copied with its closing quote, and the next line adds the second one: a"b becomes
    // "a""b".
    Out.append(Text, from, at + 1 - from);
    Out += Quote;
    from = at + 1;
  }
  Out += Quote;
}

AnsiString UpperCaseAsciiAnsi(const AnsiString& S) {
  AnsiString out = S;
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// ---- File names and folders ------------------------------------------------------------------------

String DateTimeStampedFileName(const String& FileName) { return DateTimeStampedFileName(FileName, Now()); }

String DateTimeStampedFileName(const String& FileName, TDateTime Stamp) {
  // The separators, and the pattern characters that stand for them, would put "/" or ":" into
  // the name.
  String pattern;
  // A short date format of yyyy-MM-dd with "-" as the date separator contributes yyyyMMdd to the
  // pattern.
  for (Char c : u"_" + FormatSettings.ShortDateFormat + u"_" + FormatSettings.ShortTimeFormat)
    if (c != FormatSettings.DateSeparator && c != FormatSettings.TimeSeparator && c != u'/' && c != u':')
      pattern += c;
  const String ext = ExtractFileExt(FileName);
  return FileName.substr(0, FileName.size() - ext.size()) + FormatDateTime(pattern, Stamp) + ext;
}

// The extension is cut where it ends the name: the same text earlier in the path (a folder named
// "site.html.d") must not move the pages out of the folder.
String MakeNumberedFileName(const String& FileName, int Number, int Digits) {
  const String ext = ExtractFileExt(FileName);
  const String base = FileName.substr(0, FileName.size() - ext.size());
  // The pattern is a row of Digits zeros, so 7 with 3 digits gives 007; below 1 the number is
  // written without padding.
  const String number = Digits < 1 ? IntToStr(Number) : FormatFloat(String(Digits, u'0'), Number);
  return base + number + ext;
}

bool CheckDirectoryExists(const String& Dir) { return DirectoryExists(Dir); }
void CreateDirectoryPath(const String& Dir) { ForceDirectories(Dir); }

// ---- Separators ---------------------------------------------------------------------------------------

String ReplaceCharWithComma(const String& S, Char C) { return C == u',' ? S : ReplaceChars(S, C, u',', S.size()); }
String ReplaceCommaWithChar(const String& S, Char C) { return C == u',' ? S : ReplaceChars(S, u',', C, S.size()); }

String ConvertToInvariantSeparators(const String& S, Char DecimalSep, Char ThousandSep) {
  String out = S;
  std::size_t end = out.size();
  if (DecimalSep != u'.') {
    const std::size_t at = LastSeparatorAfterDigit(out, DecimalSep);
    if (at != String::npos) {
      out[at] = u'.';
      end = at;
    }
  }
  // Only grouping marks before the decimal mark are changed. In "1.234,56" the comma at index 5
  // has just become a dot, and the limit of 5 keeps that dot from turning back into a comma.
  // Without a decimal mark the whole text is covered, so "1.234" becomes "1,234".
  return ReplaceChars(out, ThousandSep, u',', end);
}

String ConvertFromInvariantSeparators(const String& S, Char DecimalSep, Char ThousandSep) {
  String out = S;
  const std::size_t at = LastSeparatorAfterDigit(out, u'.');
  if (at != String::npos && DecimalSep != u'.') out[at] = DecimalSep;
  // The decimal position is the limit here too, even when the dot stays a dot: "1,234.56" first
  // becomes "1,234,56", then only the comma at index 1 changes, giving "1.234,56".
  return ReplaceChars(out, u',', ThousandSep, at == String::npos ? out.size() : at);
}

String LastDecimalSeparatorToDot(const String& S) {
  const Char sep = FormatSettings.DecimalSeparator;
  String out = S;
  // Unlike the conversions above, this takes the last separator whether or not a digit precedes
  // it, and leaves earlier ones alone.
  const std::size_t at = out.rfind(sep);
  if (sep != u'.' && at != String::npos) out[at] = u'.';
  return out;
}

Char GetLocaleListSeparator() { return FormatSettings.ListSeparator ? FormatSettings.ListSeparator : u','; }

double StrToDouble(const String& S) { return StrToFloat(S); }

// ---- Page units and paper -----------------------------------------------------------------------------

int InchesToDots(double X) { return static_cast<int>(std::trunc(X * 72)); }
// The fraction is cut, not rounded: 210 mm is 595.27 dots and gives 595.
int MillimetersToDots(double X) { return static_cast<int>(std::trunc(X / 25.4 * 72)); }
double DotsToInches(double D) { return D / 72; }
double DotsToMillimeters(double D) { return D / 72 * 25.4; }

int UnitsToDots(TQExportUnits Units, double X) {
  switch (Units) {
    case unInch: return InchesToDots(X);
    case unMillimeter: return MillimetersToDots(X);
    case unDot: break;
  }
  return static_cast<int>(std::trunc(X));
}

double UnitsToPoints(TQExportUnits Units, double X) {
  switch (Units) {
    case unInch: return X * 72;
    case unMillimeter: return X / 25.4 * 72;
    case unDot: break;
  }
  return X;
}

// Rounded for inches and millimetres, so a round trip can lose a dot: 595 dots give 8.26 inches,
// which UnitsToDots turns into 594. In millimetres the same 595 gives 210.
double DotsToUnits(TQExportUnits Units, double D) {
  switch (Units) {
    case unInch: return RoundToDecimals(2, DotsToInches(D));
    case unMillimeter: return std::nearbyint(DotsToMillimeters(D));
    case unDot: break;
  }
  return D;
}

double RoundToDecimals(int N, double X) {
  const double scale = std::pow(10.0, N);
  return std::nearbyint(X * scale) / scale;
}

namespace {
struct TPaper {
  double Width, Height;
};
// The ISO and JIS papers are whole millimetres.
constexpr double Mm(double X) { return X / 25.4; }
// Sizes are in inches. PageFormatWidth and PageFormatHeight use the TQExportPageFormat value
// directly as the row number, so the rows must stay in the order of that enum and a new format
// needs its row here.
constexpr TPaper kPaper[] = {{8.5, 11},           {8.5, 14},    {Mm(297), Mm(420)}, {Mm(210), Mm(297)},
                             {Mm(148), Mm(210)},  {Mm(182), Mm(257)}, {14.875, 11},      {8.5, 12},
                             {Mm(210), Mm(297)}};
}  // namespace

double PageFormatWidth(TQExportPageFormat Format) { return kPaper[Format].Width; }
double PageFormatHeight(TQExportPageFormat Format) { return kPaper[Format].Height; }

// ---- Code pages -------------------------------------------------------------------------------------------

namespace {

constexpr DWORD kCodePageFlags = WC_COMPOSITECHECK | WC_DISCARDNS | WC_SEPCHARS | WC_DEFAULTCHAR;

// usedDefault (when given) tells whether a character became the page's default character.
AnsiString ConvertToCodePage(const String& S, Cardinal CodePage, bool* usedDefault) {
  // WideCharToMultiByte treats a zero length as an error, so an empty text must not reach it.
  if (S.empty()) return AnsiString();
  const int length = static_cast<int>(S.size());
  // The first call only measures. The explicit length means no terminating zero is counted, and
  // both calls must use the same flags for the measured size to fit the bytes written.
  const int needed = WideCharToMultiByte(CodePage, kCodePageFlags, S.data(), length, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) RaiseLastOSError();
  AnsiString out(static_cast<std::size_t>(needed), '\0');
  if (WideCharToMultiByte(CodePage, kCodePageFlags, S.data(), length, out.data(), needed, nullptr, usedDefault) <= 0)
    RaiseLastOSError();
  return out;
}

}  // namespace

AnsiString WideToCodePage(const String& S, Cardinal CodePage) { return ConvertToCodePage(S, CodePage, nullptr); }

bool CodePageHolds(const String& S, Cardinal CodePage) {
  bool usedDefault = false;
  // The bytes are dropped; only the flag matters. An empty text leaves it false and so counts as
  // held, and a failed conversion raises here as well.
  ConvertToCodePage(S, CodePage, &usedDefault);
  return !usedDefault;
}

}  // namespace QExport4
