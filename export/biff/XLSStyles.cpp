/*
 * Turns style blocks into the numbers of FONT and XF records and finds equal styles already in
 * use. A TxlsXFormat points to a font and a text format held in lists; the lists compare by value
 * and return either a position or the record index stored in the entry, with -1 for no match.
 * Adding neither looks for duplicates nor assigns an index, so a caller searches first and sets
 * FontIndex or FormatIndex itself. Those indexes must be in place before FillBiffXF runs, because
 * it copies them into the record. The last two functions move font and alignment settings to and
 * from a settings section.
 */
#include "export/biff/XLSStyles.h"

#include "export/biff/XLSRecordObjects.h"
#include "export/core/QExport4IniFiles.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {
// Maps a palette entry to the colour index that records use; FillBiffXF packs the result into
// seven-bit fields.
Word BiffColor(TxlsColor color) { return XlsPaletteBiffIndex[color]; }
}  // namespace

// A null Other is simply unequal, which lets TxlsXFormat::IsEqual pass the other format's font
// without checking it.
bool TxlsFont::IsEqual(const TxlsFont* Other) const {
  return Other && Size == Other->Size && Style == Other->Style && Color == Other->Color && Script == Other->Script &&
         Underline == Other->Underline && Charset == Other->Charset && Name == Other->Name;
}

// Takes the defaults from a fresh TxlsFont, so the member initialisers in the header remain their
// one source.
void SetDefaultXlsFont(TFont* Font) { TxlsFont().AssignTo(Font); }

void TxlsFont::Assign(const TFont& Source) {
  // TColor holds blue, green and red from high byte to low, so 0x0000FF is red. Black is missing
  // here because it is the fallback below; the match is exact, so 0x0000FE also turns black.
  static const std::pair<TColor, TxlsColor> colors[] = {
      {0x000080, clrDarkRed}, {0x0000FF, clrRed},   {0x008000, clrGreen},         {0x008080, clrDarkYellow},
      {0x00FF00, clrBrightGreen}, {0x00FFFF, clrYellow}, {0x800000, clrDarkBlue}, {0x800080, clrViolet},
      {0x808000, clrTeal},    {0x808080, clrGray50Percent}, {0xC0C0C0, clrGray25Percent}, {0xFF0000, clrBlue},
      {0xFF00FF, clrPink},    {0xFFFF00, clrTurquoise}, {0xFFFFFF, clrWhite}};
  Size = Source.Size();
  // Cleared first, or flags from the previous font would survive.
  Style = TxlsFontStyles();
  if (Source.Style().Contains(fsBold)) Style.Include(xfsBold);
  if (Source.Style().Contains(fsItalic)) Style.Include(xfsItalic);
  if (Source.Style().Contains(fsStrikeOut)) Style.Include(xfsStrikeOut);
  // Underline is a style flag in the platform font but a separate value here, so it cannot go into
  // Style.
  Underline = Source.Style().Contains(fsUnderline) ? fulSingle : fulNone;
  Script = fscNone;
  Charset = Byte(Source.Charset());
  Name = Source.Name();
  // Set before the loop so that a colour without a match leaves black.
  Color = clrBlack;
  for (auto [color, entry] : colors)
    if (Source.Color() == color) Color = entry;
}

void TxlsFont::AssignTo(TFont* Font) const {
  Font->SetSize(Size);
  TFontStyles styles;
  if (Style.Contains(xfsBold)) styles.Include(fsBold);
  if (Style.Contains(xfsItalic)) styles.Include(fsItalic);
  if (Style.Contains(xfsStrikeOut)) styles.Include(fsStrikeOut);
  // Every underline kind becomes the one platform flag, so a double underline copied out and back
  // returns as fulSingle. Script is not passed on at all.
  if (Underline != fulNone) styles.Include(fsUnderline);
  Font->SetStyle(styles);
  Font->SetColor(XlsPalette[Color]);
  Font->SetCharset(Charset);
  Font->SetName(Name);
}

void TxlsFont::FillBiffFont(TbiffFont& Record) const {
  // Indexed by TxlsFontUnderline, so the order must follow the enum: fulSingleAccounting, value 3,
  // gives 0x21.
  static const Byte underline[] = {0, 1, 2, 0x21, 0x22};
  // Italic is bit 1 and strike-out bit 3, so both together give 10. Bold is expressed through the
  // weight below instead.
  Word option = 0;
  if (Style.Contains(xfsItalic)) option += 2;
  if (Style.Contains(xfsStrikeOut)) option += 8;
  // The record counts height in twentieths of a point: size 10 becomes 200. The Word holds sizes
  // up to 3276.
  Record.SetHeight(Word(Size * 20));
  Record.SetOption(option);
  Record.SetPaletteIndex(BiffColor(Color));
  Record.SetBoldness(Style.Contains(xfsBold) ? 700 : 400);
  Record.SetScript(Word(Script));
  Record.SetUnderline(underline[Underline]);
  Record.SetCharset(Charset);
  Record.SetName(Name);
}

// Looks at styles alone; a border with a colour but bstNone does not count as set.
bool TxlsBorders::AnySet() const {
  for (const TxlsBorder* b : {&Left, &Right, &Top, &Bottom, &DiagDown, &DiagUp})
    if (b->Style != bstNone) return true;
  return false;
}

bool TxlsXFormat::IsEqual(const TxlsXFormat* Other) const {
  if (!Other) return false;
  // Compares what the pointers refer to, not the addresses. Null matches just null, so a format
  // without a font differs from one whose font holds the default values. FormatIndex is left out,
  // so a candidate can be looked up before it has one.
  if (TextFormat ? !TextFormat->IsEqual(Other->TextFormat) : Other->TextFormat != nullptr) return false;
  if (Font ? !Font->IsEqual(Other->Font) : Other->Font != nullptr) return false;
  return Borders.IsEqual(Other->Borders) && Fill.IsEqual(Other->Fill) && Alignment.IsEqual(Other->Alignment) &&
         Wrap == Other->Wrap && Indent == Other->Indent && Rotation == Other->Rotation;
}

void TxlsXFormat::FillBiffXF(TbiffXF& Record) const {
  // Starts from the default cell XF: font 1, format 0, locked, parent XF 0.
  Word font = 1, format = 0, align = 0x0020, attributes = 0, lineStyles = 0, colors1 = 0;
  // Bit layout: top colour 0 to 6, bottom colour 7 to 13, diagonal colour 14 to 20, diagonal style
  // 21 to 24, fill pattern from 26.
  Cardinal colors2 = 0;
  Word colors3 = 0x20C0;
  // The high bits of attributes mark which groups the XF sets itself: 0x4000 fill and 0x1000
  // alignment in every case, 0x0800 with a font, 0x2000 with a border.
  attributes |= 0x4000;
  // Background takes bits 0 to 6 and foreground bits 7 to 13: indexes 13 and 8 give 13 + 1024 =
  // 1037.
  colors3 = Word((colors3 & 0xC000) | BiffColor(Fill.Background) | BiffColor(Fill.Foreground) << 7);
  // A plain assignment, so it has to come before the border colours are merged into colors2.
  colors2 = Cardinal(Fill.Pattern) << 26;
  // Without a font, index 1 stays. With one, its FontIndex must already have been assigned.
  if (Font) attributes |= 0x0800, font = Font->FontIndex;
  if (TextFormat) format = TextFormat->FormatIndex;
  if (Borders.AnySet()) {
    attributes |= 0x2000;
    const TxlsBorder& l = Borders.Left;
    const TxlsBorder& r = Borders.Right;
    const TxlsBorder& t = Borders.Top;
    const TxlsBorder& b = Borders.Bottom;
    // Each side has one nibble of lineStyles: left thin (1) with bottom thick (5) gives 0x5001. A
    // colour is merged only when its side has a style.
    if (l.Style != bstNone) lineStyles |= l.Style, colors1 |= BiffColor(l.Color);
    if (r.Style != bstNone) lineStyles |= r.Style << 4, colors1 |= BiffColor(r.Color) << 7;
    if (t.Style != bstNone) lineStyles |= t.Style << 8, colors2 |= BiffColor(t.Color);
    if (b.Style != bstNone) lineStyles |= b.Style << 12, colors2 |= Cardinal(BiffColor(b.Color)) << 7;
    const TxlsBorder& down = Borders.DiagDown;
    const TxlsBorder& up = Borders.DiagUp;
    // The record has one flag per diagonal but a single shared colour and style, and DiagDown
    // wins: thin red down with double blue up draws both lines thin and red.
    if (down.Style != bstNone || up.Style != bstNone) {
      if (down.Style != bstNone) colors1 |= 0x4000;
      if (up.Style != bstNone) colors1 |= 0x8000;
      const TxlsBorder& diagonal = down.Style != bstNone ? down : up;
      colors2 |= Cardinal(BiffColor(diagonal.Color)) << 14 | Cardinal(diagonal.Style) << 21;
    }
  }
  attributes |= 0x1000;
  // Horizontal fills bits 0 to 2, wrap bit 3, vertical from bit 4 and rotation the high byte.
  // Centred both ways with wrap and rotation 90 gives 0x5A1A; the default halGeneral and valBottom
  // give 0x0020.
  align = Word(Alignment.Horizontal | Alignment.Vertical << 4 | (Wrap ? 8 : 0) | Rotation << 8);
  // Indent applies to left alignment alone. It has four bits, so 17 would be stored as 1; the mask
  // keeps the group flags above.
  if (Alignment.Horizontal == halLeft) attributes = Word((attributes & ~0x000F) | (Indent & 0x0F));
  Record.SetFontIndex(font);
  Record.SetFormatIndex(format);
  Record.SetData1(0x0001);
  Record.SetData2(align);
  Record.SetData3(attributes);
  Record.SetData4(lineStyles);
  Record.SetData5(colors1);
  Record.SetData6(colors2);
  Record.SetData7(colors3);
}

// ---- Lists ---------------------------------------------------------------------------------

Integer TxlsFontList::Add(std::unique_ptr<TxlsFont> Font) {
  // Takes ownership; the result is the position in the list, which need not equal FontIndex.
  FItems.push_back(std::move(Font));
  return Count() - 1;
}

// The first equal entry wins, and a null Font matches nothing.
Integer TxlsFontList::ListIndexByFont(const TxlsFont* Font) const {
  for (Integer i = 0; i < Count(); ++i)
    if (Get(i)->IsEqual(Font)) return i;
  return -1;
}

Integer TxlsFontList::FontIndexByFont(const TxlsFont* Font) const {
  const Integer i = ListIndexByFont(Font);
  return i < 0 ? -1 : Get(i)->FontIndex;
}

Integer TxlsTextFormatList::Add(std::unique_ptr<TxlsTextFormat> Format) {
  FItems.push_back(std::move(Format));
  return Count() - 1;
}

Integer TxlsTextFormatList::ListIndexByString(const String& S) const {
  for (Integer i = 0; i < Count(); ++i)
    if (Get(i)->FormatString == S) return i;
  return -1;
}

// Returns the number stored in the entry, not its position; the text must match exactly.
Integer TxlsTextFormatList::FormatIndexByString(const String& S) const {
  const Integer i = ListIndexByString(S);
  return i < 0 ? -1 : Get(i)->FormatIndex;
}

Integer TxlsXFormatList::Add(std::unique_ptr<TxlsXFormat> Format) {
  FItems.push_back(std::move(Format));
  return Count() - 1;
}

// Equality covers the font, text format, borders, fill and alignment, so separately built formats
// with the same look share one XF index.
Integer TxlsXFormatList::FormatIndexByFormat(const TxlsXFormat* Format) const {
  for (const auto& item : FItems)
    if (item->IsEqual(Format)) return item->FormatIndex;
  return -1;
}

Integer TxlsXFormatList::ListIndexByFormatIndex(Word Index) const {
  for (Integer i = 0; i < Count(); ++i)
    if (Get(i)->FormatIndex == Index) return i;
  return -1;
}

// The list keeps ownership: the pointer is valid until Put replaces that entry or the list goes
// away.
TxlsXFormat* TxlsXFormatList::FormatByFormatIndex(Word Index) const {
  const Integer i = ListIndexByFormatIndex(Index);
  return i < 0 ? nullptr : Get(i);
}

// Field names match without regard to case, so "Price" finds "PRICE", but only on the same sheet.
Integer TxlsXFormatFieldList::ListIndexByFieldName(Integer SheetIndex, const String& FieldName) const {
  for (Integer i = 0; i < Count(); ++i)
    if (FItems[static_cast<std::size_t>(i)].SheetIndex == SheetIndex &&
        AnsiCompareText(FItems[static_cast<std::size_t>(i)].FieldName, FieldName) == 0)
      return i;
  return -1;
}

Integer TxlsXFormatFieldList::FormatIndexByFieldName(Integer SheetIndex, const String& FieldName) const {
  const Integer i = ListIndexByFieldName(SheetIndex, FieldName);
  // The search has already stopped at the first match, so a later duplicate that does have an XF
  // is not tried.
  if (i < 0 || !FItems[static_cast<std::size_t>(i)].XFormat) return 15;
  return FItems[static_cast<std::size_t>(i)].XFormat->FormatIndex;
}

Integer TxlsXFormatColRowList::XFIndexByNumber(Integer SheetIndex, Integer Number) const {
  // The entries do not say whether Number is a column or a row, so the two need separate lists.
  for (const TxlsXFormatColRow& item : FItems)
    if (item.Number == Number && item.SheetIndex == SheetIndex) return item.XFormat ? item.XFormat->FormatIndex : 15;
  return 15;
}

Integer TxlsXFormatColRowList::IndexByXF(Word XF) const {
  // Entries without an XF are skipped here, whereas XFIndexByNumber answers 15 for them.
  for (std::size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i].XFormat && FItems[i].XFormat->FormatIndex == XF) return Integer(i);
  return -1;
}

// The colour is saved as text, but underline and both alignments are saved as enumerator values,
// halCenter as 2, so reordering those enums would change what saved settings mean. Script and
// Charset are not written.
void SaveFontKeys(TQIniFile* IniFile, const String& Section, const TxlsFont& Font, const TxlsAlignment& Alignment) {
  IniFile->WriteStringW(Section, u"FontName", Font.Name);
  IniFile->WriteInteger(Section, u"FontSize", Font.Size);
  IniFile->WriteString(Section, u"FontColor", XlsColorToString(Font.Color));
  IniFile->WriteBool(Section, u"FontBold", Font.Style.Contains(xfsBold));
  IniFile->WriteBool(Section, u"FontItalic", Font.Style.Contains(xfsItalic));
  IniFile->WriteBool(Section, u"FontStrikeOut", Font.Style.Contains(xfsStrikeOut));
  IniFile->WriteInteger(Section, u"FontUnderline", Font.Underline);
  IniFile->WriteInteger(Section, u"HorAlignment", Alignment.Horizontal);
  IniFile->WriteInteger(Section, u"VertAlignment", Alignment.Vertical);
}

void LoadFontKeys(TQIniFile* IniFile, const String& Section, TxlsFont& Font, TxlsAlignment& Alignment,
                  const TxlsFont& Fallback, const TxlsAlignment& FallbackAlignment) {
  // Includes or excludes explicitly, so a flag that Font held before the call does not survive a
  // false setting.
  auto style = [&](const char16_t* key, TxlsFontStyle s) {
    if (IniFile->ReadBool(Section, key, Fallback.Style.Contains(s)))
      Font.Style.Include(s);
    else
      Font.Style.Exclude(s);
  };
  Font.Name = IniFile->ReadStringW(Section, u"FontName", Fallback.Name);
  Font.Size = IniFile->ReadInteger(Section, u"FontSize", Fallback.Size);
  // The fallback goes through its text form, because the key is read as a string and then
  // converted back.
  Font.Color = TxlsColor(StringToXlsColor(IniFile->ReadString(Section, u"FontColor", XlsColorToString(Fallback.Color))));
  style(u"FontBold", xfsBold);
  style(u"FontItalic", xfsItalic);
  style(u"FontStrikeOut", xfsStrikeOut);
  // The last argument names the highest enumerator, so it must be updated if the enum grows.
  // Script and Charset keep whatever Font already holds.
  Font.Underline = ReadEnumeration(IniFile, Section, u"FontUnderline", Fallback.Underline, fulDoubleAccounting);
  Alignment.Horizontal =
      ReadEnumeration(IniFile, Section, u"HorAlignment", FallbackAlignment.Horizontal, halFill);
  Alignment.Vertical =
      ReadEnumeration(IniFile, Section, u"VertAlignment", FallbackAlignment.Vertical, valJustify);
}

}  // namespace QExport4
