#pragma once
// Integers as text and back, to the framework's rules.

#include "platform/system/Types.h"

String IntToStr(Integer value);
String IntToStr(Int64 value);
// Unsigned arguments (sizes, DWORDs) would otherwise be ambiguous between the two above.
String IntToStr(Cardinal value);
String IntToStr(UInt64 value);
String UIntToStr(Cardinal value);
String UIntToStr(UInt64 value);
// Upper-case hexadecimal, at least `digits` digits (zero-padded); never truncated.
String IntToHex(Int64 value, Integer digits);

// Decimal with an optional sign, or hexadecimal after "$", "0x", "0X" or "x" (two's complement
// bit patterns allowed: "$FFFFFFFF" = -1). Leading blanks are skipped; anything after the
// number (trailing blanks too), an empty text or a value out of range raises EConvertError
// "'<text>' is not a valid integer value".
Integer StrToInt(const String& text);
Int64 StrToInt64(const String& text);
Integer StrToIntDef(const String& text, Integer fallback);
Int64 StrToInt64Def(const String& text, Int64 fallback);
bool TryStrToInt(const String& text, Integer& value);
bool TryStrToInt64(const String& text, Int64& value);
