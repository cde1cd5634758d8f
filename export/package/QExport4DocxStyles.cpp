#include "export/package/QExport4DocxStyles.h"

#include "export/package/QExport4FontIni.h"

namespace QExport4 {

namespace {

constexpr TFontIniFlags kDocxFontFlags = {fsBold, fsItalic, fsUnderline, fsStrikeOut};

void ResetFont(TFont* Font) {
  Font->SetName(u"Calibri");
  Font->SetSize(11);
  Font->SetStyle(TFontStyles());
  Font->SetColor(0);
}

}  // namespace

TDocxCellStyle::TDocxCellStyle() : FFont(std::make_unique<TFont>()) { Default(); }

void TDocxCellStyle::Default() {
  SetIsDefault(true);
  UseHighlight = false;
  HighlightColor = hcNone;
}

void TDocxCellStyle::SetIsDefault(bool Value) {
  if (!Value) return;
  ResetFont(FFont.get());
  UseBackground = false;
  BackgroundColor = clWhite;
  Alignment = caLeft;
}

void TDocxCellStyle::Assign(const TDocxCellStyle& Source) {
  if (&Source == this) return;
  FFont->Assign(Source.FFont.get());
  UseBackground = Source.UseBackground;
  BackgroundColor = Source.BackgroundColor;
  UseHighlight = Source.UseHighlight;
  HighlightColor = Source.HighlightColor;
  Alignment = Source.Alignment;
}

bool TDocxCellStyle::IsDefault() const {
  return FFont->Name() == u"Calibri" && FFont->Size() == 11 && FFont->Style() == TFontStyles() &&
         FFont->Color() == 0 && BackgroundColor == clWhite && !UseBackground && Alignment == caLeft;
}

void TDocxCellStyle::LoadFromIni(TQIniFile* IniFile, const String& Section) {
  ReadFontFromIni(IniFile, Section, *FFont, u"Calibri", 11, 0, kDocxFontFlags);
  Alignment = static_cast<TMSCellAlignment>(IniFile->ReadInteger(Section, u"HorAlignment", caLeft));
  UseBackground = IniFile->ReadBool(Section, u"UseBackground", false);
  BackgroundColor = IniFile->ReadInteger(Section, u"BackgroundColor", 0);
  UseHighlight = IniFile->ReadBool(Section, u"UseHighlight", false);
  HighlightColor = static_cast<TMSHighlightColor>(IniFile->ReadInteger(Section, u"HighlightColor", hcNone));
}

void TDocxCellStyle::SaveToIni(TQIniFile* IniFile, const String& Section) const {
  WriteFontToIni(IniFile, Section, *FFont, kDocxFontFlags);
  IniFile->WriteBool(Section, u"UseBackground", UseBackground);
  IniFile->WriteInteger(Section, u"BackgroundColor", BackgroundColor);
  IniFile->WriteInteger(Section, u"HorAlignment", Alignment);
  IniFile->WriteBool(Section, u"UseHighlight", UseHighlight);
  IniFile->WriteInteger(Section, u"HighlightColor", HighlightColor);
}

TDocxCellStyle* TDocxStripStyleList::Add() {
  FItems.push_back(std::make_unique<TDocxCellStyle>());
  return FItems.back().get();
}

void TDocxStripStyleList::Assign(const TDocxStripStyleList& Source) {
  if (&Source == this) return;
  Clear();
  for (const auto& item : Source.FItems) Add()->Assign(*item);
}

void TQExport4DocxOptions::Assign(const TQExport4DocxOptions& Source) {
  HeaderStyle.Assign(Source.HeaderStyle);
  CaptionRowStyle.Assign(Source.CaptionRowStyle);
  DataStyle.Assign(Source.DataStyle);
  StripStyleType = Source.StripStyleType;
  StripStylesList.Assign(Source.StripStylesList);
  FooterStyle.Assign(Source.FooterStyle);
  UseBorder = Source.UseBorder;
  if (Source.UseBorder) Border.Assign(Source.Border);
  PageOrientation = Source.PageOrientation;
}

}  // namespace QExport4
