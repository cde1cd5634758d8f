#pragma once
// The DOCX style model: a cell style (font, shading, highlight, alignment), the strip styles that
// alternate over rows or columns, the cell border and the option set of the DOCX exporter.

#include <memory>

#include "export/core/QExport4IniFiles.h"
#include "export/package/QExport4MSOfficeCommon.h"
#include "platform/classes/Collection.h"
#include "platform/graphics/GraphicsObjects.h"

namespace QExport4 {

class TDocxBorder : public TPersistent {
  PUBLISHED_CLASS(TDocxBorder)
  TDocxBorder() = default;
  TDocxBorder(const TDocxBorder& Source) : TPersistent() { Assign(Source); }
  TDocxBorder& operator=(const TDocxBorder& Source) { return Assign(Source), *this; }

  TDocxBorderStyle Style = dbsSingle;
  TColor Color = 0;
  void Assign(const TDocxBorder& Source) { Style = Source.Style, Color = Source.Color; }
  // Any other source is ignored.
  void Assign(TPersistent* Source) override;
  void Default() { Style = dbsSingle, Color = 0; }
};

class TDocxCellStyle : public TPersistent {
  PUBLISHED_CLASS(TDocxCellStyle)
  TDocxCellStyle();
  TDocxCellStyle(const TDocxCellStyle& Source) : TDocxCellStyle() { Assign(Source); }
  ~TDocxCellStyle() override;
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
  void Assign(TPersistent* Source) override;
  // The highlight settings are not compared.
  bool IsDefault() const;
  // True resets everything but the highlight settings; false does nothing.
  void SetIsDefault(bool Value);
  void LoadFromIni(TQIniFile* IniFile, const String& Section);
  void SaveToIni(TQIniFile* IniFile, const String& Section) const;

private:
  std::unique_ptr<TFont> FFont;
};

class TDocxStripStyle : public TCollectionItem {
  PUBLISHED_CLASS(TDocxStripStyle)
  explicit TDocxStripStyle(TCollection* Collection) : TCollectionItem(Collection) {}
  TDocxCellStyle Options;
  // The options of another strip style.
  void Assign(TPersistent* Source) override;

private:
  TDocxCellStyle* PublishedOptions() { return &Options; }
  void SetOptions(TDocxCellStyle* Value) { Options.Assign(*Value); }
};

// The items' options are what callers work with; the items themselves only carry them in streams.
class TDocxStripStyleList : public TCollection {
  PUBLISHED_CLASS(TDocxStripStyleList)
  TDocxStripStyleList() : TCollection(TDocxStripStyle::StaticClassInfo()) {}
  TDocxCellStyle* Add() { return &static_cast<TDocxStripStyle*>(TCollection::Add())->Options; }
  TDocxCellStyle* Items(Integer Index) const { return &static_cast<TDocxStripStyle*>(TCollection::Items(Index))->Options; }
  void SetItems(Integer Index, const TDocxCellStyle& Value) { Items(Index)->Assign(Value); }
  void Assign(const TDocxStripStyleList& Source) { TCollection::Assign(const_cast<TDocxStripStyleList*>(&Source)); }
};

class TQExport4DocxOptions : public TPersistent {
  PUBLISHED_CLASS(TQExport4DocxOptions)
  TDocxCellStyle HeaderStyle, FooterStyle, CaptionRowStyle, DataStyle;
  TMSStripStyleType StripStyleType = ssNone;
  TDocxStripStyleList StripStylesList;
  TDocxBorder Border;
  bool UseBorder = false;
  TQExportPageOrientation PageOrientation = poPortrait;

  bool UsesStrips() const { return StripStyleType != ssNone && StripStylesList.Count() > 0; }
  // The border's style and colour only when the source uses its border.
  void Assign(const TQExport4DocxOptions& Source);
  void Assign(TPersistent* Source) override;

private:
  TDocxCellStyle* PublishedHeaderStyle() { return &HeaderStyle; }
  TDocxCellStyle* PublishedFooterStyle() { return &FooterStyle; }
  TDocxCellStyle* PublishedCaptionRowStyle() { return &CaptionRowStyle; }
  TDocxCellStyle* PublishedDataStyle() { return &DataStyle; }
  TDocxStripStyleList* PublishedStripStylesList() { return &StripStylesList; }
  TDocxBorder* PublishedBorder() { return &Border; }
  void SetHeaderStyle(TDocxCellStyle* Value) { HeaderStyle.Assign(*Value); }
  void SetFooterStyle(TDocxCellStyle* Value) { FooterStyle.Assign(*Value); }
  void SetCaptionRowStyle(TDocxCellStyle* Value) { CaptionRowStyle.Assign(*Value); }
  void SetDataStyle(TDocxCellStyle* Value) { DataStyle.Assign(*Value); }
  void SetStripStylesList(TDocxStripStyleList* Value) { StripStylesList.Assign(*Value); }
  void SetBorder(TDocxBorder* Value) { Border.Assign(*Value); }
};

}  // namespace QExport4
