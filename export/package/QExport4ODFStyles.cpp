/*
 * Implements the defaults, copying, ini storage and published properties of the OpenDocument
 * styles and of the option sets that hold them. SetDefault, IsDefault, Assign, LoadFromIniFile and
 * SaveToIniFile form parallel chains: each class handles its own fields and leaves the rest to its
 * base class, so a new field has to be added to all five and to the property table. The base font
 * values come from one shared font object. Ini sections hold enumerations as ordinals, whereas the
 * names registered here serve the property system. Strip styles may take their border from the
 * option set that owns their list.
 */
#include "export/package/QExport4ODFStyles.h"

#include <algorithm>

#include "export/core/QExport4IniFiles.h"
#include "export/package/QExport4FontIni.h"

namespace QExport4 {

namespace {

// Runs during static initialization; the constant exists only to trigger the registration. Each
// list must follow the order of its enumeration, because names are paired with values by position.
const bool kEnumNames = [] {
  RegisterEnum<TODFTextAlignment>({u"taODFLeft", u"taODFRight", u"taODFCenter", u"taODFJustify"});
  RegisterEnum<TODFTextVerticalAligment>({u"taODFTop", u"taODFMiddle", u"taODFBottom"});
  RegisterEnum<TODFStripStyleType>({u"sstNone", u"sstColumn", u"sstRow"});
  RegisterEnum<TODFBorderStyle>({u"bsODFNone", u"bsODFSolid"});
  return true;
}();

// The order fixes the sequence in which the flag keys are written. All four styles are listed, so
// loading a section sets or clears each of them.
constexpr TFontIniFlags kODFFontFlags = {fsBold, fsItalic, fsStrikeOut, fsUnderline};

}  // namespace

// Built on first use and never deleted here, so it can be used during static initialization and
// teardown. The reference is mutable and shared: changing the font through it would alter what
// IsDefault, SetDefault and LoadFromIniFile take as the default.
TFont& ODFDefaultFont() {
  static TFont* font = [] {
    auto* f = new TFont();
    f->SetName(u"Arial");
    f->SetSize(10);
    f->SetStyle(TFontStyles());
    f->SetColor(0);
    return f;
  }();
  return *font;
}

// ---- TODFBorder -------------------------------------------------------------------------------------

const TClassInfo& TODFBorder::StaticClassInfo() {
  using C = TODFBorder;
  static const TClassInfo info = TClassBuilder<C, TPersistent>(u"TODFBorder")
      // Always written: the text document's table border starts solid, so a style left out as
      // "none" would read back as solid.
      .Property(u"BorderStyle", &C::BorderStyle).NoDefault()
      .Property(u"BorderWidth", &C::BorderWidth, &C::SetBorderWidth).Default(1)
      .Property(u"BorderColor", &C::BorderColor).Default(0)
      .Build();
  return info;
}

// Entry point for callers that know only TPersistent. A border is passed on to the typed overload;
// a source of another class, or null, fails the cast and is left to the base class.
void TODFBorder::Assign(TPersistent* Source) {
  auto* border = dynamic_cast<TODFBorder*>(Source);
  if (!border) return TPersistent::Assign(Source);
  Assign(*border);
}

// Out-of-range widths are pulled to the nearest limit instead of being rejected: 15 becomes 10 and
// -2 becomes 0. Values from ini files pass through here too.
void TODFBorder::SetBorderWidth(Integer Value) { FBorderWidth = std::clamp<Integer>(Value, 0, 10); }

// Resets to no border, which is not the starting state of the text document's table border: the
// TQExportODTOptions constructor makes that one solid.
void TODFBorder::SetDefault() {
  BorderStyle = bsODFNone;
  FBorderWidth = 1;
  BorderColor = 0;
}

void TODFBorder::Assign(const TODFBorder& Source) {
  BorderStyle = Source.BorderStyle;
  SetBorderWidth(Source.FBorderWidth);
  BorderColor = Source.BorderColor;
}

// ---- TODSParagraphStyle -------------------------------------------------------------------------------

const TClassInfo& TODSParagraphStyle::StaticClassInfo() {
  using C = TODSParagraphStyle;
  // The defaults given here must equal those in SetDefault. A value equal to its default is left
  // out of the stream, so after reading, the object keeps whatever its constructor set.
  static const TClassInfo info = TClassBuilder<C, TCollectionItem>(u"TODSParagraphStyle")
      .Property(u"Font", &C::Font, &C::SetFont)
      .Property(u"BackgroundColor", &C::BackgroundColor).Default(clWhite)
      .Property(u"AllowBackground", &C::AllowBackground).Default(true)
      .Property(u"Alignment", &C::Alignment).Default(taODFLeft)
      .Build();
  return info;
}

TODSParagraphStyle::TODSParagraphStyle(TCollection* Collection)
    : TCollectionItem(Collection), FFont(std::make_unique<TFont>()) {
  // A virtual call in a constructor would not reach derived classes, so the call is qualified and
  // each derived constructor repeats it with its own SetDefault.
  TODSParagraphStyle::SetDefault();
}

TODSParagraphStyle::~TODSParagraphStyle() = default;

void TODSParagraphStyle::Assign(TPersistent* Source) {
  auto* style = dynamic_cast<TODSParagraphStyle*>(Source);
  if (!style) return TCollectionItem::Assign(Source);
  // The typed overload is virtual, so this one cast serves the derived classes as well: the
  // override of the target's class runs and looks for its own fields in the source.
  Assign(*style);
}

// Compares with the live values of the shared default font, so it stays true right after
// SetDefault. Derived classes extend the test with their own fields.
bool TODSParagraphStyle::IsDefault() const {
  const TFont& d = ODFDefaultFont();
  return FFont->Name() == d.Name() && FFont->Size() == d.Size() && FFont->Style() == d.Style() &&
         FFont->Color() == d.Color() && BackgroundColor == clWhite && AllowBackground && Alignment == taODFLeft;
}

void TODSParagraphStyle::SetDefault() {
  const TFont& d = ODFDefaultFont();
  // Copies the values one by one into the style's own font; the shared default font itself is
  // never handed to a style.
  FFont->SetName(d.Name());
  FFont->SetSize(d.Size());
  FFont->SetStyle(d.Style());
  FFont->SetColor(d.Color());
  BackgroundColor = clWhite;
  AllowBackground = true;
  Alignment = taODFLeft;
}

// End of the copying chain. Derived overrides copy their own fields first and then call this, so
// the self-assignment check guards only the fields below.
void TODSParagraphStyle::Assign(const TODSParagraphStyle& Source) {
  if (&Source == this) return;
  FFont->Assign(Source.FFont.get());
  BackgroundColor = Source.BackgroundColor;
  AllowBackground = Source.AllowBackground;
  Alignment = Source.Alignment;
}

// Keys that are missing take the default, not the value the style held before, so loading from an
// empty section amounts to a reset. Overrides call this first and then read their own keys.
void TODSParagraphStyle::LoadFromIniFile(TQIniFile* IniFile, const String& Section) {
  const TFont& d = ODFDefaultFont();
  ReadFontFromIni(IniFile, Section, *FFont, d.Name(), d.Size(), d.Color(), kODFFontFlags);
  AllowBackground = IniFile->ReadBool(Section, u"AllowBackground", true);
  BackgroundColor = IniFile->ReadInteger(Section, u"BackgroundColor", clWhite);
  Alignment = ReadEnumeration(IniFile, Section, u"HorAlignment", taODFLeft, taODFJustify);
}

// Alignment is stored as its ordinal: taODFCenter is written as 2. Reordering the enumeration
// would therefore change the meaning of option files already saved.
void TODSParagraphStyle::SaveToIniFile(TQIniFile* IniFile, const String& Section) const {
  WriteFontToIni(IniFile, Section, *FFont, kODFFontFlags);
  IniFile->WriteBool(Section, u"AllowBackground", AllowBackground);
  IniFile->WriteInteger(Section, u"BackgroundColor", BackgroundColor);
  IniFile->WriteInteger(Section, u"HorAlignment", Alignment);
}

// ---- TODTParagraphStyle --------------------------------------------------------------------------------

const TClassInfo& TODTParagraphStyle::StaticClassInfo() {
  using C = TODTParagraphStyle;
  static const TClassInfo info = TClassBuilder<C, TODSParagraphStyle>(u"TODTParagraphStyle")
      .Property(u"HighlightColor", &C::HighlightColor).Default(clWhite)
      .Property(u"AllowHighlight", &C::AllowHighlight).Default(false)
      .Build();
  return info;
}

// Both the colour and the switch count: a style with highlighting off but another highlight colour
// is not default, so the colour is not lost to a caller that skips default styles.
bool TODTParagraphStyle::IsDefault() const {
  return TODSParagraphStyle::IsDefault() && HighlightColor == clWhite && !AllowHighlight;
}

void TODTParagraphStyle::SetDefault() {
  TODSParagraphStyle::SetDefault();
  HighlightColor = clWhite;
  AllowHighlight = false;
}

void TODTParagraphStyle::Assign(const TODSParagraphStyle& Source) {
  // The cast asks whether the source has highlight fields at all. From a plain TODSParagraphStyle
  // only the common part is copied and the highlight here stays as it was; a
  // TODTCellParagraphStyle passes, since it derives from this class.
  if (auto* s = dynamic_cast<const TODTParagraphStyle*>(&Source)) {
    HighlightColor = s->HighlightColor;
    AllowHighlight = s->AllowHighlight;
  }
  TODSParagraphStyle::Assign(Source);
}

void TODTParagraphStyle::LoadFromIniFile(TQIniFile* IniFile, const String& Section) {
  TODSParagraphStyle::LoadFromIniFile(IniFile, Section);
  AllowHighlight = IniFile->ReadBool(Section, u"AllowHighlight", false);
  HighlightColor = IniFile->ReadInteger(Section, u"HighlightColor", clWhite);
}

void TODTParagraphStyle::SaveToIniFile(TQIniFile* IniFile, const String& Section) const {
  TODSParagraphStyle::SaveToIniFile(IniFile, Section);
  IniFile->WriteBool(Section, u"AllowHighlight", AllowHighlight);
  IniFile->WriteInteger(Section, u"HighlightColor", HighlightColor);
}

// ---- TODSCellParagraphStyle ------------------------------------------------------------------------------

const TClassInfo& TODSCellParagraphStyle::StaticClassInfo() {
  using C = TODSCellParagraphStyle;
  // The property name "VerticalAligment" differs from the ini key "VertAlignment" used below. Both
  // are stored formats, so neither can be renamed without losing values saved under it. The Border
  // setter copies into the embedded object and dereferences its argument, so it must not be given
  // null.
  static const TClassInfo info = TClassBuilder<C, TODSParagraphStyle>(u"TODSCellParagraphStyle")
      .Property(u"VerticalAligment", &C::VerticalAligment).Default(taODFBottom)
      .Property(u"Border", &C::PublishedBorder, &C::SetPublishedBorder)
      .Build();
  return info;
}

// The border is checked field by field against the values TODFBorder::SetDefault sets; the two
// must change together.
bool TODSCellParagraphStyle::IsDefault() const {
  return TODSParagraphStyle::IsDefault() && VerticalAligment == taODFBottom && FBorder.BorderColor == 0 &&
         FBorder.BorderStyle == bsODFNone && FBorder.BorderWidth() == 1;
}

void TODSCellParagraphStyle::SetDefault() {
  TODSParagraphStyle::SetDefault();
  VerticalAligment = taODFBottom;
  FBorder.SetDefault();
}

void TODSCellParagraphStyle::Assign(const TODSParagraphStyle& Source) {
  // A strip cell style also matches, as a derived class, so its own border is copied even while it
  // is set to use the data style's border.
  if (auto* s = dynamic_cast<const TODSCellParagraphStyle*>(&Source)) {
    VerticalAligment = s->VerticalAligment;
    FBorder.Assign(s->FBorder);
  }
  TODSParagraphStyle::Assign(Source);
}

void TODSCellParagraphStyle::LoadFromIniFile(TQIniFile* IniFile, const String& Section) {
  TODSParagraphStyle::LoadFromIniFile(IniFile, Section);
  // taODFBottom appears twice because it is both the default and the last enumerator.
  VerticalAligment =
      ReadEnumeration(IniFile, Section, u"VertAlignment", taODFBottom, taODFBottom);
  FBorder.BorderStyle = ReadEnumeration(IniFile, Section, u"BorderStyle", bsODFNone, bsODFSolid);
  // Goes through the setter so that a hand-edited width such as 50 ends up as 10.
  FBorder.SetBorderWidth(IniFile->ReadInteger(Section, u"BorderWidth", 1));
  FBorder.BorderColor = IniFile->ReadInteger(Section, u"BorderColor", 0);
}

void TODSCellParagraphStyle::SaveToIniFile(TQIniFile* IniFile, const String& Section) const {
  TODSParagraphStyle::SaveToIniFile(IniFile, Section);
  IniFile->WriteInteger(Section, u"VertAlignment", VerticalAligment);
  IniFile->WriteInteger(Section, u"BorderStyle", FBorder.BorderStyle);
  IniFile->WriteInteger(Section, u"BorderWidth", FBorder.BorderWidth());
  IniFile->WriteInteger(Section, u"BorderColor", FBorder.BorderColor);
}

// ---- TODSStripCellParagraphStyle --------------------------------------------------------------------------

const TClassInfo& TODSStripCellParagraphStyle::StaticClassInfo() {
  using C = TODSStripCellParagraphStyle;
  static const TClassInfo info = TClassBuilder<C, TODSCellParagraphStyle>(u"TODSStripCellParagraphStyle")
      .Property(u"UseDataStyleBorder", &C::UseDataStyleBorder).Default(true)
      .Build();
  return info;
}

// Returns a pointer into a living style, not a copy: later changes to that border show through it,
// and it must not outlive the option set or this item.
const TODFBorder* TODSStripCellParagraphStyle::StripBorder() const {
  if (!UseDataStyleBorder) return &Border();
  // A style without a collection gives null here, and the cast of null is null again, so it falls
  // through to the null result. Callers have to check for that.
  auto* list = dynamic_cast<TODSStylesList*>(Collection());
  if (list && list->Holder()) return &list->Holder()->DataStyle.Border();
  return nullptr;
}

// With UseDataStyleBorder off the style is never default, even if its own border has default
// values, because "no border" then overrides the data style.
bool TODSStripCellParagraphStyle::IsDefault() const {
  return TODSCellParagraphStyle::IsDefault() && UseDataStyleBorder;
}

void TODSStripCellParagraphStyle::SetDefault() {
  TODSCellParagraphStyle::SetDefault();
  UseDataStyleBorder = true;
}

void TODSStripCellParagraphStyle::Assign(const TODSParagraphStyle& Source) {
  // Copying from a plain cell style brings its border but leaves this flag alone, so with the flag
  // on the copied border stays unused by StripBorder.
  if (auto* s = dynamic_cast<const TODSStripCellParagraphStyle*>(&Source)) UseDataStyleBorder = s->UseDataStyleBorder;
  TODSCellParagraphStyle::Assign(Source);
}

void TODSStripCellParagraphStyle::LoadFromIniFile(TQIniFile* IniFile, const String& Section) {
  TODSCellParagraphStyle::LoadFromIniFile(IniFile, Section);
  UseDataStyleBorder = IniFile->ReadBool(Section, u"UseDataStyleBorder", true);
}

void TODSStripCellParagraphStyle::SaveToIniFile(TQIniFile* IniFile, const String& Section) const {
  TODSCellParagraphStyle::SaveToIniFile(IniFile, Section);
  // The own border has already been saved by the base class, whatever the flag says, so it is
  // still there when the flag is later turned off.
  IniFile->WriteBool(Section, u"UseDataStyleBorder", UseDataStyleBorder);
}

// ---- TODTCellParagraphStyle ------------------------------------------------------------------------------

const TClassInfo& TODTCellParagraphStyle::StaticClassInfo() {
  using C = TODTCellParagraphStyle;
  // Unlike the spreadsheet cell style this one has no border; in a text document the border
  // belongs to the option set as a whole.
  static const TClassInfo info = TClassBuilder<C, TODTParagraphStyle>(u"TODTCellParagraphStyle")
      .Property(u"VerticalAligment", &C::VerticalAligment).Default(taODFBottom)
      .Build();
  return info;
}

bool TODTCellParagraphStyle::IsDefault() const {
  return TODTParagraphStyle::IsDefault() && VerticalAligment == taODFBottom;
}

void TODTCellParagraphStyle::SetDefault() {
  TODTParagraphStyle::SetDefault();
  VerticalAligment = taODFBottom;
}

void TODTCellParagraphStyle::Assign(const TODSParagraphStyle& Source) {
  // A spreadsheet cell style also has a vertical alignment but is an unrelated branch of the
  // hierarchy, so the cast fails and only the paragraph fields are taken from it.
  if (auto* s = dynamic_cast<const TODTCellParagraphStyle*>(&Source)) VerticalAligment = s->VerticalAligment;
  TODTParagraphStyle::Assign(Source);
}

void TODTCellParagraphStyle::LoadFromIniFile(TQIniFile* IniFile, const String& Section) {
  TODTParagraphStyle::LoadFromIniFile(IniFile, Section);
  VerticalAligment =
      ReadEnumeration(IniFile, Section, u"VertAlignment", taODFBottom, taODFBottom);
}

void TODTCellParagraphStyle::SaveToIniFile(TQIniFile* IniFile, const String& Section) const {
  TODTParagraphStyle::SaveToIniFile(IniFile, Section);
  IniFile->WriteInteger(Section, u"VertAlignment", VerticalAligment);
}

// ---- Option sets --------------------------------------------------------------------------------------

bool TODFFontList::CheckFontInList(const String& Name) {
  // Only looks the name up; recording a new one in FontList is left to the caller. An empty list
  // gives false.
  for (Integer i = 0; i < FontList.Count(); ++i)
    if (FontList.Strings(i) == Name) return true;
  return false;
}

const TClassInfo& TODSStylesList::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TODSStylesList, TOwnedCollection>(u"TODSStylesList").Build();
  return info;
}

const TClassInfo& TODTStylesList::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TODTStylesList, TOwnedCollection>(u"TODTStylesList").Build();
  return info;
}

const TClassInfo& TQExportODSOptions::StaticClassInfo() {
  using C = TQExportODSOptions;
  // The embedded styles are exposed as pointers to the members, and their setters copy the
  // contents. Assigning a property thus never replaces a style object, and pointers to it stay
  // valid.
  static const TClassInfo info = TClassBuilder<C, TPersistent>(u"TQExportODSOptions")
      .Property(u"HeaderStyle", &C::PublishedHeaderStyle, &C::SetHeaderStyle)
      .Property(u"FooterStyle", &C::PublishedFooterStyle, &C::SetFooterStyle)
      .Property(u"CaptionRowStyle", &C::PublishedCaptionRowStyle, &C::SetCaptionRowStyle)
      .Property(u"DataStyle", &C::PublishedDataStyle, &C::SetDataStyle)
      .Property(u"StripStyle", &C::StripStyle).Default(sstNone)
      .Property(u"StripStylesList", &C::PublishedStripStylesList, &C::SetStripStylesList)
      .Build();
  return info;
}

void TQExportODSOptions::Assign(TPersistent* Source) {
  auto* options = dynamic_cast<TQExportODSOptions*>(Source);
  if (!options) return TPersistent::Assign(Source);
  Assign(*options);
}

// Copies settings only: the owner and the FontList of the target are left as they are. Strip
// styles that use the data style's border find it through the list's holder, so in the target they
// follow the target's DataStyle, not the source's.
void TQExportODSOptions::Assign(const TQExportODSOptions& Source) {
  HeaderStyle.Assign(Source.HeaderStyle);
  FooterStyle.Assign(Source.FooterStyle);
  CaptionRowStyle.Assign(Source.CaptionRowStyle);
  StripStylesList.Assign(Source.StripStylesList);
  DataStyle.Assign(Source.DataStyle);
  StripStyle = Source.StripStyle;
}

const TClassInfo& TQExportODTOptions::StaticClassInfo() {
  using C = TQExportODTOptions;
  // Border has no counterpart in the spreadsheet set, where each cell style carries its own.
  static const TClassInfo info = TClassBuilder<C, TPersistent>(u"TQExportODTOptions")
      .Property(u"HeaderStyle", &C::PublishedHeaderStyle, &C::SetHeaderStyle)
      .Property(u"FooterStyle", &C::PublishedFooterStyle, &C::SetFooterStyle)
      .Property(u"CaptionRowStyle", &C::PublishedCaptionRowStyle, &C::SetCaptionRowStyle)
      .Property(u"DataStyle", &C::PublishedDataStyle, &C::SetDataStyle)
      .Property(u"StripStyle", &C::StripStyle).Default(sstNone)
      .Property(u"StripStylesList", &C::PublishedStripStylesList, &C::SetStripStylesList)
      .Property(u"Border", &C::PublishedBorder, &C::SetBorder)
      .Build();
  return info;
}

void TQExportODTOptions::Assign(TPersistent* Source) {
  auto* options = dynamic_cast<TQExportODTOptions*>(Source);
  if (!options) return TPersistent::Assign(Source);
  Assign(*options);
}

void TQExportODTOptions::Assign(const TQExportODTOptions& Source) {
  HeaderStyle.Assign(Source.HeaderStyle);
  FooterStyle.Assign(Source.FooterStyle);
  CaptionRowStyle.Assign(Source.CaptionRowStyle);
  DataStyle.Assign(Source.DataStyle);
  // Replaces the solid border set by the constructor with the source's, including a style of none.
  Border.Assign(Source.Border);
  StripStylesList.Assign(Source.StripStylesList);
  StripStyle = Source.StripStyle;
}

}  // namespace QExport4
