/*
 * Turns form text into a flat vector of TFormItem and prints such a vector back as text. Reading
 * runs in one pass: a scanner holds one token at a time, and a recursive-descent parser appends
 * items as it consumes tokens. Nesting is kept by vaNull items that close each property section,
 * child section, list, item and collection, so the parser and the printer must agree on where
 * these stand. The printer walks the vector with a single position and recurses the same way. Bad
 * text raises EReadError with a line number, and a badly shaped item sequence raises EWriteError.
 */
#include "platform/classes/FormText.h"

#include <cmath>
#include <limits>

#include "platform/classes/Identifiers.h"
#include "platform/classes/ValueText.h"
#include "platform/system/Exceptions.h"
#include "platform/system/NumberText.h"

// Picks the narrowest type that holds the value, so 127 gives vaInt8, 128 gives vaInt16 and 40000
// gives vaInt32. The type depends on the value alone: a number printed and parsed again gets the
// narrowest type, whatever type it had before.
TValueType IntegerValueType(Int64 value) {
  if (value >= -128 && value <= 127) return vaInt8;
  if (value >= -32768 && value <= 32767) return vaInt16;
  if (value >= std::numeric_limits<Integer>::min() && value <= std::numeric_limits<Integer>::max()) return vaInt32;
  return vaInt64;
}

namespace {

// ---- Scanner ---------------------------------------------------------------------------------

enum TToken { tkEof, tkSymbol, tkIdent, tkString, tkInteger, tkFloat };

// 'c', built by appending: g++ 12 sees a false overlap in inserting a prefix before a temporary.
String Quoted(Char c) {
  String text = u"'";
  text += c;
  text += u'\'';
  return text;
}

// Keeps exactly one current token, and FPos already stands just behind it. IntValue, FloatValue
// and FloatSuffix mean something only for the matching token kind, since Next does not reset them
// for other tokens.
class TScanner {
public:
  // Loads the first token at once, so callers can test Token without calling Next first. FText is
  // a view: the text must outlive the scanner.
  explicit TScanner(std::u16string_view text) : FText(text) { Next(); }

  TToken Token() const { return FToken; }
  Char Symbol() const { return FSymbol; }
  // The reference is to the buffer that Next clears, so copy the text before moving on.
  const String& Text() const { return FValueText; }
  Int64 IntValue() const { return FInt; }
  long double FloatValue() const { return FFloat; }
  Char FloatSuffix() const { return FSuffix; }
  Integer Line() const { return FTokenLine; }

  bool IsSymbol(Char c) const { return FToken == tkSymbol && FSymbol == c; }
  // Keywords are not a token kind of their own; a word such as "item" is a keyword only where the
  // parser asks for it, and elsewhere it is an ordinary identifier.
  bool IsKeyword(std::u16string_view word) const { return FToken == tkIdent && SameIdent(FValueText, word); }

  // Reports the line on which the current token starts, not the line the scan position has
  // reached.
  [[noreturn]] void Error(const String& what) const {
    throw EReadError(u"%s on line %d", {what, FTokenLine});
  }
  void Expect(Char c) {
    if (!IsSymbol(c)) Error(Quoted(c) + u" expected");
    Next();
  }
  String ExpectIdent() {
    if (FToken != tkIdent) Error(u"Identifier expected");
    String s = FValueText;
    Next();
    return s;
  }

  void Next() {
    SkipBlanks();
    // Taken after the blanks are skipped, so that a token following empty lines is reported on its
    // own line.
    FTokenLine = FLine;
    FValueText.clear();
    if (FPos >= FText.size()) {
      FToken = tkEof;
      return;
    }
    Char c = FText[FPos];
    // Dots are taken into the identifier, which makes a path such as Font.Color a single token and
    // so a single property name.
    if (IsIdentStartChar(c)) {
      while (FPos < FText.size() && (IsIdentChar(FText[FPos]) || FText[FPos] == u'.')) FValueText += FText[FPos++];
      FToken = tkIdent;
    } else if (c == u'\'' || c == u'#') {
      ScanString();
    } else if (c == u'$') {
      // A minus sign starts a number only if a digit follows directly; otherwise it becomes a
      // symbol.
      ScanHex();
    } else if ((c >= u'0' && c <= u'9') || (c == u'-' && FPos + 1 < FText.size() && FText[FPos + 1] >= u'0' &&
                                              FText[FPos + 1] <= u'9')) {
      ScanNumber();
    } else {
      FToken = tkSymbol;
      FSymbol = c;
      ++FPos;
    }
  }

  // The hexadecimal digits of a binary value up to "}", blanks and line ends allowed.
  std::vector<Byte> ScanBinary() {
    // Must be called while "{" is the current symbol, because it reads raw characters from FPos
    // on. Going through Next would split the digits into numbers and identifiers.
    std::vector<Byte> bytes;
    int half = -1;
    for (;;) {
      if (FPos >= FText.size()) Error(u"'}' expected");
      Char c = FText[FPos++];
      if (c == u'}') break;
      // SkipBlanks is not involved here, so line ends must be counted by hand or later errors
      // would name too low a line.
      if (c == u'\n') { ++FLine; continue; }
      if (c <= u' ') continue;
      int digit = HexDigit(c);
      if (digit < 0) {
        // Moves the reported line from the opening brace to the line of the bad character, as a
        // binary value can span many lines.
        FTokenLine = FLine;
        Error(u"Invalid binary value");
      }
      // half holds the first digit of a pair, or -1 between bytes. For "1F" it becomes 1, then 1 *
      // 16 + 15 = 31 is stored. Blanks may even separate the two digits.
      if (half < 0) {
        half = digit;
      } else {
        bytes.push_back(static_cast<Byte>(half * 16 + digit));
        half = -1;
      }
    }
    // An odd number of digits leaves half a byte over, which is an error rather than being padded.
    if (half >= 0) Error(u"Invalid binary value");
    Next();
    return bytes;
  }

private:
  static int HexDigit(Char c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
  }

  void SkipBlanks() {
    while (FPos < FText.size()) {
      Char c = FText[FPos];
      // The only place outside ScanBinary that advances FLine; a carriage return counts as a plain
      // blank, so CR LF adds one line.
      if (c == u'\n') ++FLine;
      else if (c > u' ' && c != 0xFEFF) break;
      ++FPos;
    }
  }

  // Quoted runs and #codes, adjacent without blanks: 'It''s'#13#10'ok'
  void ScanString() {
    FToken = tkString;
    for (;;) {
      // Each round takes one quoted run or one #code, and any other character ends the string. A
      // blank therefore separates two strings, which is what lets a list hold several of them.
      if (FPos >= FText.size()) return;
      Char c = FText[FPos];
      if (c == u'\'') {
        ++FPos;
        for (;;) {
          // A quoted run cannot cross a line end; long strings are continued with "+", which
          // ParseString handles.
          if (FPos >= FText.size() || FText[FPos] == u'\n' || FText[FPos] == u'\r') Error(u"Unterminated string");
          Char s = FText[FPos++];
          if (s == u'\'') {
            // A doubled quote stands for one quote character; a single one closes the run.
            if (FPos < FText.size() && FText[FPos] == u'\'') {
              FValueText += u'\'';
              ++FPos;
            } else {
              break;
            }
          } else {
            FValueText += s;
          }
        }
      } else if (c == u'#') {
        ++FPos;
        // A code is decimal, or hexadecimal after "$": #13 and #$D give the same character. Each
        // code is one UTF-16 unit, so a character above U+FFFF needs two codes.
        Int64 code = 0;
        bool hex = FPos < FText.size() && FText[FPos] == u'$';
        if (hex) ++FPos;
        std::size_t start = FPos;
        while (FPos < FText.size() && (hex ? HexDigit(FText[FPos]) >= 0 : (FText[FPos] >= u'0' && FText[FPos] <= u'9'))) {
          code = code * (hex ? 16 : 10) + (hex ? HexDigit(FText[FPos]) : FText[FPos] - u'0');
          // Checked after every digit, so a long run of digits stops here before code could
          // overflow.
          if (code > 0xFFFF) Error(u"Invalid string constant");
          ++FPos;
        }
        if (FPos == start) Error(u"Invalid string constant");
        FValueText += static_cast<Char>(code);
      } else {
        return;
      }
    }
  }

  void ScanHex() {
    ++FPos;
    UInt64 value = 0;
    std::size_t start = FPos;
    while (FPos < FText.size() && HexDigit(FText[FPos]) >= 0) {
      // Sixteen digits fill 64 bits; leading zeros count towards the limit.
      if (FPos - start >= 16) Error(u"Integer value too large");
      value = value * 16 + static_cast<UInt64>(HexDigit(FText[FPos++]));
    }
    if (FPos == start || (FPos < FText.size() && IsIdentChar(FText[FPos]))) Error(u"Invalid number");
    FToken = tkInteger;
    // The bits are taken over unchanged, so $FFFFFFFFFFFFFFFF becomes -1.
    FInt = static_cast<Int64>(value);
  }

  void ScanNumber() {
    std::size_t start = FPos;
    if (FText[FPos] == u'-') ++FPos;
    auto digits = [&] {
      while (FPos < FText.size() && FText[FPos] >= u'0' && FText[FPos] <= u'9') ++FPos;
    };
    digits();
    bool isFloat = false;
    // The point belongs to the number only if a digit follows. In "1." it is left over, and the
    // check after the suffix rejects it.
    if (FPos + 1 < FText.size() && FText[FPos] == u'.' && FText[FPos + 1] >= u'0' && FText[FPos + 1] <= u'9') {
      isFloat = true;
      ++FPos;
      digits();
    }
    if (FPos < FText.size() && (FText[FPos] == u'E' || FText[FPos] == u'e')) {
      isFloat = true;
      ++FPos;
      if (FPos < FText.size() && (FText[FPos] == u'+' || FText[FPos] == u'-')) ++FPos;
      std::size_t expStart = FPos;
      digits();
      if (FPos == expStart) Error(u"Invalid number");
    }
    String number(FText.substr(start, FPos - start));
    // Cleared for each number, otherwise a suffix from an earlier one would decide the type of
    // this one.
    FSuffix = 0;
    if (FPos < FText.size()) {
      Char s = FText[FPos];
      if (s == u's' || s == u'S' || s == u'c' || s == u'C' || s == u'd' || s == u'D') {
        // Setting bit 0x20 lowercases the letter, so ParseFloat needs to compare with s, c and d
        // only. A suffix makes the number a float even without a point: "5s" is tkFloat.
        FSuffix = static_cast<Char>(s | 0x20);
        ++FPos;
        isFloat = true;
      }
    }
    // A number must end cleanly: "12abc" and "1.2.3" are errors instead of two tokens.
    if (FPos < FText.size() && (IsIdentChar(FText[FPos]) || FText[FPos] == u'.')) Error(u"Invalid number");
    if (isFloat) {
      if (!ValueTextToFloat(number, FFloat)) Error(u"Invalid number");
      FToken = tkFloat;
    } else {
      if (!TryStrToInt64(number, FInt)) Error(u"Integer value too large");
      FToken = tkInteger;
    }
  }

  std::u16string_view FText;
  std::size_t FPos = 0;
  Integer FLine = 1;
  Integer FTokenLine = 1;
  TToken FToken = tkEof;
  Char FSymbol = 0;
  String FValueText;
  Int64 FInt = 0;
  long double FFloat = 0;
  Char FSuffix = 0;
};

// ---- Parser ----------------------------------------------------------------------------------

class TParser {
public:
  explicit TParser(std::u16string_view text) : FScan(text) {}

  // Works once per parser, because the items are moved out at the end. Anything but blanks behind
  // the root's "end" is an error.
  std::vector<TFormItem> Parse() {
    ParseObject();
    if (FScan.Token() != tkEof) FScan.Error(u"End of file expected");
    return std::move(FItems);
  }

private:
  bool AtObjectKeyword() const {
    return FScan.IsKeyword(u"object") || FScan.IsKeyword(u"inherited") || FScan.IsKeyword(u"inline");
  }

  TFormItem& Add(TFormItemKind kind, TValueType value, Integer line) {
    TFormItem& item = FItems.emplace_back();
    item.Kind = kind;
    item.Value = value;
    item.Line = line;
    return item;
  }
  void AddNull(Integer line) { Add(fiValue, vaNull, line); }

  // Emits the header, the properties, vaNull, the child objects, vaNull. "object A: TB X = 1 end"
  // gives fiObject, fiName, vaInt8, vaNull, vaNull; both markers are written even when a section
  // is empty.
  void ParseObject() {
    if (!AtObjectKeyword()) FScan.Error(u"'object' expected");
    TFormItem& header = Add(fiObject, vaNull, FScan.Line());
    if (FScan.IsKeyword(u"inherited")) header.Flags.Include(ffInherited);
    if (FScan.IsKeyword(u"inline")) header.Flags.Include(ffInline);
    std::size_t headerIndex = FItems.size() - 1;
    FScan.Next();
    String first = FScan.ExpectIdent();
    // A single identifier is the class name of an unnamed object; only a following ":" turns it
    // into the name.
    String name, className = first;
    if (FScan.IsSymbol(u':')) {
      FScan.Next();
      name = first;
      className = FScan.ExpectIdent();
    }
    FItems[headerIndex].Text = name;
    FItems[headerIndex].ClassName = className;
    if (FScan.IsSymbol(u'[')) {
      FScan.Next();
      if (FScan.Token() != tkInteger) FScan.Error(u"Number expected");
      FItems[headerIndex].Flags.Include(ffChildPos);
      FItems[headerIndex].Position = static_cast<Integer>(FScan.IntValue());
      FScan.Next();
      FScan.Expect(u']');
    }
    // The first nested object ends the property section. A property after a child is not accepted
    // and fails with "'end' expected".
    while (!FScan.IsKeyword(u"end") && !AtObjectKeyword()) {
      if (FScan.Token() == tkEof) FScan.Error(u"'end' expected");
      ParseProperty();
    }
    AddNull(FScan.Line());
    while (AtObjectKeyword()) ParseObject();
    if (!FScan.IsKeyword(u"end")) FScan.Error(u"'end' expected");
    AddNull(FScan.Line());
    FScan.Next();
  }

  void ParseProperty() {
    // Saved first, as the scanner may be on a later line once the name is consumed.
    Integer line = FScan.Line();
    String name = FScan.ExpectIdent();
    Add(fiName, vaNull, line).Text = std::move(name);
    FScan.Expect(u'=');
    ParseValue();
  }

  void ParseValue() {
    // Each branch leaves the scanner on the token after the value, which the loops over properties
    // and list elements rely on.
    Integer line = FScan.Line();
    switch (FScan.Token()) {
      case tkInteger: {
        Int64 v = FScan.IntValue();
        Add(fiValue, IntegerValueType(v), line).Int = v;
        FScan.Next();
        return;
      }
      case tkFloat: ParseFloat(line); return;
      case tkString: ParseString(line); return;
      case tkIdent: {
        const String& word = FScan.Text();
        if (SameIdent(word, u"True")) Add(fiValue, vaTrue, line);
        else if (SameIdent(word, u"False")) Add(fiValue, vaFalse, line);
        else if (SameIdent(word, u"nil")) Add(fiValue, vaNil, line);
        else Add(fiValue, vaIdent, line).Text = word;
        // Must come after the item is filled, since word refers to the text that Next clears.
        FScan.Next();
        return;
      }
      case tkSymbol: break;
      case tkEof: FScan.Error(u"Property value expected");
    }
    switch (FScan.Symbol()) {
      case u'[': ParseSet(line); return;
      case u'(': ParseList(line); return;
      case u'<': ParseCollection(line); return;
      case u'{': Add(fiValue, vaBinary, line).Bytes = FScan.ScanBinary(); return;
      default: FScan.Error(u"Invalid property value");
    }
  }

  void ParseFloat(Integer line) {
    long double v = FScan.FloatValue();
    switch (FScan.FloatSuffix()) {
      case u's': Add(fiValue, vaSingle, line).Float = v; break;
      case u'd': Add(fiValue, vaDate, line).Float = v; break;
      // The digits before "c" are stored as the raw Int without scaling, so 12500c gives Int
      // 12500. The printer writes the same Int back.
      case u'c': Add(fiValue, vaCurrency, line).Int = static_cast<Int64>(std::llround(v)); break;
      default: Add(fiValue, vaExtended, line).Float = v; break;
    }
    FScan.Next();
  }

  // Adjacent parts were joined by the scanner; "+" joins parts across lines.
  void ParseString(Integer line) {
    String text = FScan.Text();
    FScan.Next();
    while (FScan.IsSymbol(u'+')) {
      FScan.Next();
      if (FScan.Token() != tkString) FScan.Error(u"String expected");
      text += FScan.Text();
      FScan.Next();
    }
    bool wide = false;
    // One character above 0x7F makes the whole value a vaWString; the text itself is stored the
    // same way in both cases.
    for (Char c : text) wide = wide || c > 0x7F;
    Add(fiValue, wide ? vaWString : vaString, line).Text = std::move(text);
  }

  // A set is one item carrying all its names, with no closing vaNull. "[]" gives an empty Names,
  // while a comma must be followed by another identifier.
  void ParseSet(Integer line) {
    Add(fiValue, vaSet, line);
    std::size_t index = FItems.size() - 1;
    FScan.Next();
    std::vector<String> names;
    if (!FScan.IsSymbol(u']')) {
      for (;;) {
        names.push_back(FScan.ExpectIdent());
        if (FScan.IsSymbol(u']')) break;
        FScan.Expect(u',');
      }
    }
    FItems[index].Names = std::move(names);
    FScan.Next();
  }

  // Elements follow each other without separators and may be lists themselves. "(1 2)" gives
  // vaList, vaInt8, vaInt8, vaNull.
  void ParseList(Integer line) {
    Add(fiValue, vaList, line);
    FScan.Next();
    while (!FScan.IsSymbol(u')')) {
      if (FScan.Token() == tkEof) FScan.Error(u"')' expected");
      ParseValue();
    }
    AddNull(FScan.Line());
    FScan.Next();
  }

  // Each item is an optional number, vaList, its properties and vaNull; one more vaNull closes the
  // collection. "<item [3] end>" gives vaCollection, vaInt8 with 3, vaList, vaNull, vaNull.
  void ParseCollection(Integer line) {
    Add(fiValue, vaCollection, line);
    FScan.Next();
    while (!FScan.IsSymbol(u'>')) {
      // Also catches the end of the text, so this loop needs no tkEof test of its own.
      if (!FScan.IsKeyword(u"item")) FScan.Error(u"'item' expected");
      Integer itemLine = FScan.Line();
      FScan.Next();
      if (FScan.IsSymbol(u'[')) {
        FScan.Next();
        if (FScan.Token() != tkInteger) FScan.Error(u"Number expected");
        Int64 order = FScan.IntValue();
        Add(fiValue, IntegerValueType(order), itemLine).Int = order;
        FScan.Next();
        FScan.Expect(u']');
      }
      Add(fiValue, vaList, itemLine);
      while (!FScan.IsKeyword(u"end")) {
        if (FScan.Token() == tkEof) FScan.Error(u"'end' expected");
        ParseProperty();
      }
      AddNull(FScan.Line());
      FScan.Next();
    }
    AddNull(FScan.Line());
    FScan.Next();
  }

  TScanner FScan;
  std::vector<TFormItem> FItems;
};

// ---- Printer ---------------------------------------------------------------------------------

constexpr std::size_t kLineLength = 64;
// Each byte takes two digits, so a full line of a binary value is 64 characters wide.
constexpr std::size_t kBytesPerLine = 32;

// Mirrors TParser over the same item layout. It keeps a reference to the items, which must outlive
// it and stay unchanged while it prints.
class TPrinter {
public:
  explicit TPrinter(const std::vector<TFormItem>& items) : FItems(items) {}

  String Print() {
    PrintObject(0);
    // Items left behind the root object mean that the markers do not balance.
    if (FPos != FItems.size()) Malformed();
    return std::move(FOut);
  }

private:
  [[noreturn]] static void Malformed() { throw EWriteError(u"Malformed component stream"); }

  const TFormItem& Peek() const {
    if (FPos >= FItems.size()) Malformed();
    return FItems[FPos];
  }
  const TFormItem& Take() {
    const TFormItem& item = Peek();
    ++FPos;
    return item;
  }
  // False at the end of the items, so the loops that wait for vaNull go on to Take, which raises
  // the error; a truncated sequence cannot loop forever.
  bool AtNull() const { return FPos < FItems.size() && FItems[FPos].Kind == fiValue && FItems[FPos].Value == vaNull; }
  void TakeNull() {
    if (!AtNull()) Malformed();
    ++FPos;
  }
  void Indent(int level) { FOut.append(static_cast<std::size_t>(level) * 2, u' '); }
  void NewLine(int level) {
    FOut += u'\n';
    Indent(level);
  }

  void PrintObject(int level) {
    const TFormItem& header = Take();
    if (header.Kind != fiObject) Malformed();
    Indent(level);
    FOut += header.Flags.Contains(ffInherited) ? u"inherited " : header.Flags.Contains(ffInline) ? u"inline " : u"object ";
    // Without a name only the class is written, the form that ParseObject reads back as an unnamed
    // object.
    if (!header.Text.empty()) FOut += header.Text + u": ";
    FOut += header.ClassName;
    if (header.Flags.Contains(ffChildPos)) FOut += u" [" + IntToStr(header.Position) + u"]";
    FOut += u'\n';
    while (!AtNull()) PrintProperty(level + 1);
    TakeNull();
    while (!AtNull()) PrintObject(level + 1);
    TakeNull();
    Indent(level);
    FOut += u"end\n";
  }

  void PrintProperty(int level) {
    const TFormItem& name = Take();
    if (name.Kind != fiName) Malformed();
    Indent(level);
    FOut += name.Text + u" = ";
    PrintValue(level);
    FOut += u'\n';
  }

  void PrintValue(int level) {
    const TFormItem& v = Take();
    if (v.Kind != fiValue) Malformed();
    switch (v.Value) {
      case vaInt8:
      case vaInt16:
      case vaInt32:
      case vaInt64: FOut += IntToStr(v.Int); return;
      case vaExtended:
      // vaDouble and vaExtended share one text without a suffix, so both read back as vaExtended.
      case vaDouble: FOut += FloatText(v.Float, false); return;
      case vaSingle: FOut += FloatText(v.Float, true) + u"s"; return;
      case vaDate: FOut += FloatText(v.Float, false) + u"d"; return;
      case vaCurrency: FOut += IntToStr(v.Int) + u"c"; return;
      case vaString:
      case vaLString:
      case vaWString:
      case vaUTF8String: PrintString(v.Text, level); return;
      case vaIdent: FOut += v.Text; return;
      case vaTrue: FOut += u"True"; return;
      case vaFalse: FOut += u"False"; return;
      case vaNil: FOut += u"nil"; return;
      // Reached only for a direct property value, because inside a list vaNull is the end marker.
      // The parser reads the word back as vaIdent with the text Null.
      case vaNull: FOut += u"Null"; return;
      case vaSet:
        FOut += u'[';
        for (std::size_t i = 0; i < v.Names.size(); ++i) FOut += (i ? u", " : u"") + v.Names[i];
        FOut += u']';
        return;
      case vaList:
        FOut += u'(';
        // Each element gets its own line one level deeper, and the closing parenthesis follows the
        // last one directly.
        while (!AtNull()) {
          NewLine(level + 1);
          PrintValue(level + 1);
        }
        TakeNull();
        FOut += u')';
        return;
      case vaCollection: PrintCollection(level); return;
      case vaBinary: PrintBinary(v.Bytes, level); return;
    }
    Malformed();
  }

  void PrintCollection(int level) {
    FOut += u'<';
    while (!AtNull()) {
      NewLine(level + 1);
      FOut += u"item";
      const TFormItem& first = Take();
      // A number ahead of vaList is the bracketed one from the text, as in "item [3]"; without it
      // the list marker must come at once.
      if (first.Kind == fiValue && first.Value >= vaInt8 && first.Value <= vaInt32) {
        FOut += u" [" + IntToStr(first.Int) + u"]";
        if (Take().Value != vaList) Malformed();
      } else if (first.Kind != fiValue || first.Value != vaList) {
        Malformed();
      }
      FOut += u'\n';
      while (!AtNull()) PrintProperty(level + 2);
      TakeNull();
      Indent(level + 1);
      FOut += u"end";
    }
    TakeNull();
    FOut += u'>';
  }

  void PrintBinary(const std::vector<Byte>& bytes, int level) {
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    FOut += u'{';
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      // True for the first byte too, so the digits start below the brace: 33 bytes take two lines,
      // and an empty value prints as "{}".
      if (i % kBytesPerLine == 0) NewLine(level + 1);
      FOut += digits[bytes[i] >> 4];
      FOut += digits[bytes[i] & 15];
    }
    FOut += u'}';
  }

  // Printable ASCII in quoted runs, everything else (and the quote) as #code; a long string
  // starts on its own line and breaks every 64 characters with " +".
  void PrintString(const String& s, int level) {
    if (s.empty()) {
      FOut += u"''";
      return;
    }
    auto plain = [](Char c) { return c >= u' ' && c != u'\'' && c <= 127; };
    // The limit counts characters of the string, not of the output, where quotes and #codes add
    // more. 70 letters print as a run of 64, " +" and a run of 6 on the next line.
    if (s.size() > kLineLength) NewLine(level + 1);
    std::size_t i = 0, lineStart = 0;
    while (i < s.size()) {
      bool lineBreak = false;
      if (plain(s[i])) {
        std::size_t j = i;
        // A quoted run ends at a character that needs a code, at the line limit or at the end of
        // the string. Two runs thus never touch, which would read back as a doubled quote.
        do ++i;
        while (i < s.size() && plain(s[i]) && i - lineStart < kLineLength);
        lineBreak = i - lineStart >= kLineLength;
        FOut += u'\'';
        FOut.append(s, j, i - j);
        FOut += u'\'';
      } else {
        // The quote becomes #39, and a character outside ASCII its decimal UTF-16 code, such as
        // #8364 for the euro sign.
        FOut += u'#' + IntToStr(static_cast<Integer>(s[i]));
        ++i;
        lineBreak = i - lineStart >= kLineLength;
      }
      // No "+" after the last character, since ParseString demands another string behind it.
      if (lineBreak && i < s.size()) {
        FOut += u" +";
        NewLine(level + 1);
        lineStart = i;
      }
    }
  }

  // A float always shows a point or an exponent so that it reads back as a float. Infinity
  // and NaN have no text form; writing them would make a form that cannot be read.
  static String FloatText(long double value, bool single) {
    if (!std::isfinite(value)) throw EWriteError(u"Cannot write a non-finite floating point value");
    String text = FloatToValueText(value, single);
    // A value whose text is "5" is written as "5.0"; as plain "5" it would come back as vaInt8.
    if (text.find_first_of(u".E") == String::npos) text += u".0";
    return text;
  }

  const std::vector<TFormItem>& FItems;
  std::size_t FPos = 0;
  String FOut;
};

}  // namespace

// The view is needed only during the call, as the returned items hold their own copies of the
// text.
std::vector<TFormItem> ParseFormText(std::u16string_view text) { return TParser(text).Parse(); }

String PrintFormText(const std::vector<TFormItem>& items) { return TPrinter(items).Print(); }
