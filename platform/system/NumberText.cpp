/*
 * Converts integers to decimal or hexadecimal text and back. Parsing runs through ParseInteger,
 * which builds an unsigned magnitude, checks the range before taking each digit and applies the
 * sign last. The public parsers around it differ in width and in how they report failure: a false
 * result, an exception or a fallback value.
 */
#include "platform/system/NumberText.h"

#include <charconv>

#include "platform/system/Exceptions.h"

namespace {

String Ascii(const char* first, const char* last) { return String(first, last); }

template <typename T>
String DecimalText(T value) {
  // The longest 64-bit text has 20 characters, so to_chars cannot run out of room. It writes no
  // terminator, hence the end pointer.
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return Ascii(buffer, result.ptr);
}

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

// Parses into a 64-bit value; `bits` limits the range (32 or 64). Hexadecimal accepts the full
// unsigned range of that width as a bit pattern, decimal the signed range.
bool ParseInteger(const String& text, int bits, Int64& value) {
  // Only leading blanks are skipped; a trailing one fails as a non-digit.
  std::size_t i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
    negative = text[i] == u'-';
    ++i;
  }
  bool hex = false;
  // The sign comes before the prefix, so "-$10" is -16. A bare "x10" is accepted too, as 16.
  if (i < text.size() && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
    hex = true;
    i += 2;
  }
  // Refuses empty text, and a sign or prefix with no digits after it.
  if (i == text.size()) return false;
  UInt64 magnitude = 0;
  if (hex) {
    const UInt64 limit = bits == 32 ? 0xFFFFFFFFull : ~0ull;
    for (; i < text.size(); ++i) {
      int digit = HexDigit(text[i]);
      // A magnitude above limit >> 4 would lose its top bits in the shift. For 32 bits "$FFFFFFFF"
      // passes and a ninth significant digit is refused.
      if (digit < 0 || magnitude > (limit >> 4)) return false;
      magnitude = magnitude << 4 | static_cast<UInt64>(digit);
    }
    // The 32-bit pattern is sign-extended, so "$FFFFFFFF" gives -1.
    Int64 pattern = bits == 32 ? static_cast<Int64>(static_cast<Integer>(static_cast<Cardinal>(magnitude)))
                               : static_cast<Int64>(magnitude);
    value = negative ? static_cast<Int64>(0ull - static_cast<UInt64>(pattern)) : pattern;
    // Negating -2147483648 gives 2147483648, which does not fit. value is already written here, so
    // the result must be tested before using it.
    if (bits == 32 && negative && pattern == INT32_MIN) return false;
    return true;
  }
  // The negative side reaches one further, which lets "-2147483648" through.
  const UInt64 limit = (bits == 32 ? 0x7FFFFFFFull : 0x7FFFFFFFFFFFFFFFull) + (negative ? 1 : 0);
  for (; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c < u'0' || c > u'9') return false;
    UInt64 digit = c - u'0';
    // Tested before multiplying, so nothing overflows: after 214748364, a 7 passes the 32-bit
    // limit and an 8 is refused.
    if (magnitude > (limit - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  // Negating as unsigned avoids signed overflow for the lowest Int64.
  value = negative ? static_cast<Int64>(0ull - magnitude) : static_cast<Int64>(magnitude);
  return true;
}

[[noreturn]] void RaiseInvalidInteger(const String& text) {
  throw EConvertError(u"'%s' is not a valid integer value", {text});
}

}  // namespace

String IntToStr(Integer value) { return DecimalText(value); }
String IntToStr(Int64 value) { return DecimalText(value); }
String IntToStr(Cardinal value) { return DecimalText(value); }
String IntToStr(UInt64 value) { return DecimalText(value); }
String UIntToStr(Cardinal value) { return DecimalText(value); }
String UIntToStr(UInt64 value) { return DecimalText(value); }

String IntToHex(Int64 value, Integer digits) {
  static const char16_t hexDigits[] = u"0123456789ABCDEF";
  char16_t buffer[16];
  std::size_t length = 0;
  UInt64 v = static_cast<UInt64>(value);
  do {
    // Fills the buffer from its end; the do loop gives zero one digit.
    buffer[15 - length++] = hexDigits[v & 15];
    v >>= 4;
  } while (v != 0);
  // digits is a minimum, never a cut: 0x1A with 4 gives "001A", while -1 with 2 still gives
  // sixteen F digits.
  std::size_t width = digits > static_cast<Integer>(length) ? static_cast<std::size_t>(digits) : length;
  String out(width - length, u'0');
  out.append(buffer + 16 - length, length);
  return out;
}

bool TryStrToInt(const String& text, Integer& value) {
  // Parsing into a local leaves the caller's value untouched on failure.
  Int64 v;
  if (!ParseInteger(text, 32, v)) return false;
  value = static_cast<Integer>(v);
  return true;
}

bool TryStrToInt64(const String& text, Int64& value) { return ParseInteger(text, 64, value); }

Integer StrToInt(const String& text) {
  Integer value;
  if (!TryStrToInt(text, value)) RaiseInvalidInteger(text);
  return value;
}

Int64 StrToInt64(const String& text) {
  Int64 value;
  if (!TryStrToInt64(text, value)) RaiseInvalidInteger(text);
  return value;
}

Integer StrToIntDef(const String& text, Integer fallback) {
  Integer value;
  return TryStrToInt(text, value) ? value : fallback;
}

Int64 StrToInt64Def(const String& text, Int64 fallback) {
  Int64 value;
  return TryStrToInt64(text, value) ? value : fallback;
}
