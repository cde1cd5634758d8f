#pragma once
// The DOCX style model: a cell style (font, shading, highlight, alignment), the strip styles that
// alternate over rows or columns, the cell border and the option set of the DOCX exporter.

#include <memory>
#include <vector>

#include "export/core/QExport4IniFiles.h"
#include "export/package/QExport4MSOfficeCommon.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/Printer.h"

namespace QExport4 {

class TDocxBorder {
public:
  TDocxBorderStyle Style = dbsSingle;
  TColor Color = 0;
  void Assign(const TDocxBorder& Source) { Style = Source.Style, Color = Source.Color; }
  void Default() { Style = dbsSingle, Color = 0; }
};

class TDocxCellStyle {
public:
  TDocxCellStyle();
  TDocxCellStyle(const TDocxCellStyle& Source) : TDocxCellStyle() { Assign(Source); }
  TDocxCellStyle& operator=(const TDocxCellStyle& Source) { return Assign(Source), *this; }

  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  bool UseBackground = false;
  TColor BackgroundColor = clWhite;
  bool UseHighlight = false;
  TMSHighlightColor HighlightColor = hcNone;
  TMSCellAlignment Alignment = caLeft;

  void Default();
  void Assign(const TDocxCellStyle& Source);
  // The highlight settings are not compared.
  bool IsDefault() const;
  // True resets everything but the highlight settings; false does nothing.
  void SetIsDefault(bool Value);
  void LoadFromIni(TQIniFile* IniFile, const String& Section);
  void SaveToIni(TQIniFile* IniFile, const String& Section) const;

private:
  std::unique_ptr<TFont> FFont;
};

class TDocxStripStyleList {
public:
  TDocxCellStyle* Add();
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  TDocxCellStyle* Items(Integer Index) const { return FItems.at(static_cast<std::size_t>(Index)).get(); }
  void SetItems(Integer Index, const TDocxCellStyle& Value) { Items(Index)->Assign(Value); }
  void Clear() { FItems.clear(); }
  void Assign(const TDocxStripStyleList& Source);

private:
  std::vector<std::unique_ptr<TDocxCellStyle>> FItems;
};

// The printer's own orientation values (poPortrait, poLandscape).
using TQExportPageOrientation = TPrinterOrientation;

class TQExport4DocxOptions {
public:
  TDocxCellStyle HeaderStyle, FooterStyle, CaptionRowStyle, DataStyle;
  TMSStripStyleType StripStyleType = ssNone;
  TDocxStripStyleList StripStylesList;
  TDocxBorder Border;
  bool UseBorder = false;
  TQExportPageOrientation PageOrientation = poPortrait;

  bool UsesStrips() const { return StripStyleType != ssNone && StripStylesList.Count() > 0; }
  // The border's style and colour only when the source uses its border.
  void Assign(const TQExport4DocxOptions& Source);
};

}  // namespace QExport4
