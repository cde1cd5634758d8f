/*
 * Decides which UTF-16 text counts as an identifier and compares identifiers. A character class
 * for the first position is widened with digits for later positions, and IsValidIdent applies both
 * across a whole name, walking by code point. Comparison folds ASCII letters alone, so "Form1"
 * equals "FORM1" while accented letters must match exactly.
 */
#include "platform/classes/Identifiers.h"

namespace {

// Letter blocks of the scripts a name may use; punctuation and symbols of those scripts
// (CJK punctuation, full-width forms' symbols) stay outside.
bool IsNonAsciiLetter(Char c) {
  struct Range { Char First, Last; };
  static constexpr Range letters[] = {
      {0x00AA, 0x00AA}, {0x00B5, 0x00B5}, {0x00BA, 0x00BA}, {0x00C0, 0x00D6}, {0x00D8, 0x00F6},
      {0x00F8, 0x02AF}, {0x0370, 0x03FF}, {0x0400, 0x052F}, {0x0531, 0x058F}, {0x05D0, 0x05EA},
      {0x0620, 0x064A}, {0x0E01, 0x0E30}, {0x1E00, 0x1FFF}, {0x3005, 0x3007}, {0x3041, 0x3096},
      {0x30A1, 0x30FA}, {0x3105, 0x312F}, {0x3131, 0x318E}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF},
      {0xAC00, 0xD7A3}, {0xD800, 0xDFFF}, {0xF900, 0xFAFF}, {0xFF21, 0xFF3A}, {0xFF41, 0xFF5A},
      {0xFF66, 0xFFDC},
  };
  for (const Range& r : letters)
    if (c >= r.First && c <= r.Last) return true;
  return false;
}

}  // namespace

bool IsIdentStartChar(Char c) {
  // The 0x80 test spares ASCII characters the table scan. Surrogate halves pass here one unit at a
  // time, so their pairing is left to IsValidIdent.
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || (c >= 0x80 && IsNonAsciiLetter(c));
}

bool IsIdentChar(Char c) { return IsIdentStartChar(c) || (c >= u'0' && c <= u'9'); }

bool IsValidIdent(std::u16string_view name) {
  if (name.empty() || !IsIdentStartChar(name[0])) return false;
  // No increment here: NextCodePoint moves i, by two units for a surrogate pair.
  for (std::size_t i = 0; i < name.size();) {
    if (!IsIdentChar(name[i])) return false;
    // A surrogate must be one half of a pair.
    if (IsSurrogate(NextCodePoint(name, i))) return false;
  }
  return true;
}

Char UpCaseIdentChar(Char c) { return (c >= u'a' && c <= u'z') ? static_cast<Char>(c - 32) : c; }

bool SameIdent(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (UpCaseIdentChar(a[i]) != UpCaseIdentChar(b[i])) return false;
  return true;
}
