#pragma once
// SQL literals for large (BLOB and CLOB) values, one per script dialect, and their building
// blocks. Except for the InterBase form, which works on the characters, a value's text is first
// turned into bytes in the user's ANSI code page. Values too long for a dialect give a quoted
// comment text instead of failing.

#include "platform/data/FieldTypes.h"
#include "platform/system/Stream.h"
#include "platform/system/Types.h"

namespace QExport4 {

String DB2BlobLiteral(const String& Value);
String IBBlobLiteral(const String& Value);
String MSBlobLiteral(const String& Value);
String MySQLBlobLiteral(const String& Value);
// FieldType ftOraClob gives TO_CLOB('...'); any other type the bytes in HEXTORAW('...').
String OracleLobLiteral(const String& Value, TFieldType FieldType);
String PgBlobLiteral(const String& Value);

// Two upper-case hexadecimal digits.
String ByteToHex(Byte B);
// TooLongText when the stream holds Limit bytes or more; else Prefix, the digits of every byte
// from the start, Suffix.
String HexEncodeStream(TStream& Stream, const String& Prefix, const String& Suffix, Int64 Limit);
String StreamToHexLiteral(TStream& Stream);
// Bytes below 32, above 126, the single quote and the backslash as two backslashes and three
// octal digits; with Quote the whole in single quotes (an empty input gives two of them).
String OctalEscapeText(const AnsiString& Bytes, bool Quote);
String OctalEscapeStream(TStream& Stream);

inline constexpr char16_t kBlobTooLong[] = u"'-- BLOB string is too long --'";

}  // namespace QExport4
