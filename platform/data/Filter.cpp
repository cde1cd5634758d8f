/*
 * Turns filter text into a tree of TFilterNode and tests rows against it. ParseFilter runs a
 * recursive-descent parser that looks one token ahead, BindFilter gives each comparison its column
 * index and affinity, and FilterMatches evaluates the bound tree for one row. The order matters,
 * because an unbound comparison still has FieldIndex -1 and reads its value as NULL. In a
 * comparison the stored Variant becomes a TValue, takes the column's affinity and is then ordered
 * against the literal. Evaluation leaves the tree unchanged, so one tree can serve many rows.
 */
#include "platform/data/Filter.h"

#include <charconv>
#include <string>

#include "platform/data/Fields.h"
#include "platform/system/FloatText.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"

namespace {

// ---- Parsing ------------------------------------------------------------------------------------

enum TTokenKind { tkEnd, tkOpen, tkClose, tkOperator, tkWord, tkBracketed, tkQuoted };

// Text holds the content without quotes or brackets, so only Kind tells the word NULL from 'NULL'
// or [NULL].
struct TToken {
  TTokenKind Kind = tkEnd;
  String Text;
};

bool IsSpace(Char c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
// Covers the characters that start another kind of token in Advance, except "[", which is ordinary
// inside a word: a[1] is one word.
bool EndsWord(Char c) {
  return IsSpace(c) || c == u'(' || c == u')' || c == u'=' || c == u'<' || c == u'>' || c == u'\'' || c == u'"';
}

// There is one method per precedence level: ParseOr calls ParseAnd, which calls ParseFactor, so
// AND binds tighter than OR. These three start with FToken on their first token and leave it on
// the token after their part, while ParseOperator and ParseLiteral only look at the token and
// leave the Advance to ParseFactor. For example, a=1 OR b=2 AND c=3 becomes OR(a=1, AND(b=2,
// c=3)).
class TFilterParser {
public:
  // Loads the first token, so the constructor itself raises for text that starts with an unclosed
  // quote or bracket. The parser keeps a reference to the text, which must outlive it.
  explicit TFilterParser(const String& text) : FText(text) { Advance(); }

  std::unique_ptr<TFilterNode> Parse() {
    auto node = ParseOr();
    // ParseOr stops at the first token it cannot use, so a leftover such as the last ")" in (a=1))
    // is caught only here.
    if (FToken.Kind != tkEnd) Fail(u"unexpected \"" + FToken.Text + u"\"");
    return node;
  }

private:
  [[noreturn]] void Fail(const String& what) const {
    throw EDatabaseError(u"Invalid filter \"%s\": %s", {FText, what});
  }

  void Advance() {
    while (FPos < FText.size() && IsSpace(FText[FPos])) ++FPos;
    // At the end of the text this leaves tkEnd, and further calls give tkEnd again.
    FToken = TToken();
    if (FPos >= FText.size()) return;
    Char c = FText[FPos];
    if (c == u'(' || c == u')') {
      FToken = {c == u'(' ? tkOpen : tkClose, String(1, c)};
      ++FPos;
    } else if (c == u'=' || c == u'<' || c == u'>') {
      String op(1, c);
      ++FPos;
      // "<" pairs with "=" or ">", and ">" pairs with "=", while "=" stands alone. So a=<3 gives
      // two operators and fails where the value is expected.
      if (FPos < FText.size() && c != u'=' && (FText[FPos] == u'=' || (c == u'<' && FText[FPos] == u'>'))) op += FText[FPos++];
      FToken = {tkOperator, op};
    } else if (c == u'\'' || c == u'"') {
      ++FPos;
      String value;
      for (;;) {
        if (FPos >= FText.size()) Fail(u"missing closing quote");
        if (FText[FPos] == c) {
          // A doubled quote stands for one and the text goes on: 'it''s' gives it's. The other
          // kind of quote is an ordinary character here.
          if (FPos + 1 < FText.size() && FText[FPos + 1] == c) {
            value += c;
            FPos += 2;
            continue;
          }
          ++FPos;
          break;
        }
        value += FText[FPos++];
      }
      FToken = {tkQuoted, value};
    } else if (c == u'[') {
      // The name runs to the first "]" and may hold spaces or a keyword, so [Order Date] and [AND]
      // work as field names. There is no escape for "]" itself.
      std::size_t close = FText.find(u']', FPos + 1);
      if (close == String::npos) Fail(u"missing \"]\"");
      FToken = {tkBracketed, FText.substr(FPos + 1, close - FPos - 1)};
      FPos = close + 1;
    } else {
      // The branches above took the characters that EndsWord knows, so the loop consumes at least
      // one character and Advance makes progress.
      std::size_t start = FPos;
      while (FPos < FText.size() && !EndsWord(FText[FPos])) ++FPos;
      FToken = {tkWord, FText.substr(start, FPos - start)};
    }
  }

  bool IsKeyword(const char16_t* word) const { return FToken.Kind == tkWord && SameText(FToken.Text, word); }

  std::unique_ptr<TFilterNode> Join(TFilterNodeKind kind, std::unique_ptr<TFilterNode> left,
                                    std::unique_ptr<TFilterNode> right) {
    auto node = std::make_unique<TFilterNode>();
    node->Kind = kind;
    node->Left = std::move(left);
    node->Right = std::move(right);
    return node;
  }

  std::unique_ptr<TFilterNode> ParseOr() {
    auto node = ParseAnd();
    while (IsKeyword(u"OR")) {
      Advance();
      // The tree built so far becomes the left side, so three conditions joined by OR group as (a
      // OR b) OR c.
      node = Join(fnOr, std::move(node), ParseAnd());
    }
    return node;
  }

  std::unique_ptr<TFilterNode> ParseAnd() {
    auto node = ParseFactor();
    while (IsKeyword(u"AND")) {
      Advance();
      node = Join(fnAnd, std::move(node), ParseFactor());
    }
    return node;
  }

  std::unique_ptr<TFilterNode> ParseFactor() {
    if (FToken.Kind == tkOpen) {
      Advance();
      // Parentheses start again at the lowest precedence and leave no node of their own in the
      // tree.
      auto node = ParseOr();
      if (FToken.Kind != tkClose) Fail(u"missing \")\"");
      Advance();
      return node;
    }
    if (FToken.Kind == tkEnd) Fail(u"a condition is missing at the end");
    if (FToken.Kind != tkWord && FToken.Kind != tkBracketed) Fail(u"a field name was expected before \"" + FToken.Text + u"\"");
    if (FToken.Kind == tkWord && (IsKeyword(u"AND") || IsKeyword(u"OR") || IsKeyword(u"LIKE")))
      Fail(u"a field name was expected before \"" + FToken.Text + u"\"");
    auto node = std::make_unique<TFilterNode>();
    node->FieldName = FToken.Text;
    // Reached by "[]", since a word token has at least one character.
    if (node->FieldName.empty()) Fail(u"empty field name");
    Advance();
    node->Op = ParseOperator(node->FieldName);
    Advance();
    ParseLiteral(*node);
    Advance();
    return node;
  }

  // The field name is passed in for the message alone. Fail does not return, which is why no
  // return follows it.
  TFilterOperator ParseOperator(const String& field) {
    if (IsKeyword(u"LIKE")) return foLike;
    if (FToken.Kind == tkOperator) {
      const String& t = FToken.Text;
      if (t == u"=") return foEqual;
      if (t == u"<>") return foNotEqual;
      if (t == u"<") return foLess;
      if (t == u">") return foGreater;
      if (t == u"<=") return foLessEqual;
      if (t == u">=") return foGreaterEqual;
    }
    Fail(u"a comparison operator was expected after \"" + field + u"\"");
  }

  // An unquoted value becomes a number only if from_chars reads it to the very end: 42 is
  // flInteger, 2.5 and 1e3 are flFloat, and 12abc stays flText. Text keeps the spelling in each
  // case, because text columns compare with it.
  void ParseLiteral(TFilterNode& node) {
    if (FToken.Kind == tkQuoted) {
      node.LiteralKind = flText;
      node.Text = FToken.Text;
      return;
    }
    if (FToken.Kind != tkWord && FToken.Kind != tkBracketed) Fail(u"a value was expected after \"" + node.FieldName + u"\"");
    node.Text = FToken.Text;
    // Tested before LIKE is, so LIKE NULL also gets flNull and then matches no row in
    // CompareMatches.
    if (FToken.Kind == tkWord && SameText(node.Text, u"NULL")) {
      node.LiteralKind = flNull;
      return;
    }
    node.LiteralKind = flText;
    if (node.Op == foLike) return;
    std::string ascii = UTF8Encode(node.Text);
    const char* first = ascii.data();
    const char* last = first + ascii.size();
    const char* digits = first + (first != last && (*first == '-' || *first == '+') ? 1 : 0);
    // Asking for a digit or a point after the sign keeps out words that from_chars would read as a
    // double, such as inf and nan.
    if (digits == last || !((*digits >= '0' && *digits <= '9') || *digits == '.')) return;
    // from_chars accepts a leading minus but not a plus.
    const char* intFrom = *first == '+' ? first + 1 : first;
    Int64 i = 0;
    auto ri = std::from_chars(intFrom, last, i);
    if (ri.ec == std::errc() && ri.ptr == last) {
      node.LiteralKind = flInteger;
      node.IntValue = i;
      node.FloatValue = static_cast<double>(i);
      return;
    }
    // Integers beyond Int64 come here too: 9223372036854775808 is out of range above and becomes
    // flFloat.
    double d = 0;
    auto rd = std::from_chars(intFrom, last, d);
    if (rd.ec == std::errc() && rd.ptr == last) {
      node.LiteralKind = flFloat;
      node.FloatValue = d;
    }
  }

  const String& FText;
  std::size_t FPos = 0;
  TToken FToken;
};

// ---- Evaluation ---------------------------------------------------------------------------------

enum TStorageClass { scNull, scNumber, scText, scBlob };

// A number has Float set even when IsInteger is true, so that it can be compared with a fraction.
// Several places fill this struct by position, so the order of the fields matters.
struct TValue {
  TStorageClass Class = scNull;
  bool IsInteger = false;
  Int64 Int = 0;
  double Float = 0;
  String Text;
  AnsiString Bytes;
};

// Text that SQLite's numeric affinity would turn into a number.
bool TextToNumber(const String& text, TValue& out) {
  // Blanks around the number are ignored, but the rest must be used up entirely: " 3 " gives 3,
  // while "3 kg" is refused. When the result is false, out is left as it was.
  String t = Trim(text);
  if (t.empty()) return false;
  std::string ascii = UTF8Encode(t);
  const char* first = ascii.data();
  const char* last = first + ascii.size();
  if (*first == '+') ++first;
  const char* digits = first + (first != last && *first == '-' ? 1 : 0);
  if (digits == last || !((*digits >= '0' && *digits <= '9') || *digits == '.')) return false;
  Int64 i = 0;
  auto ri = std::from_chars(first, last, i);
  if (ri.ec == std::errc() && ri.ptr == last) {
    out = TValue{scNumber, true, i, static_cast<double>(i), {}, {}};
    return true;
  }
  double d = 0;
  auto rd = std::from_chars(first, last, d);
  if (rd.ec == std::errc() && rd.ptr == last) {
    out = TValue{scNumber, false, 0, d, {}, {}};
    return true;
  }
  return false;
}

// The text SQLite gives a number stored into a text column.
String NumberToText(const TValue& v) {
  if (v.IsInteger) return IntToStr(v.Int);
  static const TFormatSettings settings;  // '.' whatever the locale
  String s = FloatToStr(v.Float, settings);
  // A whole number held as a double gets a decimal part, so 3 becomes "3.0". Text that already has
  // a point, an exponent or the N of INF or NAN is left alone.
  if (s.find_first_of(u".EN") == String::npos) s += u".0";
  return s;
}

// Booleans become the integers 1 and 0, dates and currency become their double value, and
// AnsiString values and arrays become bytes. Types not listed fall through to their VarToStr text.
TValue Classify(const Variant& v) {
  TValue out;
  switch (VarType(v)) {
    case varEmpty:
    case varNull:
      return out;
    case varSmallint: case varInteger: case varShortInt: case varByte: case varWord: case varLongWord:
    case varInt64: case varUInt64: case varBoolean:
      out.Class = scNumber;
      out.IsInteger = true;
      out.Int = VarType(v) == varBoolean ? (static_cast<bool>(v) ? 1 : 0) : static_cast<Int64>(v);
      out.Float = static_cast<double>(out.Int);
      return out;
    case varSingle: case varDouble: case varCurrency: case varDate:
      out.Class = scNumber;
      out.Float = static_cast<double>(v);
      return out;
    case varString:
      out.Class = scBlob;
      out.Bytes = static_cast<AnsiString>(v);
      return out;
    default:
      if (VarIsArray(v)) {
        out.Class = scBlob;
        Variant copy = v;
        Integer n = VarArrayHighBound(copy, 1) - VarArrayLowBound(copy, 1) + 1;
        auto* p = static_cast<const char*>(VarArrayLock(copy));
        // The pointer is good only while the array is locked, so the bytes are copied before the
        // unlock.
        out.Bytes.assign(p, p + n);
        VarArrayUnlock(copy);
        return out;
      }
      out.Class = scText;
      out.Text = VarToStr(v);
      return out;
  }
}

// A stored value as the column's affinity leaves it.
TValue WithAffinity(TValue v, TColumnAffinity affinity) {
  if (affinity == afNumeric && v.Class == scText) {
    TValue n;
    // Text that is not a number stays text even in a numeric column, and Compare then puts it
    // after the numbers.
    if (TextToNumber(v.Text, n)) return n;
  } else if (affinity == afText && v.Class == scNumber) {
    v.Text = NumberToText(v);
    v.Class = scText;
  }
  return v;
}

// For a text column a number literal keeps its spelling, so 3.50 is compared as "3.50". A quoted
// literal goes through WithAffinity, so '3' against a numeric column becomes the integer 3. This
// happens at evaluation and does not alter the node.
TValue LiteralValue(const TFilterNode& node) {
  switch (node.LiteralKind) {
    case flNull:
      return {};
    case flInteger:
    case flFloat: {
      if (node.Affinity == afText) return TValue{scText, false, 0, 0, node.Text, {}};
      TValue v;
      v.Class = scNumber;
      v.IsInteger = node.LiteralKind == flInteger;
      v.Int = node.IntValue;
      v.Float = node.FloatValue;
      return v;
    }
    case flText:
      break;
  }
  TValue v{scText, false, 0, 0, node.Text, {}};
  return WithAffinity(v, node.Affinity);
}

// Code-point order: units of a surrogate pair sort after the rest of the basic plane.
int UnitRank(Char c) {
  // U+1F600 starts with unit D83D, which ranks as F83D, above U+FF5E, which ranks as F75E; the raw
  // units would sort the other way. The two shifts swap the ranges without overlap, so equal ranks
  // mean equal units.
  if (c >= 0xD800 && c < 0xE000) return c + 0x2000;
  if (c >= 0xE000) return c - 0x800;
  return c;
}

// When one text is the beginning of the other, the shorter one comes first.
int CompareTexts(const String& a, const String& b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    int d = UnitRank(a[i]) - UnitRank(b[i]);
    if (d != 0) return d < 0 ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

int Compare(const TValue& a, const TValue& b) {
  // Relies on the declaration order of TStorageClass, so the number 5 is less than the text "1".
  if (a.Class != b.Class) return a.Class < b.Class ? -1 : 1;
  switch (a.Class) {
    case scNumber:
      if (a.IsInteger && b.IsInteger) return a.Int < b.Int ? -1 : (a.Int > b.Int ? 1 : 0);
      // At least one side is not an integer here, so both are compared as doubles.
      return a.Float < b.Float ? -1 : (a.Float > b.Float ? 1 : 0);
    case scText:
      return CompareTexts(a.Text, b.Text);
    case scBlob:
      return a.Bytes.compare(b.Bytes) < 0 ? -1 : (a.Bytes == b.Bytes ? 0 : 1);
    case scNull:
      break;
  }
  return 0;
}

// Gives the text that LIKE sees. Affinity has been applied by then, so "007" stored in a numeric
// column reads as "7".
String ValueAsText(const TValue& v) {
  switch (v.Class) {
    case scNumber: return NumberToText(v);
    case scText: return v.Text;
    case scBlob: return UTF8ToString(v.Bytes);
    case scNull: break;
  }
  return String();
}

Char FoldAscii(Char c) { return c >= u'A' && c <= u'Z' ? static_cast<Char>(c + 32) : c; }

// NULL is settled first: against a NULL literal only = and <> can be true, and a NULL value fails
// the other comparisons, even <> 5. LIKE comes next, and only then are the two sides ordered.
bool CompareMatches(const TFilterNode& node, const std::vector<Variant>& row) {
  static const Variant null = Null();
  const Variant& stored = node.FieldIndex >= 0 && static_cast<std::size_t>(node.FieldIndex) < row.size()
                              ? row[node.FieldIndex] : null;
  TValue value = WithAffinity(Classify(stored), node.Affinity);
  if (node.LiteralKind == flNull) {
    if (node.Op == foEqual) return value.Class == scNull;
    if (node.Op == foNotEqual) return value.Class != scNull;
    return false;
  }
  if (value.Class == scNull) return false;
  if (node.Op == foLike) return FilterLikeMatch(ValueAsText(value), node.Text);
  // A text column against its literal: compare with the literal's text in place.
  int c = node.Affinity == afText && value.Class == scText && node.LiteralKind != flNull
              ? CompareTexts(value.Text, node.Text)
              : Compare(value, LiteralValue(node));
  switch (node.Op) {
    case foEqual: return c == 0;
    case foNotEqual: return c != 0;
    case foLess: return c < 0;
    case foGreater: return c > 0;
    case foLessEqual: return c <= 0;
    case foGreaterEqual: return c >= 0;
    case foLike: break;
  }
  return false;
}

}  // namespace

// Types in neither list get afNone: both sides keep the class they have, so a number literal never
// equals stored text.
TColumnAffinity FieldTypeAffinity(TFieldType type) {
  switch (type) {
    case ftString: case ftFixedChar: case ftWideString: case ftFixedWideChar: case ftMemo: case ftFmtMemo:
    case ftWideMemo: case ftGuid: case ftOraClob:
      return afText;
    case ftSmallint: case ftInteger: case ftWord: case ftBoolean: case ftFloat: case ftCurrency: case ftBCD:
    case ftDate: case ftTime: case ftDateTime: case ftAutoInc: case ftLargeint: case ftTimeStamp: case ftFMTBcd:
    case ftLongWord: case ftShortint: case ftByte: case ftExtended:
      return afNumeric;
    default:
      return afNone;
  }
}

std::unique_ptr<TFilterNode> ParseFilter(const String& text) {
  if (Trim(text).empty()) return nullptr;
  return TFilterParser(text).Parse();
}

void BindFilter(TFilterNode& node, const TFields& fields) {
  // The parser builds AND and OR nodes through Join with two children, so both can be
  // dereferenced.
  if (node.Kind != fnCompare) {
    BindFilter(*node.Left, fields);
    BindFilter(*node.Right, fields);
    return;
  }
  TField* field = fields.FieldByName(node.FieldName);
  node.FieldIndex = field->Index();
  node.Affinity = FieldTypeAffinity(field->DataType());
}

// Stops as soon as the left side decides the result. The tree has no NOT, so a comparison with
// NULL can count as false instead of unknown without changing which rows pass.
bool FilterMatches(const TFilterNode& node, const std::vector<Variant>& row) {
  switch (node.Kind) {
    case fnAnd: return FilterMatches(*node.Left, row) && FilterMatches(*node.Right, row);
    case fnOr: return FilterMatches(*node.Left, row) || FilterMatches(*node.Right, row);
    case fnCompare: break;
  }
  return CompareMatches(node, row);
}

// On a mismatch the last wildcard takes one more character and matching resumes after it; earlier
// wildcards need no second try. With "abcbd" and "a*bd", the star first takes nothing and d fails
// on c, so it grows to "b" and then "bc", after which "bd" matches. Without a wildcard before it,
// a mismatch is final.
bool FilterLikeMatch(const String& value, const String& pattern) {
  // Greedy matching with one backtrack point: the last wildcard seen.
  std::size_t v = 0, p = 0, starP = String::npos, starV = 0;
  while (v < value.size()) {
    if (p < pattern.size() && (pattern[p] == u'*' || pattern[p] == u'%')) {
      starP = p++;
      starV = v;
    } else if (p < pattern.size() && FoldAscii(pattern[p]) == FoldAscii(value[v])) {
      ++p;
      ++v;
    } else if (starP != String::npos) {
      p = starP + 1;
      v = ++starV;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && (pattern[p] == u'*' || pattern[p] == u'%')) ++p;
  return p == pattern.size();
}
