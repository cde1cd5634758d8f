/*
 * Makes a name fit for a one-line message by replacing control characters and line separators with
 * visible escapes, leaving other characters as they are.
 */
#include "platform/system/FileNameText.h"

namespace {

// The C0 and C1 controls, DEL, and the two separators that text layout breaks lines at.
bool ShownEscaped(Char c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

void AppendHex(String& out, unsigned value, int digits) {
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  // Takes the highest digit first: 0x2028 with four digits shifts by 12, 8, 4 and 0.
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xF];
}

}  // namespace

String NameInMessage(std::u16string_view name) {
  String shown;
  shown.reserve(name.size());
  for (Char c : name) {
    if (!ShownEscaped(c)) {
      // A backslash passes unchanged, so the result cannot be reliably turned back into the name.
      shown += c;
    } else if (c == u'\n') {
      shown += u"\\n";
    } else if (c == u'\r') {
      shown += u"\\r";
    } else if (c == u'\t') {
      shown += u"\\t";
    } else if (c <= 0xFF) {
      shown += u"\\x";
      AppendHex(shown, c, 2);
    } else {
      shown += u"\\u";
      AppendHex(shown, c, 4);
    }
  }
  return shown;
}
