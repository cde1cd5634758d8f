/*
 * Trims, cases, compares, searches, edits and quotes UTF-16 text. Unicode case mapping goes one
 * code point at a time through a shared locale, and the linguistic comparisons build on it: a
 * character gets three weights, WeightReader yields them in text order, and CompareLevel walks two
 * texts side by side, one level per pass. AnsiTextKey writes the first two levels into a key, so
 * it must change together with LinguisticCompare. The search and editing routines take 1-based
 * positions and turn them into 0-based ones for std::u16string.
 */
#include "platform/system/StringUtils.h"
#include "platform/system/TextKey.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <array>

#include "platform/system/Composition.h"

namespace {

bool IsBlank(Char c) { return c <= u' '; }

Char AsciiUpper(Char c) { return c >= u'a' && c <= u'z' ? static_cast<Char>(c - 32) : c; }
Char AsciiLower(Char c) { return c >= u'A' && c <= u'Z' ? static_cast<Char>(c + 32) : c; }

// The built-in C.UTF-8 locale gives the full Unicode case tables whatever the process locale is.
locale_t UnicodeLocale() {
  // Made on first use and then kept. newlocale returns null when the locale is not available, so
  // MapCase and ComputeWeights test it and fall back to ASCII rules.
  static locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return locale;
}

char32_t MapCase(char32_t c, bool upper) {
  locale_t loc = UnicodeLocale();
  if (!loc) return upper ? AsciiUpper(static_cast<Char>(c)) : AsciiLower(static_cast<Char>(c));
  return static_cast<char32_t>(upper ? towupper_l(static_cast<wint_t>(c), loc)
                                     : towlower_l(static_cast<wint_t>(c), loc));
}

String MapString(const String& s, bool upper) {
  String out;
  out.reserve(s.size());
  // NextCodePoint moves i by one or two units, so the loop has no step of its own.
  for (std::size_t i = 0; i < s.size();) {
    char32_t c = NextCodePoint(s, i);
    char32_t m = MapCase(c, upper);
    // Keep the unit count when a mapping would move a character between planes.
    AppendCodePoint(out, (c >= 0x10000) == (m >= 0x10000) ? m : c);
  }
  return out;
}

// ---- Linguistic comparison ---------------------------------------------------------------------

// One character's weights: primary (class, then base letter ignoring case and accents),
// secondary (the accented form), tertiary (case).
struct Weights {
  char32_t primary;
  char32_t secondary;
  int tertiary;
};

// The order of the values is the sort order, because ComputeWeights puts the class above the 24
// bits that hold the base character.
enum CharClass : char32_t { classSymbol = 1, classDigit = 2, classLetter = 3 };

// Strips accents until a bare character is left. Both "é" and "É" get primary 0x03000065 (class 3,
// base 0x65) and secondary 0xE9; they differ in tertiary, 0 against 1. A plain "e" has the same
// primary but secondary 0, so it sorts before them.
Weights ComputeWeights(char32_t c) {
  locale_t loc = UnicodeLocale();
  char32_t lower = MapCase(c, false);
  int tertiary = lower != c ? 1 : 0;
  char32_t base = lower;
  char32_t secondary = 0;
  char16_t b, m;
  // DecomposeChar takes a single 16-bit unit, hence the limit. The loop repeats for characters
  // with several accents, while secondary keeps the full accented form.
  while (base < 0x10000 && DecomposeChar(static_cast<char16_t>(base), b, m)) {
    secondary = lower;  // accented: order by the accented lower-case form after the base
    base = b;
  }
  char32_t cls;
  if (c >= u'0' && c <= u'9') cls = classDigit;
  else if (loc ? iswalpha_l(static_cast<wint_t>(base), loc) : ((base | 32) >= u'a' && (base | 32) <= u'z'))
    cls = classLetter;
  else cls = classSymbol;
  return {(cls << 24) | base, secondary, tertiary};
}

// Sorted lists compare mostly ASCII names: those weights come from a table.
Weights WeightsOf(char32_t c) {
  static const auto ascii = [] {
    std::array<Weights, 128> table{};
    for (char32_t a = 0; a < 128; ++a) table[a] = ComputeWeights(a);
    return table;
  }();
  return c < 128 ? ascii[c] : ComputeWeights(c);
}

// Weights of s's characters, a combining mark folded into the character before it.
class WeightReader {
public:
  explicit WeightReader(std::u16string_view s) : FText(s) {}

  // Returns false at the end of the text and then leaves w as it was.
  bool Next(Weights& w) {
    if (FPos >= FText.size()) return false;
    char32_t c = NextCodePoint(FText, FPos);
    // Marks that compose with their base compare as the precomposed character.
    while (c < 0x10000 && FPos < FText.size() && IsNonSpacingMark(FText[FPos])) {
      char16_t composed = ComposePair(static_cast<char16_t>(c), FText[FPos]);
      // The mark stays unread, so the following call takes it as a character of its own.
      if (!composed) break;
      c = composed;
      ++FPos;
    }
    w = WeightsOf(c);
    if (IsNonSpacingMark(c)) w.primary = 0;  // a lone mark only counts at the accent level
    return true;
  }

private:
  std::u16string_view FText;
  std::size_t FPos = 0;
};

int Sign(long long v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

// Compares the weight sequences of a and b at one level; level 0 skips ignorable (0) weights.
template <class Get>
int CompareLevel(std::u16string_view a, std::u16string_view b, Get get, bool skipZero) {
  WeightReader ra(a), rb(b);
  Weights wa{}, wb{};
  while (true) {
    bool ha, hb;
    while ((ha = ra.Next(wa)) && skipZero && get(wa) == 0) {}
    while ((hb = rb.Next(wb)) && skipZero && get(wb) == 0) {}
    // When one text runs out first it sorts first; when both end together this level is a tie.
    if (!ha || !hb) return ha == hb ? 0 : ha ? 1 : -1;
    // The weights are unsigned, so they are widened before subtracting: 1 - 2 would otherwise wrap
    // to a large positive number.
    if (get(wa) != get(wb)) return Sign(static_cast<long long>(get(wa)) - static_cast<long long>(get(wb)));
  }
}

// A later level counts only when the earlier ones tie over the whole text: "b" follows "A"
// whatever the case, while "a" precedes "A" on tertiary 0 against 1.
int LinguisticCompare(const String& a, const String& b, bool ignoreCase) {
  if (int r = CompareLevel(a, b, [](const Weights& w) { return w.primary; }, true)) return r;
  // Zeros are kept so that accents compare by place. If they were skipped, "résume" and "resumé"
  // would both shrink to a single "é" and look equal.
  if (int r = CompareLevel(a, b, [](const Weights& w) { return w.secondary; }, false)) return r;
  if (ignoreCase) return 0;
  return CompareLevel(a, b, [](const Weights& w) { return static_cast<char32_t>(w.tertiary); }, false);
}

}  // namespace

// Holds the two levels that AnsiSameText compares and leaves case out. "Ab" gives 0x03000061,
// 0x03000062, 0, 0, 0, which fills the 2 * 2 + 1 places reserved.
std::u32string AnsiTextKey(const String& s) {
  std::u32string key;
  key.reserve(2 * s.size() + 1);
  // ASCII has no marks to fold, so its weights are the table's, one per unit: names are mostly ASCII.
  if (std::all_of(s.begin(), s.end(), [](Char c) { return c < 128; })) {
    for (Char c : s) key.push_back(WeightsOf(c).primary);
    key.push_back(0);
    for (Char c : s) key.push_back(WeightsOf(c).secondary);
    return key;
  }
  WeightReader primary(s);
  for (Weights w{}; primary.Next(w);)
    if (w.primary != 0) key.push_back(w.primary);
  // No primary weight is 0, so the first 0 ends the primary level.
  key.push_back(0);
  // A second reader starts again from the front. Zeros stay in here, as they do in the comparison.
  WeightReader secondary(s);
  for (Weights w{}; secondary.Next(w);) key.push_back(w.secondary);
  return key;
}

String Trim(const String& s) { return TrimRight(TrimLeft(s)); }

String TrimLeft(const String& s) {
  std::size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  return s.substr(i);
}

String TrimRight(const String& s) {
  std::size_t n = s.size();
  while (n > 0 && IsBlank(s[n - 1])) --n;
  return s.substr(0, n);
}

String UpperCase(const String& s) {
  String out(s);
  for (Char& c : out) c = AsciiUpper(c);
  return out;
}

String LowerCase(const String& s) {
  String out(s);
  for (Char& c : out) c = AsciiLower(c);
  return out;
}

// The first difference decides, then the length, and the result is not limited to -1, 0 and 1.
// Upper-casing matters for what lies between the cases: "_" (95) comes after "b", which compares
// as "B" (66).
int CompareText(const String& a, const String& b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    int d = static_cast<int>(AsciiUpper(a[i])) - static_cast<int>(AsciiUpper(b[i]));
    if (d != 0) return d;
  }
  return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

bool SameText(const String& a, const String& b) { return a.size() == b.size() && CompareText(a, b) == 0; }

// Units are compared, not code points, so a surrogate pair (from 0xD800) sorts before U+E000 to
// U+FFFF.
int CompareStr(const String& a, const String& b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return static_cast<int>(a[i]) - static_cast<int>(b[i]);
  return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

bool SameStr(const String& a, const String& b) { return a == b; }

String AnsiUpperCase(const String& s) { return MapString(s, true); }
String AnsiLowerCase(const String& s) { return MapString(s, false); }

int AnsiCompareText(const String& a, const String& b) { return LinguisticCompare(a, b, true); }
int AnsiCompareStr(const String& a, const String& b) { return LinguisticCompare(a, b, false); }
bool AnsiSameText(const String& a, const String& b) { return AnsiCompareText(a, b) == 0; }
bool AnsiSameStr(const String& a, const String& b) { return AnsiCompareStr(a, b) == 0; }

int Pos(const String& sub, const String& s) { return PosEx(sub, s, 1); }

// The offset is checked before 1 is taken off, so the unsigned start cannot wrap. Finding "b" in
// "abcb" from offset 3 searches from 2, hits 3 and returns 4.
int PosEx(const String& sub, const String& s, int offset) {
  if (sub.empty() || offset < 1 || static_cast<std::size_t>(offset) > s.size()) return 0;
  auto at = s.find(sub, static_cast<std::size_t>(offset - 1));
  return at == String::npos ? 0 : static_cast<int>(at) + 1;
}

// An index below 1 moves to the start without shortening count: Copy("abc", -1, 2) gives "ab".
String Copy(const String& s, int index, int count) {
  std::size_t start = index < 1 ? 0 : static_cast<std::size_t>(index - 1);
  // substr throws when the start lies beyond the end, but cuts an overlong count by itself.
  if (start >= s.size() || count <= 0) return String();
  return s.substr(start, static_cast<std::size_t>(count));
}

// Unlike Copy, an index below 1 is refused here, not moved to the start.
void Delete(String& s, int index, int count) {
  if (index < 1 || static_cast<std::size_t>(index) > s.size() || count <= 0) return;
  s.erase(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(count));
}

void Insert(const String& source, String& s, int index) {
  std::size_t at = index < 1 ? 0 : std::min(static_cast<std::size_t>(index - 1), s.size());
  s.insert(at, source);
}

String StringReplace(const String& s, const String& oldPattern, const String& newPattern,
                     TReplaceFlags flags) {
  if (oldPattern.empty()) return s;
  bool ignoreCase = flags.Contains(rfIgnoreCase);
  // Case-mapped copies keep the unit count (MapString guarantees it), so positions carry over.
  const String haystack = ignoreCase ? AnsiUpperCase(s) : String();
  const String needle = ignoreCase ? AnsiUpperCase(oldPattern) : String();
  // The search runs on these, while the output is copied from s, so text outside the matches keeps
  // its case.
  const String& from = ignoreCase ? haystack : s;
  const String& what = ignoreCase ? needle : oldPattern;
  String out;
  std::size_t pos = 0;
  while (pos <= s.size()) {
    std::size_t at = from.find(what, pos);
    if (at == String::npos) break;
    out.append(s, pos, at - pos);
    out += newPattern;
    // Continues after the match in the source, so inserted text is not searched again and matches
    // do not overlap: "aa" in "aaa" is replaced once and the last "a" stays.
    pos = at + what.size();
    if (!flags.Contains(rfReplaceAll)) break;
  }
  out.append(s, std::min(pos, s.size()), String::npos);
  return out;
}

String QuotedStr(const String& s) { return AnsiQuotedStr(s, u'\''); }

String AnsiQuotedStr(const String& s, Char quote) {
  String out;
  out.reserve(s.size() + 2);
  out.push_back(quote);
  for (Char c : s) {
    out.push_back(c);
    if (c == quote) out.push_back(quote);
  }
  out.push_back(quote);
  return out;
}

// Moves only the caller's view, not the text under it. With the single quote, 'a''b'c returns a'b
// and leaves c in src.
String AnsiExtractQuotedStr(std::u16string_view& src, Char quote) {
  if (src.empty() || src[0] != quote) return String();
  String out;
  std::size_t i = 1;
  while (i < src.size()) {
    if (src[i] == quote) {
      // The doubled quote must be tested before the closing one, or the text would end at its
      // first half.
      if (i + 1 < src.size() && src[i + 1] == quote) {
        out.push_back(quote);
        i += 2;
        continue;
      }
      ++i;  // the closing quote
      src.remove_prefix(i);
      return out;
    }
    out.push_back(src[i++]);
  }
  src.remove_prefix(src.size());
  return out;
}

// With the single quote, 'ab'c gives ab, because the closing quote was found and text is left
// over. A text that lacks its closing quote, such as 'ab, comes back whole, and '' gives an empty
// string.
String AnsiDequotedStr(const String& s, Char quote) {
  std::u16string_view rest(s);
  String result = AnsiExtractQuotedStr(rest, quote);
  if ((result.empty() || rest.empty()) && !s.empty() && (s.front() != quote || s.back() != quote))
    return s;
  return result;
}

String StringOfChar(Char c, int count) { return count > 0 ? String(static_cast<std::size_t>(count), c) : String(); }

bool IsLeadChar(Char c) { return IsHighSurrogate(c); }
bool IsTrailChar(Char c) { return IsLowSurrogate(c); }

String LeftUnits(const String& s, int count) {
  if (count <= 0) return String();
  std::size_t n = std::min(static_cast<std::size_t>(count), s.size());
  // For "a" followed by a pair (3 units), a count of 2 would end on the lead unit, so n drops to
  // 1.
  if (n < s.size() && n > 0 && IsLeadChar(s[n - 1]) && IsTrailChar(s[n])) --n;
  return s.substr(0, n);
}
