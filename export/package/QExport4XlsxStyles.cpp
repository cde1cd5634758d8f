/*
 * Builds the default cell font, resets and copies cell styles, moves them to and from an INI
 * section, and turns them into text keys by which equal styles are found. A style starts from the
 * shared default font through Default(), and the copying Assign overloads end in the reference
 * versions, which do the real work. The style key joins the font, fill and border keys, and the
 * list searches compare such keys, column names or ids. Ids are only reset to -1, copied and
 * looked up here, so an id lookup means something only once the styles have been numbered.
 */
#include "export/package/QExport4XlsxStyles.h"

#include "export/core/QExport4IniFiles.h"
#include "export/package/QExport4FontIni.h"
#include "platform/system/NumberText.h"

namespace QExport4 {

// Built on the first call and never freed, so the reference stays valid during static destruction
// too. The font is shared and not const: a change through the reference would alter what later
// Default() and IsDefault() calls work with.
TFont& DefaultXlsxFont() {
  static TFont* font = [] {
    auto* f = new TFont();
    f->SetName(u"Calibri");
    f->SetSize(11);
    f->SetStyle(TFontStyles());
    f->SetColor(0);
    return f;
  }();
  return *font;
}

namespace {

String Str(Integer V) { return IntToStr(V); }

// Cells have no strike-out here.
constexpr TFontIniFlags kXlsxFontFlags = {fsBold, fsItalic, fsUnderline};

// Compares contents, because each style owns its own TFont object and pointers would never match.
bool SameFont(const TFont& A, const TFont& B) {
  return A.Name() == B.Name() && A.Size() == B.Size() && A.Style() == B.Style() && A.Color() == B.Color();
}

}  // namespace

const TClassInfo& TXlsxBorder::StaticClassInfo() {
  using C = TXlsxBorder;
  static const TClassInfo info = TClassBuilder<C, TPersistent>(u"TXlsxBorder")
      .Property(u"Style", &C::Style).Default(xbsThin)
      .Property(u"Color", &C::Color).Default(0)
      .Build();
  return info;
}

// The cast gives null for another class, and for null itself. The call inside picks the reference
// overload by its argument type, so it does not call itself again.
void TXlsxBorder::Assign(TPersistent* Source) {
  if (auto* border = dynamic_cast<TXlsxBorder*>(Source)) Assign(*border);
}

const TClassInfo& TXlsxCellStyle::StaticClassInfo() {
  using C = TXlsxCellStyle;
  // The defaults given here repeat the values that Default() sets, so the two must be changed
  // together.
  static const TClassInfo info = TClassBuilder<C, TPersistent>(u"TXlsxCellStyle")
      .Property(u"Font", &C::Font, &C::SetFont)
      .Property(u"BackgroundColor", &C::BackgroundColor).Default(clWhite)
      .Property(u"UseBackground", &C::UseBackground).Default(false)
      .Property(u"Alignment", &C::Alignment).Default(caLeft)
      .Property(u"VerticalAligment", &C::VerticalAligment).Default(cvaBottom)
      .Property(u"WrapText", &C::WrapText).Default(false)
      .Property(u"UseBorder", &C::UseBorder).Default(false)
      .Property(u"Border", &C::PublishedBorder, &C::SetBorder)
      .Build();
  return info;
}

TXlsxCellStyle::TXlsxCellStyle() : FFont(std::make_unique<TFont>()) { Default(); }

TXlsxCellStyle::~TXlsxCellStyle() = default;

// A source that is not a cell style is left to the base class, unlike the border's version, which
// drops it.
void TXlsxCellStyle::Assign(TPersistent* Source) {
  auto* style = dynamic_cast<TXlsxCellStyle*>(Source);
  if (!style) return TPersistent::Assign(Source);
  Assign(*style);
}

void TXlsxCellStyle::Default() {
  // The ids belong to one workbook's numbering, so a reset style must be numbered again before
  // they are used.
  StyleID = NumFmtId = FontId = FillId = BorderId = -1;
  const TFont& d = DefaultXlsxFont();
  FFont->SetName(d.Name());
  FFont->SetSize(d.Size());
  FFont->SetStyle(d.Style());
  FFont->SetColor(d.Color());
  BackgroundColor = clWhite;
  UseBackground = false;
  Alignment = caLeft;
  VerticalAligment = cvaBottom;
  WrapText = false;
  UseBorder = false;
  FBorder.Default();
  NumericFormat.clear();
}

// The font is copied by content, so both styles keep their own TFont. The ids come along as well,
// which means a copy refers to the same workbook entries as its source. A caller that also needs
// ColName has to copy it separately, as AddList does.
void TXlsxCellStyle::Assign(const TXlsxCellStyle& Source) {
  if (&Source == this) return;
  FFont->Assign(Source.FFont.get());
  UseBackground = Source.UseBackground;
  BackgroundColor = Source.BackgroundColor;
  Alignment = Source.Alignment;
  VerticalAligment = Source.VerticalAligment;
  WrapText = Source.WrapText;
  UseBorder = Source.UseBorder;
  FBorder.Assign(Source.FBorder);
  NumericFormat = Source.NumericFormat;
  StyleID = Source.StyleID;
  NumFmtId = Source.NumFmtId;
  FontId = Source.FontId;
  FillId = Source.FillId;
  BorderId = Source.BorderId;
}

bool TXlsxCellStyle::IsDefault() const {
  return SameFont(*FFont, DefaultXlsxFont()) && BackgroundColor == clWhite && !UseBackground &&
         Alignment == caLeft && VerticalAligment == cvaBottom && !WrapText && NumericFormat.empty();
}

// A key that is absent falls back to the default passed with it, so reading replaces earlier
// values of these fields instead of merging with them. The font falls back to the name, size and
// colour of the default font.
void TXlsxCellStyle::LoadFromIni(TQIniFile* IniFile, const String& Section) {
  const TFont& d = DefaultXlsxFont();
  ReadFontFromIni(IniFile, Section, *FFont, d.Name(), d.Size(), d.Color(), kXlsxFontFlags);
  UseBackground = IniFile->ReadBool(Section, u"UseBackground", false);
  BackgroundColor = IniFile->ReadInteger(Section, u"BackgroundColor", 0);
  Alignment = ReadEnumeration(IniFile, Section, u"HorAlignment", caLeft, caJustify);
  VerticalAligment = ReadEnumeration(IniFile, Section, u"VertAlignment", cvaTop, cvaBottom);
  UseBorder = IniFile->ReadBool(Section, u"UseBorder", false);
  FBorder.Style = ReadEnumeration(IniFile, Section, u"BorderStyle", xbsThin, xbsMediumDashDotDot);
  FBorder.Color = IniFile->ReadInteger(Section, u"BorderColor", 0);
  NumericFormat = IniFile->ReadString(Section, u"NumericFormat", u"");
}

// The key names must stay the same as in LoadFromIni. Enumerations are written as their integer
// values, so reordering their members would change the meaning of files already saved.
void TXlsxCellStyle::SaveToIni(TQIniFile* IniFile, const String& Section) const {
  WriteFontToIni(IniFile, Section, *FFont, kXlsxFontFlags);
  IniFile->WriteBool(Section, u"UseBackground", UseBackground);
  IniFile->WriteInteger(Section, u"BackgroundColor", BackgroundColor);
  IniFile->WriteInteger(Section, u"HorAlignment", Alignment);
  IniFile->WriteInteger(Section, u"VertAlignment", VerticalAligment);
  IniFile->WriteBool(Section, u"UseBorder", UseBorder);
  IniFile->WriteInteger(Section, u"BorderStyle", FBorder.Style);
  IniFile->WriteInteger(Section, u"BorderColor", FBorder.Color);
  IniFile->WriteString(Section, u"NumericFormat", NumericFormat);
}

// The style flags are added in a fixed order, so equal fonts give equal text: a bold italic font
// ends in "|b|i", a plain one in its colour.
String XlsxFontKey(const TXlsxCellStyle& S) {
  const TFont& f = *S.Font();
  String key = f.Name() + u"|" + Str(f.Size()) + u"|" + Str(f.Charset()) + u"|" + ColorToHexRGB(f.Color());
  if (f.Style().Contains(fsBold)) key += u"|b";
  if (f.Style().Contains(fsItalic)) key += u"|i";
  if (f.Style().Contains(fsUnderline)) key += u"|u";
  return key;
}

// An unused colour does not count: two styles with different BackgroundColor values but no
// background share one fill.
String XlsxFillKey(const TXlsxCellStyle& S) { return S.UseBackground ? ColorToHexRGB(S.BackgroundColor) : String(); }

String XlsxBorderKey(const TXlsxCellStyle& S) {
  return S.UseBorder ? Str(S.Border().Style) + u"|" + ColorToHexRGB(S.Border().Color) : String();
}

// The "#" marks stay even around empty parts, so a fill cannot be taken for a border. With
// neither, the font key is followed by "###" and then the number format. StyleID and ColName are
// left out, as they do not change how a cell looks.
String XlsxStyleKey(const TXlsxCellStyle& S) {
  return XlsxFontKey(S) + u"#" + XlsxFillKey(S) + u"#" + XlsxBorderKey(S) + u"#" + S.NumericFormat + u"#" +
         Str(S.Alignment) + u"|" + Str(S.VerticalAligment) + u"|" + (S.WrapText ? u"w" : u"");
}

const TClassInfo& TXlsxStyleItem::StaticClassInfo() {
  using C = TXlsxStyleItem;
  static const TClassInfo info = TClassBuilder<C, TCollectionItem>(u"TXlsxStyleItem")
      .Property(u"Options", &C::PublishedOptions, &C::SetOptions)
      .Build();
  return info;
}

void TXlsxStyleItem::Assign(TPersistent* Source) {
  auto* item = dynamic_cast<TXlsxStyleItem*>(Source);
  if (!item) return TCollectionItem::Assign(Source);
  Options.Assign(item->Options);
}

const TClassInfo& TXlsxStyleList::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TXlsxStyleList, TOwnedCollection>(u"TXlsxStyleList").Build();
  return info;
}

// The self check is needed because Clear() would empty the source before it could be copied.
void TXlsxStyleList::Assign(const TXlsxStyleList& Source) {
  if (&Source == this) return;
  Clear();
  AddList(Source);
}

void TXlsxStyleList::AddList(const TXlsxStyleList& Source) {
  // Read before anything is added, so a list can be appended to itself: three items become six,
  // and the loop ends.
  const Integer n = Source.Count();
  BeginUpdate();
  try {
    for (Integer i = 0; i < n; ++i) {
      TXlsxCellStyle* item = Add();
      item->Assign(*Source.Items(i));
      item->ColName = Source.Items(i)->ColName;
    }
  } catch (...) {
    // Ends the update on the failing path as well, to keep it paired with BeginUpdate, then passes
    // the exception on.
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// Names must match exactly. With duplicates the first item wins; CountByColName tells whether
// there are more.
TXlsxCellStyle* TXlsxStyleList::FindByColName(const String& Name) const {
  for (Integer i = 0; i < Count(); ++i)
    if (Items(i)->ColName == Name) return Items(i);
  return nullptr;
}

Integer TXlsxStyleList::StyleIdByColName(const String& Name) const {
  const TXlsxCellStyle* s = FindByColName(Name);
  // A result of -1 means either that no item has this name or that the item has no id yet.
  return s ? s->StyleID : -1;
}

Integer TXlsxStyleList::CountByColName(const String& Name) const {
  Integer n = 0;
  for (Integer i = 0; i < Count(); ++i) n += Items(i)->ColName == Name;
  return n;
}

// Searching for -1 gives the first item that is still without an id.
TXlsxCellStyle* TXlsxStyleList::GetStyleByStyleID(Integer ID) const {
  for (Integer i = 0; i < Count(); ++i)
    if (Items(i)->StyleID == ID) return Items(i);
  return nullptr;
}

Integer TXlsxStyleList::GetStyleIDByStyle(const TXlsxCellStyle& Style) const {
  // The wanted key is built once, while each item's key is rebuilt during the search, so later
  // changes to an item are seen. A matching item without an id also gives -1.
  const String key = XlsxStyleKey(Style);
  for (Integer i = 0; i < Count(); ++i)
    if (XlsxStyleKey(*Items(i)) == key) return Items(i)->StyleID;
  return -1;
}

const TClassInfo& TQExport4XlsxOptions::StaticClassInfo() {
  using C = TQExport4XlsxOptions;
  static const TClassInfo info = TClassBuilder<C, TPersistent>(u"TQExport4XlsxOptions")
      .Property(u"AutoCalcColWidth", &C::AutoCalcColWidth).Default(false)
      .Property(u"HeaderStyle", &C::PublishedHeaderStyle, &C::SetHeaderStyle)
      .Property(u"CaptionRowStyle", &C::PublishedCaptionRowStyle, &C::SetCaptionRowStyle)
      .Property(u"DataStyle", &C::PublishedDataStyle, &C::SetDataStyle)
      .Property(u"FooterStyle", &C::PublishedFooterStyle, &C::SetFooterStyle)
      .Property(u"StripStyleType", &C::StripStyleType).Default(ssNone)
      .Property(u"StripStylesList", &C::PublishedStripStylesList, &C::SetStripStylesList)
      .Build();
  return info;
}

void TQExport4XlsxOptions::Assign(TPersistent* Source) {
  auto* options = dynamic_cast<TQExport4XlsxOptions*>(Source);
  if (!options) return TPersistent::Assign(Source);
  Assign(*options);
}

// No self check is needed, as the styles and the strip list each make their own. FHolder is not
// copied: the options keep the owner they were created with.
void TQExport4XlsxOptions::Assign(const TQExport4XlsxOptions& Source) {
  HeaderStyle.Assign(Source.HeaderStyle);
  FooterStyle.Assign(Source.FooterStyle);
  CaptionRowStyle.Assign(Source.CaptionRowStyle);
  DataStyle.Assign(Source.DataStyle);
  StripStyleType = Source.StripStyleType;
  StripStylesList.Assign(Source.StripStylesList);
}

}  // namespace QExport4
