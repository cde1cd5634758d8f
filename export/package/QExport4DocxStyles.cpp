/*
 * Holds the behaviour of the DOCX style objects: default values, copying, storage in ini files and
 * the property tables through which they are published. Assigning through a TPersistent pointer
 * first finds out the real type and then uses the typed overload, which copies field by field.
 * Each cell style owns its font, so copying a style copies the font's contents and does not share
 * the object. The option set is assembled from these pieces and copies itself by assigning each of
 * them.
 */
#include "export/package/QExport4DocxStyles.h"

#include "export/core/QExport4IniFiles.h"
#include "export/package/QExport4FontIni.h"

namespace QExport4 {

namespace {

// The lambda runs during static initialisation and registers the names of the orientation values.
// The constant exists just to make that happen.
const bool kEnumNames = [] {
  RegisterEnum<TQExportPageOrientation>({u"poPortrait", u"poLandscape"});
  return true;
}();

// Loading and saving both pass this list, so that they deal with the same font styles.
constexpr TFontIniFlags kDocxFontFlags = {fsBold, fsItalic, fsUnderline, fsStrikeOut};

// These values are repeated in IsDefault and as fallbacks in LoadFromIni, and
// TDocxFileMaker::WriteTextCell leaves them out of the markup. They have to change together.
void ResetFont(TFont* Font) {
  Font->SetName(u"Calibri");
  Font->SetSize(11);
  Font->SetStyle(TFontStyles());
  Font->SetColor(0);
}

}  // namespace

const TClassInfo& TDocxBorder::StaticClassInfo() {
  using C = TDocxBorder;
  static const TClassInfo info = TClassBuilder<C, TPersistent>(u"TDocxBorder")
      .Property(u"Style", &C::Style).Default(dbsSingle)
      .Property(u"Color", &C::Color).Default(0)
      .Build();
  return info;
}

// A null source is ignored too, since the cast then gives null. The other classes here hand an
// unsuitable source to their base class instead.
void TDocxBorder::Assign(TPersistent* Source) {
  if (auto* border = dynamic_cast<TDocxBorder*>(Source)) Assign(*border);
}

const TClassInfo& TDocxCellStyle::StaticClassInfo() {
  using C = TDocxCellStyle;
  // The defaults given here match what Default() sets. Font goes through a setter that copies into
  // the style's own font.
  static const TClassInfo info = TClassBuilder<C, TPersistent>(u"TDocxCellStyle")
      .Property(u"Font", &C::Font, &C::SetFont)
      .Property(u"UseBackground", &C::UseBackground).Default(false)
      .Property(u"BackgroundColor", &C::BackgroundColor).Default(clWhite)
      .Property(u"UseHighlight", &C::UseHighlight).Default(false)
      .Property(u"HighlightColor", &C::HighlightColor).Default(hcNone)
      .Property(u"Alignment", &C::Alignment).Default(caLeft)
      .Build();
  return info;
}

// The font must exist before Default() runs, because the reset writes into it. The copy
// constructor goes through here as well before it assigns.
TDocxCellStyle::TDocxCellStyle() : FFont(std::make_unique<TFont>()) { Default(); }

TDocxCellStyle::~TDocxCellStyle() = default;

void TDocxCellStyle::Assign(TPersistent* Source) {
  auto* style = dynamic_cast<TDocxCellStyle*>(Source);
  if (!style) return TPersistent::Assign(Source);
  Assign(*style);
}

// Adds the two highlight settings, which SetIsDefault leaves as they are.
void TDocxCellStyle::Default() {
  SetIsDefault(true);
  UseHighlight = false;
  HighlightColor = hcNone;
}

// No flag is stored: IsDefault works out its answer from the current values, so false has nothing
// to act on.
void TDocxCellStyle::SetIsDefault(bool Value) {
  if (!Value) return;
  ResetFont(FFont.get());
  UseBackground = false;
  BackgroundColor = clWhite;
  Alignment = caLeft;
}

void TDocxCellStyle::Assign(const TDocxCellStyle& Source) {
  if (&Source == this) return;
  // Copies into the existing font object, so a pointer obtained from Font() stays valid.
  FFont->Assign(Source.FFont.get());
  UseBackground = Source.UseBackground;
  BackgroundColor = Source.BackgroundColor;
  UseHighlight = Source.UseHighlight;
  HighlightColor = Source.HighlightColor;
  Alignment = Source.Alignment;
}

// The background colour counts even while UseBackground is off, so a style with a red but unused
// background is not a default one.
bool TDocxCellStyle::IsDefault() const {
  return FFont->Name() == u"Calibri" && FFont->Size() == 11 && FFont->Style() == TFontStyles() &&
         FFont->Color() == 0 && BackgroundColor == clWhite && !UseBackground && Alignment == caLeft;
}

// Replaces each setting of the style, taking a fallback for a missing key. The key names must
// match those in SaveToIni; the alignment is kept under HorAlignment.
void TDocxCellStyle::LoadFromIni(TQIniFile* IniFile, const String& Section) {
  ReadFontFromIni(IniFile, Section, *FFont, u"Calibri", 11, 0, kDocxFontFlags);
  Alignment = ReadEnumeration(IniFile, Section, u"HorAlignment", caLeft, caJustify);
  UseBackground = IniFile->ReadBool(Section, u"UseBackground", false);
  BackgroundColor = IniFile->ReadInteger(Section, u"BackgroundColor", 0);
  UseHighlight = IniFile->ReadBool(Section, u"UseHighlight", false);
  HighlightColor = ReadEnumeration(IniFile, Section, u"HighlightColor", hcNone, hcBlack);
}

void TDocxCellStyle::SaveToIni(TQIniFile* IniFile, const String& Section) const {
  WriteFontToIni(IniFile, Section, *FFont, kDocxFontFlags);
  IniFile->WriteBool(Section, u"UseBackground", UseBackground);
  IniFile->WriteInteger(Section, u"BackgroundColor", BackgroundColor);
  // Enumerations are stored as their numbers, so reordering the members would change the meaning
  // of files already saved.
  IniFile->WriteInteger(Section, u"HorAlignment", Alignment);
  IniFile->WriteBool(Section, u"UseHighlight", UseHighlight);
  IniFile->WriteInteger(Section, u"HighlightColor", HighlightColor);
}

const TClassInfo& TDocxStripStyle::StaticClassInfo() {
  using C = TDocxStripStyle;
  static const TClassInfo info = TClassBuilder<C, TCollectionItem>(u"TDocxStripStyle")
      .Property(u"Options", &C::PublishedOptions, &C::SetOptions)
      .Build();
  return info;
}

// Just the cell style is copied; the item stays in its own collection.
void TDocxStripStyle::Assign(TPersistent* Source) {
  auto* strip = dynamic_cast<TDocxStripStyle*>(Source);
  if (!strip) return TCollectionItem::Assign(Source);
  Options.Assign(strip->Options);
}

const TClassInfo& TDocxStripStyleList::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TDocxStripStyleList, TCollection>(u"TDocxStripStyleList").Build();
  return info;
}

const TClassInfo& TQExport4DocxOptions::StaticClassInfo() {
  using C = TQExport4DocxOptions;
  // The style objects are published through accessors that return pointers to the members, and
  // their setters copy, so the option set keeps its own objects.
  static const TClassInfo info = TClassBuilder<C, TPersistent>(u"TQExport4DocxOptions")
      .Property(u"HeaderStyle", &C::PublishedHeaderStyle, &C::SetHeaderStyle)
      .Property(u"CaptionRowStyle", &C::PublishedCaptionRowStyle, &C::SetCaptionRowStyle)
      .Property(u"DataStyle", &C::PublishedDataStyle, &C::SetDataStyle)
      .Property(u"StripStyleType", &C::StripStyleType).Default(ssNone)
      .Property(u"StripStylesList", &C::PublishedStripStylesList, &C::SetStripStylesList)
      .Property(u"FooterStyle", &C::PublishedFooterStyle, &C::SetFooterStyle)
      .Property(u"UseBorder", &C::UseBorder).Default(false)
      .Property(u"Border", &C::PublishedBorder, &C::SetBorder)
      .Property(u"PageOrientation", &C::PageOrientation).Default(poPortrait)
      .Build();
  return info;
}

void TQExport4DocxOptions::Assign(TPersistent* Source) {
  auto* options = dynamic_cast<TQExport4DocxOptions*>(Source);
  if (!options) return TPersistent::Assign(Source);
  Assign(*options);
}

void TQExport4DocxOptions::Assign(const TQExport4DocxOptions& Source) {
  HeaderStyle.Assign(Source.HeaderStyle);
  CaptionRowStyle.Assign(Source.CaptionRowStyle);
  DataStyle.Assign(Source.DataStyle);
  StripStyleType = Source.StripStyleType;
  StripStylesList.Assign(Source.StripStylesList);
  FooterStyle.Assign(Source.FooterStyle);
  UseBorder = Source.UseBorder;
  // When the source has its border switched off, this object keeps its own line style and colour,
  // although UseBorder itself becomes false. Switching it on later brings them back.
  if (Source.UseBorder) Border.Assign(Source.Border);
  PageOrientation = Source.PageOrientation;
}

}  // namespace QExport4
