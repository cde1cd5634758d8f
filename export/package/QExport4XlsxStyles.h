#pragma once
// The XLSX style model: a border, a cell style (font, fill, border, alignment, number format),
// a list of styles with the ids one workbook gives them, and the exporter's option set with the
// header, footer, caption and data styles and the alternating strip styles.

#include <memory>

#include "export/core/QExport4IniFiles.h"
#include "export/package/QExport4MSOfficeCommon.h"
#include "platform/classes/Collection.h"
#include "platform/graphics/GraphicsObjects.h"

namespace QExport4 {

// Calibri 11, black: where every new style's font starts.
TFont& DefaultXlsxFont();

class TXlsxBorder : public TPersistent {
  PUBLISHED_CLASS(TXlsxBorder)
  TXlsxBorder() = default;
  TXlsxBorder(const TXlsxBorder& Source) : TPersistent() { Assign(Source); }
  TXlsxBorder& operator=(const TXlsxBorder& Source) { return Assign(Source), *this; }

  TXlsxBorderStyle Style = xbsThin;
  TColor Color = 0;
  void Assign(const TXlsxBorder& Source) { Style = Source.Style, Color = Source.Color; }
  // Any other source is ignored.
  void Assign(TPersistent* Source) override;
  void Default() { Style = xbsThin, Color = 0; }
};

class TXlsxCellStyle : public TPersistent {
  PUBLISHED_CLASS(TXlsxCellStyle)
  TXlsxCellStyle();
  TXlsxCellStyle(const TXlsxCellStyle& Source) : TXlsxCellStyle() { Assign(Source); }
  ~TXlsxCellStyle() override;
  TXlsxCellStyle& operator=(const TXlsxCellStyle& Source) { return Assign(Source), *this; }

  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  TXlsxBorder& Border() { return FBorder; }
  const TXlsxBorder& Border() const { return FBorder; }
  void SetBorder(TXlsxBorder* Value) { FBorder.Assign(*Value); }
  TColor BackgroundColor = clWhite;
  bool UseBackground = false;
  TMSCellAlignment Alignment = caLeft;
  TMSCellVerticalAligment VerticalAligment = cvaBottom;
  bool WrapText = false;
  bool UseBorder = false;
  String NumericFormat;
  // The cell format id in the workbook; -1 before the style list has given one.
  Integer StyleID = -1;
  // The export column a list style belongs to (not copied by Assign).
  String ColName;
  Integer NumFmtId = -1, FontId = -1, FillId = -1, BorderId = -1;

  void Default();
  // Everything but ColName.
  void Assign(const TXlsxCellStyle& Source);
  void Assign(TPersistent* Source) override;
  // Border and UseBorder are not compared.
  bool IsDefault() const;
  void SetIsDefault(bool Value) {
    if (Value) Default();
  }
  void LoadFromIni(TQIniFile* IniFile, const String& Section);
  void SaveToIni(TQIniFile* IniFile, const String& Section) const;

private:
  TXlsxBorder* PublishedBorder() { return &FBorder; }

  std::unique_ptr<TFont> FFont;
  TXlsxBorder FBorder;
};

// Keys of the de-duplication: what makes two styles share a font, a fill, a border or a cell format.
String XlsxFontKey(const TXlsxCellStyle& S);
// "" (fill 0) without a background.
String XlsxFillKey(const TXlsxCellStyle& S);
// "" (border 0) without a border.
String XlsxBorderKey(const TXlsxCellStyle& S);
// Everything a cell format holds: the four keys above, the number format and the alignment.
String XlsxStyleKey(const TXlsxCellStyle& S);

class TXlsxStyleItem : public TCollectionItem {
  PUBLISHED_CLASS(TXlsxStyleItem)
  explicit TXlsxStyleItem(TCollection* Collection) : TCollectionItem(Collection) {}
  TXlsxCellStyle Options;
  // The options of another style item (ColName stays).
  void Assign(TPersistent* Source) override;

private:
  TXlsxCellStyle* PublishedOptions() { return &Options; }
  void SetOptions(TXlsxCellStyle* Value) { Options.Assign(*Value); }
};

// The items' options are what callers work with; the items themselves only carry them in streams.
class TXlsxStyleList : public TOwnedCollection {
  PUBLISHED_CLASS(TXlsxStyleList)
  // Holder: reported as the owner in streams; none for a writer's own lists.
  explicit TXlsxStyleList(TPersistent* Holder = nullptr) : TOwnedCollection(Holder, TXlsxStyleItem::StaticClassInfo()) {}
  TXlsxCellStyle* Add() { return &static_cast<TXlsxStyleItem*>(TCollection::Add())->Options; }
  TXlsxCellStyle* Items(Integer Index) const { return &static_cast<TXlsxStyleItem*>(TCollection::Items(Index))->Options; }
  void SetItems(Integer Index, const TXlsxCellStyle& Value) { Items(Index)->Assign(Value); }
  // Copies of Source's items, ColName included.
  void Assign(const TXlsxStyleList& Source);
  void AddList(const TXlsxStyleList& Source);

  Integer StyleIdByColName(const String& Name) const;
  TXlsxCellStyle* FindByColName(const String& Name) const;
  Integer CountByColName(const String& Name) const;
  TXlsxCellStyle* GetStyleByStyleID(Integer ID) const;
  // The id of the first item that formats a cell exactly like Style; -1 when none does.
  Integer GetStyleIDByStyle(const TXlsxCellStyle& Style) const;

  Integer CellXfsCount = 0, NumFmtsCount = 0, FontsCount = 0, FillsCount = 0, BordersCount = 0;
};

class TQExport4XlsxOptions : public TPersistent {
  PUBLISHED_CLASS(TQExport4XlsxOptions)
  // Holder: the object that owns these options, reported as their owner in streams.
  explicit TQExport4XlsxOptions(TPersistent* Holder = nullptr) : StripStylesList(this), FHolder(Holder) {}

  TXlsxCellStyle HeaderStyle, FooterStyle, CaptionRowStyle, DataStyle;
  TMSStripStyleType StripStyleType = ssNone;
  TXlsxStyleList StripStylesList;
  bool AutoCalcColWidth = false;

  bool UsesStrips() const { return StripStyleType != ssNone && StripStylesList.Count() > 0; }
  // The styles and the strips; AutoCalcColWidth is the exporter's to decide.
  void Assign(const TQExport4XlsxOptions& Source);
  void Assign(TPersistent* Source) override;

protected:
  TPersistent* GetOwner() override { return FHolder; }

private:
  TXlsxCellStyle* PublishedHeaderStyle() { return &HeaderStyle; }
  TXlsxCellStyle* PublishedFooterStyle() { return &FooterStyle; }
  TXlsxCellStyle* PublishedCaptionRowStyle() { return &CaptionRowStyle; }
  TXlsxCellStyle* PublishedDataStyle() { return &DataStyle; }
  TXlsxStyleList* PublishedStripStylesList() { return &StripStylesList; }
  void SetHeaderStyle(TXlsxCellStyle* Value) { HeaderStyle.Assign(*Value); }
  void SetFooterStyle(TXlsxCellStyle* Value) { FooterStyle.Assign(*Value); }
  void SetCaptionRowStyle(TXlsxCellStyle* Value) { CaptionRowStyle.Assign(*Value); }
  void SetDataStyle(TXlsxCellStyle* Value) { DataStyle.Assign(*Value); }
  void SetStripStylesList(TXlsxStyleList* Value) { StripStylesList.Assign(*Value); }

  TPersistent* FHolder;
};

}  // namespace QExport4
