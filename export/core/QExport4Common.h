#pragma once
// Routines the exporters, their writers and the export dialog share: wide-string search and
// replace, output file names, number separators, page units and paper sizes, and code-page
// conversion. Positions are 1-based, as in the platform's string routines.

#include "export/core/QExport4Types.h"
#include "platform/system/StringUtils.h"
#include "platform/system/Types.h"

namespace QExport4 {

// ---- Wide strings (comparisons are linguistic) ------------------------------------------------

int WideStrCompare(const String& S1, const String& S2);
int WideStrCompareText(const String& S1, const String& S2);
String WideStrLower(const String& S);
// Position of SubStr in S at or after Offset; 0 when either is empty, Offset lies past the end
// of S, or there is none.
int FindWideSubStrFrom(const String& SubStr, const String& S, int Offset);
int FindWideSubStr(const String& SubStr, const String& S);
void WideStrInsert(const String& Source, String& Dest, int Index);
void WideStrDelete(String& S, int Index, int Count);
String WideStrFormat(const String& Format, TVarRecs Args);
String WideStrReplace(const String& S, const String& Old, const String& New, TReplaceFlags Flags);
// Flags bit 0: every occurrence (else the first); bit 1: ignore case (the result keeps the
// letters of S). An empty Old leaves S as it is.
constexpr int rwtReplaceAll = 1;
constexpr int rwtIgnoreCase = 2;
String ReplaceWideText(const String& S, const String& Old, const String& New, int Flags);
bool CharInAnsiSet(Char C, const TQExportCharSet& Set);
// Text between Quote characters, a Quote inside doubled (a separated-values cell).
void AppendQuotedText(String& Out, const String& Text, Char Quote);
// Only a..z made upper-case.
AnsiString UpperCaseAsciiAnsi(const AnsiString& S);
inline AnsiString EmptyAnsiString() { return AnsiString(); }

// ---- File names and folders --------------------------------------------------------------------

// FileName with "_<date>_<time>" before its extension, the date and time in the locale's short
// formats with their separators left out.
String DateTimeStampedFileName(const String& FileName);
String DateTimeStampedFileName(const String& FileName, TDateTime Stamp);
// page.html, 3, 4 -> page0003.html.
String MakeNumberedFileName(const String& FileName, int Number, int Digits);
bool CheckDirectoryExists(const String& Dir);
void CreateDirectoryPath(const String& Dir);

// ---- Separators ----------------------------------------------------------------------------------

String ReplaceCharWithComma(const String& S, Char C);
String ReplaceCommaWithChar(const String& S, Char C);
// 1.234,56 with "," and "." -> 1,234.56; also for formats (#.##0,00 -> #,##0.00).
String ConvertToInvariantSeparators(const String& S, Char DecimalSep, Char ThousandSep);
String ConvertFromInvariantSeparators(const String& S, Char DecimalSep, Char ThousandSep);
String LastDecimalSeparatorToDot(const String& S);
Char GetLocaleListSeparator();
// The process-wide settings; a text that is no number raises EConvertError.
double StrToDouble(const String& S);
inline int MinInteger(int A, int B) { return A < B ? A : B; }
inline int MaxInteger(int A, int B) { return A > B ? A : B; }

// ---- Page units and paper --------------------------------------------------------------------

int InchesToDots(double X);
int MillimetersToDots(double X);
double DotsToInches(double D);
double DotsToMillimeters(double D);
int UnitsToDots(TQExportUnits Units, double X);
// The exact points, not cut to whole ones.
double UnitsToPoints(TQExportUnits Units, double X);
double DotsToUnits(TQExportUnits Units, double D);
// The nearest multiple of 10^-N, halves to even.
double RoundToDecimals(int N, double X);
double PageFormatWidth(TQExportPageFormat Format);
double PageFormatHeight(TQExportPageFormat Format);

// ---- Code pages ----------------------------------------------------------------------------------

// S in a code page (0, 1, 2: the user's ANSI, OEM, Macintosh pages), composed where the page has
// the composed character, with its default character for what it lacks. A failed conversion
// raises the operating-system error.
AnsiString WideToCodePage(const String& S, Cardinal CodePage);
// Whether WideToCodePage writes every character of S as itself, none as the default character.
bool CodePageHolds(const String& S, Cardinal CodePage);

}  // namespace QExport4
