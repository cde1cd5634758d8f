#include "export/package/QExport4ODFStyles.h"

#include <algorithm>

#include "export/package/QExport4FontIni.h"

namespace QExport4 {

namespace {

constexpr TFontIniFlags kODFFontFlags = {fsBold, fsItalic, fsStrikeOut, fsUnderline};

}  // namespace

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

void TODFBorder::SetBorderWidth(Integer Value) { FBorderWidth = std::clamp<Integer>(Value, 0, 10); }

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

TODSParagraphStyle::TODSParagraphStyle() : FFont(std::make_unique<TFont>()) { TODSParagraphStyle::SetDefault(); }

bool TODSParagraphStyle::IsDefault() const {
  const TFont& d = ODFDefaultFont();
  return FFont->Name() == d.Name() && FFont->Size() == d.Size() && FFont->Style() == d.Style() &&
         FFont->Color() == d.Color() && BackgroundColor == clWhite && AllowBackground && Alignment == taODFLeft;
}

void TODSParagraphStyle::SetDefault() {
  const TFont& d = ODFDefaultFont();
  FFont->SetName(d.Name());
  FFont->SetSize(d.Size());
  FFont->SetStyle(d.Style());
  FFont->SetColor(d.Color());
  BackgroundColor = clWhite;
  AllowBackground = true;
  Alignment = taODFLeft;
}

void TODSParagraphStyle::Assign(const TODSParagraphStyle& Source) {
  if (&Source == this) return;
  FFont->Assign(Source.FFont.get());
  BackgroundColor = Source.BackgroundColor;
  AllowBackground = Source.AllowBackground;
  Alignment = Source.Alignment;
}

void TODSParagraphStyle::LoadFromIniFile(TQIniFile* IniFile, const String& Section) {
  const TFont& d = ODFDefaultFont();
  ReadFontFromIni(IniFile, Section, *FFont, d.Name(), d.Size(), d.Color(), kODFFontFlags);
  AllowBackground = IniFile->ReadBool(Section, u"AllowBackground", true);
  BackgroundColor = IniFile->ReadInteger(Section, u"BackgroundColor", clWhite);
  Alignment = static_cast<TODFTextAlignment>(IniFile->ReadInteger(Section, u"HorAlignment", taODFLeft));
}

void TODSParagraphStyle::SaveToIniFile(TQIniFile* IniFile, const String& Section) const {
  WriteFontToIni(IniFile, Section, *FFont, kODFFontFlags);
  IniFile->WriteBool(Section, u"AllowBackground", AllowBackground);
  IniFile->WriteInteger(Section, u"BackgroundColor", BackgroundColor);
  IniFile->WriteInteger(Section, u"HorAlignment", Alignment);
}

// ---- TODTParagraphStyle --------------------------------------------------------------------------------

bool TODTParagraphStyle::IsDefault() const {
  return TODSParagraphStyle::IsDefault() && HighlightColor == clWhite && !AllowHighlight;
}

void TODTParagraphStyle::SetDefault() {
  TODSParagraphStyle::SetDefault();
  HighlightColor = clWhite;
  AllowHighlight = false;
}

void TODTParagraphStyle::Assign(const TODSParagraphStyle& Source) {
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
  if (auto* s = dynamic_cast<const TODSCellParagraphStyle*>(&Source)) {
    VerticalAligment = s->VerticalAligment;
    FBorder.Assign(s->FBorder);
  }
  TODSParagraphStyle::Assign(Source);
}

void TODSCellParagraphStyle::LoadFromIniFile(TQIniFile* IniFile, const String& Section) {
  TODSParagraphStyle::LoadFromIniFile(IniFile, Section);
  VerticalAligment =
      static_cast<TODFTextVerticalAligment>(IniFile->ReadInteger(Section, u"VertAlignment", taODFBottom));
  FBorder.BorderStyle = static_cast<TODFBorderStyle>(IniFile->ReadInteger(Section, u"BorderStyle", bsODFNone));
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

const TODFBorder* TODSStripCellParagraphStyle::StripBorder() const {
  if (!UseDataStyleBorder) return &Border();
  if (FCollection && FCollection->Holder()) return &FCollection->Holder()->DataStyle.Border();
  return nullptr;
}

bool TODSStripCellParagraphStyle::IsDefault() const {
  return TODSCellParagraphStyle::IsDefault() && UseDataStyleBorder;
}

void TODSStripCellParagraphStyle::SetDefault() {
  TODSCellParagraphStyle::SetDefault();
  UseDataStyleBorder = true;
}

void TODSStripCellParagraphStyle::Assign(const TODSParagraphStyle& Source) {
  if (auto* s = dynamic_cast<const TODSStripCellParagraphStyle*>(&Source)) UseDataStyleBorder = s->UseDataStyleBorder;
  TODSCellParagraphStyle::Assign(Source);
}

void TODSStripCellParagraphStyle::LoadFromIniFile(TQIniFile* IniFile, const String& Section) {
  TODSCellParagraphStyle::LoadFromIniFile(IniFile, Section);
  UseDataStyleBorder = IniFile->ReadBool(Section, u"UseDataStyleBorder", true);
}

void TODSStripCellParagraphStyle::SaveToIniFile(TQIniFile* IniFile, const String& Section) const {
  TODSCellParagraphStyle::SaveToIniFile(IniFile, Section);
  IniFile->WriteBool(Section, u"UseDataStyleBorder", UseDataStyleBorder);
}

// ---- TODTCellParagraphStyle ------------------------------------------------------------------------------

bool TODTCellParagraphStyle::IsDefault() const {
  return TODTParagraphStyle::IsDefault() && VerticalAligment == taODFBottom;
}

void TODTCellParagraphStyle::SetDefault() {
  TODTParagraphStyle::SetDefault();
  VerticalAligment = taODFBottom;
}

void TODTCellParagraphStyle::Assign(const TODSParagraphStyle& Source) {
  if (auto* s = dynamic_cast<const TODTCellParagraphStyle*>(&Source)) VerticalAligment = s->VerticalAligment;
  TODTParagraphStyle::Assign(Source);
}

void TODTCellParagraphStyle::LoadFromIniFile(TQIniFile* IniFile, const String& Section) {
  TODTParagraphStyle::LoadFromIniFile(IniFile, Section);
  VerticalAligment =
      static_cast<TODFTextVerticalAligment>(IniFile->ReadInteger(Section, u"VertAlignment", taODFBottom));
}

void TODTCellParagraphStyle::SaveToIniFile(TQIniFile* IniFile, const String& Section) const {
  TODTParagraphStyle::SaveToIniFile(IniFile, Section);
  IniFile->WriteInteger(Section, u"VertAlignment", VerticalAligment);
}

// ---- Option sets --------------------------------------------------------------------------------------

bool TODFFontList::CheckFontInList(const String& Name) {
  for (Integer i = 0; i < FontList.Count(); ++i)
    if (FontList.Strings(i) == Name) return true;
  return false;
}

void TQExportODSOptions::Assign(const TQExportODSOptions& Source) {
  HeaderStyle.Assign(Source.HeaderStyle);
  FooterStyle.Assign(Source.FooterStyle);
  CaptionRowStyle.Assign(Source.CaptionRowStyle);
  StripStylesList.Assign(Source.StripStylesList);
  DataStyle.Assign(Source.DataStyle);
  StripStyle = Source.StripStyle;
}

void TQExportODTOptions::Assign(const TQExportODTOptions& Source) {
  HeaderStyle.Assign(Source.HeaderStyle);
  FooterStyle.Assign(Source.FooterStyle);
  CaptionRowStyle.Assign(Source.CaptionRowStyle);
  DataStyle.Assign(Source.DataStyle);
  Border.Assign(Source.Border);
  StripStylesList.Assign(Source.StripStylesList);
  StripStyle = Source.StripStyle;
}

}  // namespace QExport4
