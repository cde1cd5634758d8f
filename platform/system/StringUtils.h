#pragma once
// The framework's string routines on String (UTF-16 units). Positions are 1-based and count
// units, as callers expect. The "Ansi" comparisons are linguistic and case-aware for all of
// Unicode; the plain ones (UpperCase, CompareText...) touch ASCII letters only.

#include <string_view>

#include "platform/system/Set.h"
#include "platform/system/Types.h"

enum TReplaceFlag { rfReplaceAll, rfIgnoreCase };
using TReplaceFlags = Set<TReplaceFlag>;

// Leading and/or trailing characters <= ' ' (spaces and controls) removed.
String Trim(const String& s);
String TrimLeft(const String& s);
String TrimRight(const String& s);

// ASCII only: other characters are left as they are.
String UpperCase(const String& s);
String LowerCase(const String& s);
// Ordinal after ASCII upper-casing; negative, 0 or positive.
int CompareText(const String& a, const String& b);
bool SameText(const String& a, const String& b);
// Ordinal by UTF-16 unit, case-sensitive.
int CompareStr(const String& a, const String& b);
bool SameStr(const String& a, const String& b);

// Unicode case mapping, independent of the process locale.
String AnsiUpperCase(const String& s);
String AnsiLowerCase(const String& s);
// Linguistic order, the same on every machine: symbols and punctuation before digits before
// letters; letters by their base letter first ("é" sorts with "e"), accents next, and for the
// case-sensitive AnsiCompareStr lower case before upper case last. A base letter followed by a
// combining mark equals its precomposed form. Digits compare one by one ("COM10" < "COM2").
// Returns -1, 0 or 1.
int AnsiCompareText(const String& a, const String& b);
int AnsiCompareStr(const String& a, const String& b);
bool AnsiSameText(const String& a, const String& b);
bool AnsiSameStr(const String& a, const String& b);

// 1-based position of sub in s (0 when absent or sub is empty); PosEx starts at offset.
int Pos(const String& sub, const String& s);
int PosEx(const String& sub, const String& s, int offset = 1);
// count units from index; an index below 1 counts from the start, past the end gives "".
String Copy(const String& s, int index, int count);
// Removes count units from index; out-of-range index or count <= 0 does nothing.
void Delete(String& s, int index, int count);
// Inserts source before index (clamped to 1..length+1).
void Insert(const String& source, String& s, int index);
// Replaces the first (or every, with rfReplaceAll) occurrence; rfIgnoreCase matches with the
// Unicode case mapping. An empty oldPattern changes nothing.
String StringReplace(const String& s, const String& oldPattern, const String& newPattern,
                     TReplaceFlags flags);

// Quote + text with every quote doubled + quote.
String QuotedStr(const String& s);
String AnsiQuotedStr(const String& s, Char quote);
// Reads a quoted text at the start of src: "" when src does not start with quote; doubled quotes
// become one; src is advanced past the closing quote (or to the end when it is missing).
String AnsiExtractQuotedStr(std::u16string_view& src, Char quote);
// The unquoted text of s; s itself when it is not quoted at both ends and nothing was extracted.
String AnsiDequotedStr(const String& s, Char quote);

String StringOfChar(Char c, int count);

// Surrogate pairs: a "lead" unit starts a pair, a "trail" unit ends it.
bool IsLeadChar(Char c);
bool IsTrailChar(Char c);
// The first count units of s, one fewer when the cut would split a surrogate pair.
String LeftUnits(const String& s, int count);
