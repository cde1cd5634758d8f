#include "export/core/QExport4LaTeX.h"

#include <algorithm>

#include "export/core/QExport4LaTeX209Chars.h"
#include "export/core/QExport4LaTeXPaper.h"
#include "export/core/QExport4RawValues.h"
#include "export/core/QExport4SqlLiterals.h"
#include "export/core/QExport4TypeWidths.h"
#include "platform/system/CodePages.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

const bool kEnumNames = [] {
  RegisterEnum<TLaTeXDocStyle>({u"dsArticle", u"dsBook"});
  RegisterEnum<TLaTeXVersion>({u"LaTeX209", u"LaTeX2e"});
  return true;
}();

}  // namespace

// ---- TLaTeXOptions ---------------------------------------------------------------------------------

const TClassInfo& TLaTeXOptions::StaticClassInfo() {
  using C = TLaTeXOptions;
  static const TClassInfo info = TClassBuilder<C, TPersistent>(u"TLaTeXOptions")
      .Property(u"DocumentStyle", &C::DocumentStyle, &C::SetDocumentStyle).Default(dsArticle)
      .Property(u"DocumentParams", &C::DocumentParams, &C::SetDocumentParams)
      .Property(u"LaTeXVersion", &C::LaTeXVersion, &C::SetLaTeXVersion).Default(LaTeX2e)
      .Property(u"Languages", &C::Languages, &C::SetLanguages)
      .Property(u"CodePage", &C::CodePage, &C::SetCodePage)
      .Build();
  return info;
}

TLaTeXOptions::TLaTeXOptions() { SetCodePage(0); }

void TLaTeXOptions::SetCodePage(Integer Value) { FCodePage = Value > 0 ? Value : static_cast<Integer>(GetACP()); }

void TLaTeXOptions::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TLaTeXOptions*>(Source)) {
    FDocumentStyle = source->FDocumentStyle;
    FDocumentParams = source->FDocumentParams;
    FLaTeXVersion = source->FLaTeXVersion;
    FLanguages = source->FLanguages;
    SetCodePage(source->FCodePage);
    return;
  }
  TPersistent::Assign(Source);
}

// ---- TQLaTeXWriter ---------------------------------------------------------------------------------

void TQLaTeXWriter::BeginEnv(const String& Environment, const String& Params) {
  WriteLn(u"\\begin{" + Environment + u"}" + (Params.empty() ? String() : u"{" + Params + u"}"));
}

void TQLaTeXWriter::EndEnv(const String& Environment) { WriteLn(u"\\end{" + Environment + u"}"); }

void TQLaTeXWriter::UsePackage(const String& APackage, const String& Options) {
  WriteLn(u"\\usepackage[" + Options + u"]{" + APackage + u"}");
}

// ---- TQExport4LaTeX --------------------------------------------------------------------------------

const TClassInfo& TQExport4LaTeX::StaticClassInfo() {
  using C = TQExport4LaTeX;
  static const TClassInfo info = TClassBuilder<C, TQExport4FormatText>(u"TQExport4LaTeX")
      .Property(u"Options", &C::Options, &C::SetOptions)
      .Property(u"Preambula", &C::Preambula, &C::SetPreambula)
      .Build();
  return info;
}

TQExport4LaTeX::TQExport4LaTeX(TComponent* AOwner)
    : TQExport4FormatText(AOwner), FOptions(std::make_unique<TLaTeXOptions>()), FPreambula(std::make_unique<TStringList>()) {}

// The bytes decide, not the CodePage option: a document declaring another encoding than its
// bytes have does not compile or shows the wrong characters.
String TQExport4LaTeX::InputEncoding() const {
  switch (CharsetType()) {
    case ectLocalANSI: return u"cp" + IntToStr(static_cast<Integer>(GetACP()));
    case ectLocalOEM: return u"cp" + IntToStr(static_cast<Integer>(GetOEMCP()));
    case ectLocalMAC: return u"applemac";
    default: return u"utf8";
  }
}

bool TQExport4LaTeX::UsesCJK() const {
  return IsLaTeX2e() && InputEncoding() == u"utf8" && FPreambula->Text().find(u"CJK") == String::npos;
}

namespace {

// Columns a page holds side by side, and the characters of a cell one table row takes: a longer
// cell continues in the rows below, since a row never breaks across pages.
constexpr Integer kColumnsPerGroup = 6;
constexpr std::size_t kPieceLength = 160;
// A run of characters without a blank may break after this many, where it is too long for its
// column: a date, a number or a word that fits is never broken.
constexpr Integer kBreakEvery = 8;

// The characters of a line of the page (digits of a ten-point font, less some room), what a
// column takes besides its text, and the characters a column is given room for: a number's or
// date's longest text under its format, within bounds; as much as a longish word for the rest.
constexpr Integer kLineCharacters = 66;
constexpr Integer kColumnOverhead = 3;
constexpr Integer kWordCharacters = 12;
constexpr Integer kLongestNeed = 24;

Integer ColumnNeed(const TQExportColumn& Column) {
  return std::clamp(LongestTypeText(Column), kWordCharacters, kLongestNeed);
}

bool InRange(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

// What the document's fonts draw in UTF-8: ASCII, Latin-1 and the letters of Latin Extended-A
// the T1 fonts have, the Windows Latin extras and the punctuation, currency, letterlike signs
// and arrows the text companion fonts have, and the blocks the CJK font has. Anything else
// would vanish from the page, so it is written as its code.
bool Typesettable(char32_t c) {
  static const std::u16string_view kWindowsLatin = u"€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ";
  static const std::u16string_view kLatinAMissing = u"ĦħĸĿŀŉŦŧſ";
  static const std::u16string_view kCompanion =
      u"‐‑‒–—―‖‘’‚“”„†‡•…‰‱‹›※‽⁄⁎⁒₡₤₦₩₫€₱℃№℗℞℠™Ω℧℮←↑→↓〈〉␢␣◦◯♪";
  const auto in = [c](std::u16string_view set) {
    return c < 0x10000 && set.find(static_cast<char16_t>(c)) != std::u16string_view::npos;
  };
  return InRange(c, 0x20, 0x7E) || InRange(c, 0xA0, 0xFF) || (InRange(c, 0x100, 0x17F) && !in(kLatinAMissing)) ||
         in(kWindowsLatin) || in(kCompanion) || InRange(c, 0x3000, 0x32FF) || InRange(c, 0x4E00, 0x9CFF) ||
         InRange(c, 0x9E00, 0x9FFF) || InRange(c, 0xFE00, 0xFFFF);
}

// What stands in for a character the document cannot print: its code, so it is not lost.
String StandIn(char32_t c) { return u"[U+" + IntToHex(static_cast<Integer>(c), 4) + u"]"; }

// A LaTeX 2.09 document prints nothing past ASCII but what its commands build.
String OldStyleChar(char32_t c) {
  const String commands = LaTeX209Char(c);
  return commands.empty() ? StandIn(c) : commands;
}

// The pieces of a text of at most kPieceLength units, cut after the last blank that leaves a
// piece room, so that words stay whole; a run without a blank that long is cut where it must,
// never between the halves of a surrogate pair. Each line of the text starts a piece, so that a
// line break stays one.
std::vector<String> Pieces(const String& Text) {
  std::vector<String> pieces;
  for (std::size_t start = 0;;) {
    const std::size_t lineEnd = std::min(Text.find_first_of(u"\r\n", start), Text.size());
    std::size_t at = start;
    do {
      std::size_t end = std::min(lineEnd, at + kPieceLength);
      if (end < lineEnd) {
        const std::size_t blank = Text.find_last_of(u' ', end);
        if (blank != String::npos && blank > at) end = std::min(end, blank + 1);
      }
      if (end < lineEnd && end > at + 1 && Text[end - 1] >= 0xD800 && Text[end - 1] < 0xDC00) --end;
      pieces.push_back(Text.substr(at, end - at));
      at = end;
    } while (at < lineEnd);
    if (lineEnd == Text.size()) break;
    start = lineEnd + (Text.compare(lineEnd, 2, u"\r\n") == 0 ? 2 : 1);
  }
  return pieces;
}

// Need: the column's characters, of GroupNeed for its group; its share of the line follows.
String ColumnSpec(bool LongTable, bool Numeric, Integer Need, Integer GroupNeed) {
  if (!LongTable) return Numeric ? u"r|" : u"l|";
  const String width = u"p{\\dimexpr\\linewidth*" + IntToStr(Need) + u"/" + IntToStr(GroupNeed) +
                       u"-2\\tabcolsep-1pt\\relax}";
  // No hyphen is added to the data where a line breaks.
  const String align = Numeric ? u"\\raggedleft" : u"\\raggedright";
  return u">{" + align + u"\\arraybackslash\\hyphenpenalty=10000}" + width + u"|";
}

}  // namespace

void TQExport4LaTeX::BeginExport() {
  FTableOpen = false;
  TQExport4FormatText::BeginExport();
  // Stopped from OnBeginExport: nothing is written.
  if (Aborted()) return;
  const String style = FOptions->DocumentStyle() == dsBook ? u"book" : u"article";
  const String params = FOptions->DocumentParams();
  if (IsLaTeX2e()) {
    Writer()->WriteLn(params.empty() ? u"\\documentclass{" + style + u"}"
                                     : u"\\documentclass[" + params + u"]{" + style + u"}");
    Writer()->UsePackage(u"inputenc", InputEncoding());
    // T1 glyphs for Latin-1 text, in scalable fonts that text extraction reads back.
    Writer()->UsePackage(u"fontenc", u"T1");
    Writer()->WriteLn(u"\\usepackage{lmodern}");
    Writer()->UsePackage(u"babel", FOptions->Languages());
    Writer()->WriteLn(u"\\usepackage{array,longtable}");
    if (UsesCJK()) Writer()->WriteLn(u"\\usepackage{CJKutf8}");
    for (Integer i = 0; i < FPreambula->Count(); ++i) Writer()->WriteLn(FPreambula->Strings(i));
    if (FPreambula->Count() > 0) Writer()->EmptyLine();
  } else {
    const TLaTeX209Options options = SplitLaTeX209Options(params);
    Writer()->WriteLn(options.StyleOptions.empty() ? u"\\documentstyle{" + style + u"}"
                                                   : u"\\documentstyle[" + options.StyleOptions + u"]{" + style + u"}");
    for (const String& line : options.PageSize) Writer()->WriteLn(line);
  }
  Writer()->BeginEnv(u"document", String());
  if (UsesCJK()) Writer()->WriteLn(u"\\begin{CJK}{UTF8}{gbsn}");
  if (UpperCase(FOptions->Languages()).find(u"RUSSIAN") != String::npos) Writer()->WriteLn(u"\\Rus");
  Writer()->EmptyLine();
  for (Integer i = 0; i < Header()->Count(); ++i) Writer()->WriteLn(Header()->Strings(i));
  Writer()->WriteLn(u"\\par\\bigskip");
  BeginTables();
  FTableOpen = true;
}

void TQExport4LaTeX::BeginTables() {
  // A group takes the columns whose texts a line holds side by side, each given its share.
  const Integer count = Columns()->Count();
  FGroupStarts.assign(1, 0);
  for (Integer i = 0, used = 0, inGroup = 0; i < count; ++i) {
    const Integer cost = ColumnNeed(*Columns()->GetColumn(i)) + kColumnOverhead;
    if (inGroup > 0 && (used + cost > kLineCharacters || inGroup == kColumnsPerGroup)) {
      FGroupStarts.push_back(i);
      used = inGroup = 0;
    }
    used += cost, ++inGroup;
  }
  FGroupLines.clear();
  FGroupLines.resize(FGroupStarts.size());
  const String environment = IsLaTeX2e() ? u"longtable" : u"tabular";
  for (std::size_t g = 0; g < FGroupStarts.size(); ++g) {
    const Integer end = g + 1 < FGroupStarts.size() ? FGroupStarts[g + 1] : Columns()->Count();
    Integer groupNeed = 0;
    for (Integer i = FGroupStarts[g]; i < end; ++i) groupNeed += ColumnNeed(*Columns()->GetColumn(i));
    String layout = u"|";
    for (Integer i = FGroupStarts[g]; i < end; ++i) {
      const TQExportColumn* column = Columns()->GetColumn(i);
      layout += ColumnSpec(IsLaTeX2e(), column->IsNumeric(), ColumnNeed(*column), std::max<Integer>(groupNeed, 1));
    }
    GroupLine(g, u"\\begin{" + environment + u"}{" + layout + u"}");
    GroupLine(g, u"\\hline");
  }
}

void TQExport4LaTeX::GroupLine(std::size_t Group, const String& Line) {
  if (Group == 0) Writer()->WriteLn(Line);
  else FGroupLines[Group].Add(Line);
}

void TQExport4LaTeX::EndTables(bool Aborting) {
  const String environment = IsLaTeX2e() ? u"longtable" : u"tabular";
  for (std::size_t g = 0; g < FGroupStarts.size(); ++g) {
    if (g > 0) {
      Writer()->EmptyLine();
      FGroupLines[g].Replay([this](const String& line) { Writer()->WriteLn(line); });
    }
    if (Aborting) Writer()->HLine();
    Writer()->EndEnv(environment);
  }
  FGroupLines.clear();
}

void TQExport4LaTeX::EndExport() {
  // An abort has already closed the document; a second closing would trail after it.
  if (FTableOpen && GetWriter()) {
    EndTables(false);
    Writer()->EmptyLine();
    for (Integer i = 0; i < Footer()->Count(); ++i) Writer()->WriteLn(Footer()->Strings(i));
    if (UsesCJK()) Writer()->WriteLn(u"\\end{CJK}");
    Writer()->EndEnv(u"document");
  }
  FTableOpen = false;
  TQExport4FormatText::EndExport();
}

void TQExport4LaTeX::Abort() {
  if (FTableOpen && GetWriter()) {
    FTableOpen = false;
    EndTables(true);
    Writer()->EmptyLine();
    if (UsesCJK()) Writer()->WriteLn(u"\\end{CJK}");
    Writer()->EndEnv(u"document");
  }
  TQExport4FormatText::Abort();
}

static String WithoutLastSeparator(String Row) {
  Row.resize(Row.size() >= 3 ? Row.size() - 3 : 0);
  return Row;
}

String TQExport4LaTeX::GetCaptionRow() { return WithoutLastSeparator(TQExport4FormatText::GetCaptionRow()); }

String TQExport4LaTeX::GetDataRow() { return WithoutLastSeparator(TQExport4FormatText::GetDataRow()); }

void TQExport4LaTeX::WriteCells(const std::vector<String>& Cells) {
  std::vector<std::vector<String>> pieces;
  for (const String& cell : Cells) pieces.push_back(Pieces(cell));
  for (std::size_t g = 0; g < FGroupStarts.size(); ++g) {
    const std::size_t first = FGroupStarts[g];
    const std::size_t end = std::min(g + 1 < FGroupStarts.size() ? FGroupStarts[g + 1] : Cells.size(), pieces.size());
    std::size_t rows = 1;
    for (std::size_t c = first; c < end; ++c) rows = std::max(rows, pieces[c].size());
    for (std::size_t r = 0; r < rows; ++r) {
      String line;
      for (std::size_t c = first; c < end; ++c) {
        if (c > first) line += u" & ";
        if (r < pieces[c].size()) line += NormalString(pieces[c][r]);
      }
      GroupLine(g, line);
      GroupLine(g, u"\\\\");
    }
    GroupLine(g, u"\\hline");
  }
}

void TQExport4LaTeX::WriteCaptionRow() {
  std::vector<String> captions;
  for (Integer i = 0; i < Columns()->Count(); ++i) captions.push_back(Columns()->GetColumn(i)->Caption());
  WriteCells(captions);
  // The caption row heads every page of a long table.
  if (IsLaTeX2e())
    for (std::size_t g = 0; g < FGroupStarts.size(); ++g) GroupLine(g, u"\\endhead");
}

void TQExport4LaTeX::WriteDataRow() {
  std::vector<String> cells;
  for (Integer i = 0; i < ExportRow()->Count(); ++i) {
    TQExportCol* cell = ExportRow()->Get(i);
    cells.push_back(IsBinary(cell) ? HexText(cell) : cell->Value());
  }
  WriteCells(cells);
}

bool TQExport4LaTeX::IsBinary(const TQExportCol* Cell) const {
  const TQExportColumn* column = Columns()->GetColumn(Cell->ColumnIndex());
  return column->IsBlob() && !column->IsMemo() && !CellIsNull(Cell);
}

String TQExport4LaTeX::HexText(const TQExportCol* Cell) {
  String hex;
  for (char b : CellBytes(Cell)) hex += ByteToHex(static_cast<Byte>(b));
  return hex;
}

String TQExport4LaTeX::GetExportedValue(TQExportCol* Col) {
  if (!IsBinary(Col)) return TQExport4FormatText::GetExportedValue(Col);
  return GetColData(NormalString(HexText(Col)), Columns()->GetColumn(Col->ColumnIndex()));
}

String TQExport4LaTeX::GetColCaption(Integer Index) { return TQExport4FormatText::GetColCaption(Index) + u" & "; }

String TQExport4LaTeX::GetColData(const String& Value, TQExportColumn* Column) {
  return TQExport4FormatText::GetColData(Value, Column) + u" & ";
}

TQExportCharSet TQExport4LaTeX::GetSpecialCharacters() {
  TQExportCharSet set;
  for (char c : {'#', '$', '%', '&', '\\', '^', '_', '{', '}', '~'}) set.set(static_cast<unsigned char>(c));
  return set;
}

// Every character is written so that it prints as itself, in text mode: special characters
// escaped, quotes and hyphens kept from joining into typographic ones, a character no font of
// the document has as its code. Line breaks come as rows of their own (Pieces); another control
// character is a blank. A run without blanks may break where it is too long for its column:
// the break costs so much that a run which fits moves to the next line whole instead.
String TQExport4LaTeX::NormalString(const String& S) {
  const bool utf8 = InputEncoding() == u"utf8";
  String out;
  out.reserve(S.size());
  Integer run = 0;
  for (std::size_t i = 0; i < S.size(); ++i) {
    char32_t c = S[i];
    const std::size_t before = out.size();
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < S.size() && S[i + 1] >= 0xDC00 && S[i + 1] < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (S[++i] - 0xDC00);
    switch (c) {
      case u'#':
      case u'$':
      case u'%':
      case u'&':
      case u'_':
      case u'{':
      case u'}': out += u'\\', out += static_cast<Char>(c); break;
      case u'\\': out += u"\\textbackslash{}"; break;
      case u'^': out += u"\\textasciicircum{}"; break;
      case u'~': out += u"\\textasciitilde{}"; break;
      case u'<': out += u"$<$"; break;
      case u'>': out += u"$>$"; break;
      // The straight quote is a T1 glyph; the fonts of a LaTeX 2.09 document have it in typewriter.
      case u'"': out += IsLaTeX2e() ? u"\\textquotedbl{}" : u"{\\tt\\char34}"; break;
      case u'\'': out += u"\\textquotesingle{}"; break;
      case u'`': out += u"\\textasciigrave{}"; break;
      case u'-': out += u"-{}"; break;
      default:
        if (c < 0x20 || c == 0x7F) out += u' ';
        else if (c >= 0x80 && !IsLaTeX2e()) out += OldStyleChar(c);
        else if (utf8 && !Typesettable(c)) out += StandIn(c);
        else if (c >= 0x10000) out += S.substr(i - 1, 2);
        else out += static_cast<Char>(c);
    }
    run = out[before] == u' ' ? 0 : run + 1;
    if (run == kBreakEvery) {
      out += u"\\penalty5000{}";
      run = 0;
    }
  }
  return out;
}

}  // namespace QExport4
