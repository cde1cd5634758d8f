/*
 * Gives cell formats their published properties, copying, comparison and ini storage, and gathers
 * them in collections and in the exporter's options. A field format runs the base format's
 * operation and adds its own members to it. The captions and hyperlink formats begin from shared
 * constant formats, which serve both as their first values and as the base a form file keeps
 * differences from. Loading a collection from an ini file or a list of names replaces its items
 * within one update, which is closed on failure as well.
 */
#include "export/biff/XLSFormats.h"

#include "export/biff/QExport4XLS.h"
#include "export/core/QExport4IniFiles.h"
#include "platform/classes/Properties.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

// The constant exists for its initializer, which registers the names at program start. They stand
// in the order of TxlsAggregate and have to follow a change there.
const bool kEnumNames = [] {
  RegisterEnum<TxlsAggregate>({u"aggNone", u"aggSum", u"aggAvg", u"aggMin", u"aggMax", u"aggCount"});
  return true;
}();

}  // namespace

const TClassInfo& TxlsFormat::StaticClassInfo() {
  using C = TxlsFormat;
  static const TClassInfo info = TClassBuilder<C, TxlsCustomItem>(u"TxlsFormat")
      .Property(u"Font", &C::FFont)
      .Property(u"Borders", &C::FBorders)
      .Property(u"Fill", &C::FFill)
      .Property(u"Alignment", &C::FAlignment)
      .Property(u"Wrap", &C::Wrap, &C::SetWrap).Default(false)
      .Property(u"Rotation", &C::Rotation, &C::SetRotation).Default(0)
      .Property(u"FieldName", &C::FieldName, &C::SetFieldName)
      .Property(u"Indent", &C::Indent, &C::SetIndent).Default(0)
      .Build();
  return info;
}

// Wrap, rotation and indent take no part: their defaults are the fixed ones in the class
// information, so a start format that sets them would not be compared against.
void TxlsFormat::SetStartValues(const TxlsFormat& Start) {
  FFont.SetStartValues(&Start.FFont);
  FBorders.SetStartValues(&Start.FBorders);
  FFill.SetStartValues(&Start.FFill);
  FAlignment.SetStartValues(&Start.FAlignment);
}

// The cast is there because Assign inherits a non-const parameter; Start serves as the source.
// SetStartValues comes last, so that nothing the copying does to the parts can replace the start
// values.
void StartFormatAs(TxlsFormat& Format, const TxlsFormat& Start) {
  Format.Assign(const_cast<TxlsFormat*>(&Start));
  Format.SetStartValues(Start);
}

// Built on the first call and never deleted, because formats hold on to it through SetStartValues
// and may live until the program ends.
const TxlsFormat& XlsCaptionsFormatStart() {
  static const TxlsFormat* start = [] {
    auto* format = new TxlsFormat;
    format->Font().Style.Include(xfsBold);
    return format;
  }();
  return *start;
}

const TxlsFormat& XlsHyperlinkFormatStart() {
  static const TxlsFormat* start = [] {
    auto* format = new TxlsFormat;
    format->Font().Color = clrBlue;
    format->Font().Underline = fulSingle;
    return format;
  }();
  return *start;
}

// Copies the formatting alone: the field name and the tag stay those of the target. A source of
// another class is left to the inherited method.
void TxlsFormat::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TxlsFormat*>(Source);
  if (!source) return TCollectionItem::Assign(Source);
  FFont.Assign(source->FFont);
  FBorders = source->FBorders;
  FFill = source->FFill;
  FAlignment = source->FAlignment;
  FWrap = source->FWrap;
  FRotation = source->FRotation;
  FIndent = source->FIndent;
}

void TxlsFormat::SetDefault() {
  FFont.SetDefault();
  FBorders = TxlsBorders();
  FFill = TxlsFill();
  FAlignment = TxlsAlignment();
  FWrap = false;
  FIndent = 0;
}

// A null Other is unequal. Field name and tag are not compared, nor are a field format's width and
// aggregate, as this method is not virtual.
bool TxlsFormat::IsEqual(const TxlsFormat* Other) const {
  return Other && FFont.IsEqual(&Other->FFont) && FBorders.IsEqual(Other->FBorders) && FFill.IsEqual(Other->FFill) &&
         FAlignment.IsEqual(Other->FAlignment) && FWrap == Other->FWrap && FIndent == Other->FIndent &&
         FRotation == Other->FRotation;
}

bool TxlsFormat::IsDefault() const {
  return FFont.Size == 10 && FFont.Style.Empty() && FFont.Color == clrBlack && FFont.Script == fscNone &&
         FFont.Underline == fulNone && FFont.Charset == 1 && FFont.Name == u"arial" && !FBorders.AnySet() &&
         FFill.Background == clrWhite && FFill.Pattern == ptNone && FFill.Foreground == clrWhite &&
         FAlignment.Horizontal == halGeneral && FAlignment.Vertical == valBottom && !FWrap;
}

void TxlsFormat::AssignXFormat(const TxlsXFormat& XF) {
  if (XF.Font) FFont.Assign(*XF.Font);
  FBorders = XF.Borders;
  FFill = XF.Fill;
  FAlignment = XF.Alignment;
  FWrap = XF.Wrap;
  FRotation = XF.Rotation;
  FIndent = XF.Indent;
}

void TxlsFormat::SaveToIniFile(TQIniFile* IniFile, const String& Section) {
  auto color = [&](const char16_t* key, TxlsColor c) { IniFile->WriteString(Section, key, XlsColorToString(c)); };
  SaveFontKeys(IniFile, Section, FFont, FAlignment);
  // Each border gives two keys, such as BorderTop for the style's number and BorderTopColor for
  // the color. LoadFromIniFile builds the same names, so both change together.
  for (auto [name, border] : {std::pair<const char16_t*, TxlsBorder*>{u"BorderTop", &FBorders.Top}, {u"BorderBottom", &FBorders.Bottom},
                              {u"BorderLeft", &FBorders.Left}, {u"BorderRight", &FBorders.Right}}) {
    IniFile->WriteInteger(Section, name, border->Style);
    color((String(name) + u"Color").c_str(), border->Color);
  }
  IniFile->WriteInteger(Section, u"FillPattern", FFill.Pattern);
  color(u"FillBackground", FFill.Background);
  color(u"FillForeground", FFill.Foreground);
}

void TxlsFormat::LoadFromIniFile(TQIniFile* IniFile, const String& Section) {
  // A missing key gives the fallback, not the format's present color. The fallback passes through
  // its text form, so it is parsed the same way as a stored value.
  auto color = [&](const char16_t* key, TxlsColor fallback) {
    return TxlsColor(StringToXlsColor(IniFile->ReadString(Section, key, XlsColorToString(fallback))));
  };
  LoadFontKeys(IniFile, Section, FFont, FAlignment, TxlsFont(), TxlsAlignment());
  for (auto [name, border] : {std::pair<const char16_t*, TxlsBorder*>{u"BorderTop", &FBorders.Top}, {u"BorderBottom", &FBorders.Bottom},
                              {u"BorderLeft", &FBorders.Left}, {u"BorderRight", &FBorders.Right}}) {
    // The two enumerators bound what is accepted from the file; a style added after
    // bstSlantedDashDot needs the upper one moved.
    border->Style = ReadEnumeration(IniFile, Section, name, bstNone, bstSlantedDashDot);
    border->Color = color((String(name) + u"Color").c_str(), clrBlack);
  }
  FFill.Pattern = ReadEnumeration(IniFile, Section, u"FillPattern", ptNone, ptThinThinSpots);
  FFill.Background = color(u"FillBackground", clrWhite);
  FFill.Foreground = color(u"FillForeground", clrBlack);
}

void TxlsFieldFormat::SaveToIniFile(TQIniFile* IniFile, const String& Section) {
  TxlsFormat::SaveToIniFile(IniFile, Section);
  IniFile->WriteInteger(Section, u"Aggregate", FAggregate);
}

void TxlsFieldFormat::LoadFromIniFile(TQIniFile* IniFile, const String& Section) {
  TxlsFormat::LoadFromIniFile(IniFile, Section);
  FAggregate = ReadEnumeration(IniFile, Section, u"Aggregate", aggNone, aggCount);
}

// Climbs from the item to its collection and on to the exporter, then compares by identity, since
// other collections of this class are no strip styles. A format without a collection, or in a
// field format collection, fails the first cast and gets the inherited name.
String TxlsFormat::GetDisplayName() {
  auto* formats = dynamic_cast<TxlsFormats*>(Collection());
  auto* exporter = formats ? dynamic_cast<TQExport4XLS*>(formats->Owner()) : nullptr;
  if (exporter && exporter->StripStyles() == formats) return u"StripStyle_" + IntToStr(Index());
  return TxlsCustomItem::GetDisplayName();
}

bool TxlsFormats::IsEqual(const TxlsFormats* Other) const {
  if (!Other || Other->Count() != Count()) return false;
  for (Integer i = 0; i < Count(); ++i)
    if (!Items(i)->IsEqual(Other->Items(i))) return false;
  return true;
}

void TxlsFormats::SaveToIniFile(TQIniFile* IniFile, const String& Prefix) {
  for (Integer i = 0; i < Count(); ++i) Items(i)->SaveToIniFile(IniFile, Prefix + IntToStr(i));
}

// With the prefix "Style" the sections Style0 and style1 each become an item, whatever the number
// says: the index comes from the order in the file. The old items are gone before reading starts,
// so a failure leaves those read so far, and EndUpdate still matches BeginUpdate.
void TxlsFormats::LoadFromIniFile(TQIniFile* IniFile, const String& Prefix) {
  BeginUpdate();
  try {
    Clear();
    TStringList sections;
    IniFile->ReadSections(&sections);
    for (Integer i = 0; i < sections.Count(); ++i)
      if (AnsiCompareText(sections.Strings(i).substr(0, Prefix.size()), Prefix) == 0) Add()->LoadFromIniFile(IniFile, sections.Strings(i));
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

const TClassInfo& TxlsFieldFormat::StaticClassInfo() {
  using C = TxlsFieldFormat;
  static const TClassInfo info = TClassBuilder<C, TxlsFormat>(u"TxlsFieldFormat")
      .Property(u"Width", &C::Width, &C::SetWidth).Default(0)
      .Property(u"Aggregate", &C::Aggregate, &C::SetAggregate).Default(aggNone)
      .Build();
  return info;
}

// A plain TxlsFormat as source changes the formatting only; name, aggregate and width then stay as
// they are. The base call handles both cases, so it stands outside the condition.
void TxlsFieldFormat::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TxlsFieldFormat*>(Source)) {
    SetFieldName(source->FieldName());
    FAggregate = source->FAggregate;
    FWidth = source->FWidth;
  }
  TxlsFormat::Assign(Source);
}

String TxlsFieldFormat::GetDisplayName() { return FieldName().empty() ? TxlsFormat::GetDisplayName() : FieldName(); }

void TxlsFieldFormat::SetDefault() {
  TxlsFormat::SetDefault();
  FAggregate = aggNone;
  FWidth = 0;
  SetFieldName(u"");
}

const TClassInfo& TxlsFormats::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TxlsFormats, TOwnedCollection>(u"TxlsFormats").Build();
  return info;
}

const TClassInfo& TxlsFieldFormats::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TxlsFieldFormats, TOwnedCollection>(u"TxlsFieldFormats").Build();
  return info;
}

// With duplicate names the first item is found.
Integer TxlsFieldFormats::IndexByName(const String& Name) const {
  for (Integer i = 0; i < Count(); ++i)
    if (AnsiCompareText(Items(i)->FieldName(), Name) == 0) return i;
  return -1;
}

// Anything but a string list goes to the inherited Assign. A name listed twice gives two items, of
// which IndexByName finds the first. A failure midway leaves the items added so far and still ends
// the update.
void TxlsFieldFormats::Assign(TPersistent* Source) {
  auto* names = dynamic_cast<TStrings*>(Source);
  if (!names) return TOwnedCollection::Assign(Source);
  BeginUpdate();
  try {
    Clear();
    for (Integer i = 0; i < names->Count(); ++i) Add()->SetFieldName(names->Strings(i));
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

const TClassInfo& TXLSOptions::StaticClassInfo() {
  using C = TXLSOptions;
  static const TClassInfo info = TClassBuilder<C, TPersistent>(u"TXLSOptions")
      .Property(u"PageHeader", &C::PageHeader, &C::SetPageHeader)
      .Property(u"PageFooter", &C::PageFooter, &C::SetPageFooter)
      .Property(u"SheetTitle", &C::SheetTitle, &C::SetSheetTitle)
      .Property(u"HeaderFormat", &C::FHeaderFormat)
      .Property(u"CaptionsFormat", &C::FCaptionsFormat)
      .Property(u"DataFormat", &C::FDataFormat)
      .Property(u"AggregateFormat", &C::FAggregateFormat)
      .Property(u"FooterFormat", &C::FFooterFormat)
      .Property(u"HyperlinkFormat", &C::FHyperlinkFormat)
      .Property(u"NoteFormat", &C::FNoteFormat)
      .Build();
  return info;
}

// The other formats keep the plain defaults of TxlsFormat; these two need their start values
// before a form file is read over them.
TXLSOptions::TXLSOptions() {
  StartFormatAs(FCaptionsFormat, XlsCaptionsFormatStart());
  StartFormatAs(FHyperlinkFormat, XlsHyperlinkFormatStart());
}

// The formats go through TxlsFormat::Assign, so their field names and tags are not taken over. The
// note format is copied whole.
void TXLSOptions::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TXLSOptions*>(Source);
  if (!source) return TPersistent::Assign(Source);
  FHeaderFormat.Assign(&source->FHeaderFormat);
  FCaptionsFormat.Assign(&source->FCaptionsFormat);
  FDataFormat.Assign(&source->FDataFormat);
  FAggregateFormat.Assign(&source->FAggregateFormat);
  FFooterFormat.Assign(&source->FFooterFormat);
  FHyperlinkFormat.Assign(&source->FHyperlinkFormat);
  FNoteFormat = source->FNoteFormat;
  SetSheetTitle(source->FSheetTitle);
  FPageHeader = source->FPageHeader;
  FPageFooter = source->FPageFooter;
}

}  // namespace QExport4
