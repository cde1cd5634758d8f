/*
 * Encodes large values as literals for SQL scripts: as hexadecimal digits, as octal escapes or as
 * text with its special characters escaped. The byte-based forms wrap the ANSI text in a
 * TStringStream and share HexEncodeStream or OctalEscapeStream, which rewind the stream before
 * reading. Length limits are tested on the input, before encoding makes it longer.
 */
#include "export/core/QExport4SqlLiterals.h"

#include <limits>
#include <string>

#include "platform/system/CodePages.h"
#include "platform/system/StringStream.h"

namespace QExport4 {

namespace {

constexpr Int64 kNoLimit = std::numeric_limits<Int64>::max();

String HexOfText(const String& Value, const String& Prefix, const String& Suffix, Int64 Limit) {
  TStringStream bytes(StringToAnsi(Value));
  return HexEncodeStream(bytes, Prefix, Suffix, Limit);
}

String DoubledQuotes(const String& S) {
  String out;
  for (Char c : S) {
    out += c;
    if (c == u'\'') out += c;
  }
  return out;
}

}  // namespace

String ByteToHex(Byte B) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  return String{kDigits[B >> 4], kDigits[B & 15]};
}

String HexEncodeStream(TStream& Stream, const String& Prefix, const String& Suffix, Int64 Limit) {
  // Limit itself is already too long: with DB2's 16336 the longest value has 16335 bytes, or 32670
  // digits.
  if (Stream.Size() >= Limit) return kBlobTooLong;
  String out = Prefix;
  Stream.SetPosition(0);
  Byte block[256];
  for (Integer n; (n = Stream.Read(block, sizeof block)) > 0;)
    for (Integer i = 0; i < n; ++i) out += ByteToHex(block[i]);
  return out + Suffix;
}

String StreamToHexLiteral(TStream& Stream) { return HexEncodeStream(Stream, u"0x", u"", kNoLimit); }

String OctalEscapeText(const AnsiString& Bytes, bool Quote) {
  String out;
  for (char ch : Bytes) {
    // char may be signed; without the cast a byte such as 233 would be negative and shift into
    // wrong digits. As a Byte it gives 3, 5 and 1, so the escape ends in 351.
    const Byte b = static_cast<Byte>(ch);
    if (b < 32 || b > 126 || b == '\'' || b == '\\') {
      out += u"\\\\";
      out += static_cast<Char>(u'0' + (b >> 6));
      out += static_cast<Char>(u'0' + ((b >> 3) & 7));
      out += static_cast<Char>(u'0' + (b & 7));
    } else {
      out += static_cast<Char>(b);
    }
  }
  return Quote ? u"'" + out + u"'" : out;
}

String OctalEscapeStream(TStream& Stream) {
  String out;
  Stream.SetPosition(0);
  char block[2048];
  // Each byte is escaped by itself, so a block boundary cannot split an escape. The blocks are
  // left unquoted because one pair of quotes goes around the whole.
  for (Integer n; (n = Stream.Read(block, sizeof block)) > 0;) out += OctalEscapeText(AnsiString(block, n), false);
  return u"'" + out + u"'";
}

String DB2BlobLiteral(const String& Value) { return HexOfText(Value, u"BLOB(X'", u"')", 16336); }

String IBBlobLiteral(const String& Value) {
  // Counts UTF-16 units before escaping, so 65536 units pass even if the result is longer.
  if (Value.size() >= 65537) return kBlobTooLong;
  String out;
  for (Char c : Value) {
    switch (c) {
      case u'"': out += u"\\\""; break;
      case u'\\': out += u"\\\\"; break;
      case 26: out += u"\\Z"; break;
      case u'\n': out += u"\\n"; break;
      case u'\r': out += u"\\r"; break;
      case 0: out += u"\\0"; break;
      case u'\'': out += u"''"; break;
      default: out += c;
    }
  }
  return out;
}

String MSBlobLiteral(const String& Value) {
  TStringStream bytes(StringToAnsi(Value));
  return StreamToHexLiteral(bytes);
}

// An empty value would otherwise become 0x without digits.
String MySQLBlobLiteral(const String& Value) { return Value.empty() ? u"''" : MSBlobLiteral(Value); }

String OracleLobLiteral(const String& Value, TFieldType FieldType) {
  // Characters are counted here, for both forms. The hexadecimal form then has its own limit in
  // bytes: 4000 characters pass as a CLOB, but 4000 bytes are refused by HexOfText.
  if (Value.size() > 4000) return u"'-- !!! LOB value is too long !!! --'";
  if (FieldType == ftOraClob) return u"TO_CLOB('" + DoubledQuotes(Value) + u"')";
  return HexOfText(Value, u"HEXTORAW('", u"')", 4000);
}

String PgBlobLiteral(const String& Value) {
  TStringStream bytes(StringToAnsi(Value));
  return OctalEscapeStream(bytes);
}

}  // namespace QExport4
