#pragma once
// The OpenDocument style model of the ODS and ODT exporters: paragraph styles (font, background,
// alignment), their cell variants (vertical alignment, border), strip styles that alternate over
// rows or columns, and the two option sets that bundle them. Every style keeps itself in one
// ini section with fixed keys, its base class's keys first.

#include <memory>

#include "export/core/QExport4IniFiles.h"
#include "platform/classes/Collection.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/system/StringList.h"

namespace QExport4 {

enum TODFTextAlignment { taODFLeft, taODFRight, taODFCenter, taODFJustify };
enum TODFTextVerticalAligment { taODFTop, taODFMiddle, taODFBottom };
enum TODFStripStyleType { sstNone, sstColumn, sstRow };
enum TODFBorderStyle { bsODFNone, bsODFSolid };

// Arial 10, black: where every style's font starts.
TFont& ODFDefaultFont();

class TODFBorder : public TPersistent {
  PUBLISHED_CLASS(TODFBorder)
  TODFBorderStyle BorderStyle = bsODFNone;
  TColor BorderColor = 0;
  Integer BorderWidth() const { return FBorderWidth; }
  // Kept within 0..10.
  void SetBorderWidth(Integer Value);
  void SetDefault();
  void Assign(const TODFBorder& Source);
  void Assign(TPersistent* Source) override;

private:
  Integer FBorderWidth = 1;
};

class TODSStylesList;

// A style stands alone (no collection) in an option set, or is an item of a strip style list.
class TODSParagraphStyle : public TCollectionItem {
  PUBLISHED_CLASS(TODSParagraphStyle)
  explicit TODSParagraphStyle(TCollection* Collection = nullptr);
  ~TODSParagraphStyle() override;

  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  TColor BackgroundColor = clWhite;
  bool AllowBackground = true;
  TODFTextAlignment Alignment = taODFLeft;

  virtual bool IsDefault() const;
  virtual void SetDefault();
  // Copies what both classes have: each level copies its own fields when Source has them.
  virtual void Assign(const TODSParagraphStyle& Source);
  void Assign(TPersistent* Source) override;
  virtual void LoadFromIniFile(TQIniFile* IniFile, const String& Section);
  virtual void SaveToIniFile(TQIniFile* IniFile, const String& Section) const;

private:
  std::unique_ptr<TFont> FFont;
};

class TODTParagraphStyle : public TODSParagraphStyle {
  PUBLISHED_CLASS(TODTParagraphStyle)
  explicit TODTParagraphStyle(TCollection* Collection = nullptr) : TODSParagraphStyle(Collection) {
    TODTParagraphStyle::SetDefault();
  }
  using TODSParagraphStyle::Assign;
  TColor HighlightColor = clWhite;
  bool AllowHighlight = false;
  bool IsDefault() const override;
  void SetDefault() override;
  void Assign(const TODSParagraphStyle& Source) override;
  void LoadFromIniFile(TQIniFile* IniFile, const String& Section) override;
  void SaveToIniFile(TQIniFile* IniFile, const String& Section) const override;
};

class TODSCellParagraphStyle : public TODSParagraphStyle {
  PUBLISHED_CLASS(TODSCellParagraphStyle)
  explicit TODSCellParagraphStyle(TCollection* Collection = nullptr) : TODSParagraphStyle(Collection) {
    TODSCellParagraphStyle::SetDefault();
  }
  using TODSParagraphStyle::Assign;
  TODFTextVerticalAligment VerticalAligment = taODFBottom;
  TODFBorder& Border() { return FBorder; }
  const TODFBorder& Border() const { return FBorder; }
  void SetBorder(const TODFBorder& Value) { FBorder.Assign(Value); }
  bool IsDefault() const override;
  void SetDefault() override;
  void Assign(const TODSParagraphStyle& Source) override;
  void LoadFromIniFile(TQIniFile* IniFile, const String& Section) override;
  void SaveToIniFile(TQIniFile* IniFile, const String& Section) const override;

private:
  TODFBorder* PublishedBorder() { return &FBorder; }
  void SetPublishedBorder(TODFBorder* Value) { FBorder.Assign(*Value); }

  TODFBorder FBorder;
};

class TODSStripCellParagraphStyle : public TODSCellParagraphStyle {
  PUBLISHED_CLASS(TODSStripCellParagraphStyle)
  explicit TODSStripCellParagraphStyle(TCollection* Collection = nullptr) : TODSCellParagraphStyle(Collection) {
    TODSStripCellParagraphStyle::SetDefault();
  }
  using TODSParagraphStyle::Assign;
  bool UseDataStyleBorder = true;
  // The data style's border of the option set that holds the list, or the own border; null when
  // the style should follow a data style it has none of.
  const TODFBorder* StripBorder() const;
  bool IsDefault() const override;
  void SetDefault() override;
  void Assign(const TODSParagraphStyle& Source) override;
  void LoadFromIniFile(TQIniFile* IniFile, const String& Section) override;
  void SaveToIniFile(TQIniFile* IniFile, const String& Section) const override;
};

class TODTCellParagraphStyle : public TODTParagraphStyle {
  PUBLISHED_CLASS(TODTCellParagraphStyle)
  explicit TODTCellParagraphStyle(TCollection* Collection = nullptr) : TODTParagraphStyle(Collection) {
    TODTCellParagraphStyle::SetDefault();
  }
  using TODSParagraphStyle::Assign;
  TODFTextVerticalAligment VerticalAligment = taODFBottom;
  bool IsDefault() const override;
  void SetDefault() override;
  void Assign(const TODSParagraphStyle& Source) override;
  void LoadFromIniFile(TQIniFile* IniFile, const String& Section) override;
  void SaveToIniFile(TQIniFile* IniFile, const String& Section) const override;
};

// An ordered list of strip styles; item k (from 1) is strip style number k. The option set that
// holds the list is its owner in streams.
template <class Item, class HolderT>
class TODFStylesListOf : public TOwnedCollection {
public:
  explicit TODFStylesListOf(HolderT* Holder) : TOwnedCollection(Holder, Item::StaticClassInfo()), FHolder(Holder) {}
  HolderT* Holder() const { return FHolder; }
  Item* Items(Integer Index) const { return static_cast<Item*>(TCollection::Items(Index)); }
  void SetItems(Integer Index, const Item& Value) { Items(Index)->Assign(Value); }
  Item* Add() { return static_cast<Item*>(TCollection::Add()); }
  void Assign(const TODFStylesListOf& Source) { TCollection::Assign(const_cast<TODFStylesListOf*>(&Source)); }

private:
  HolderT* FHolder;
};

class TQExportODSOptions;
class TQExportODTOptions;

class TODSStylesList : public TODFStylesListOf<TODSStripCellParagraphStyle, TQExportODSOptions> {
  PUBLISHED_CLASS(TODSStylesList)
  using TODFStylesListOf::TODFStylesListOf;
};

class TODTStylesList : public TODFStylesListOf<TODTCellParagraphStyle, TQExportODTOptions> {
  PUBLISHED_CLASS(TODTStylesList)
  using TODFStylesListOf::TODFStylesListOf;
};

// The font names declared during one writing pass.
class TODFFontList {
public:
  TStringList FontList;
  bool CheckFontInList(const String& Name);
};

// Holder: the exporter or dialog that owns the options, reported as their owner in streams.
class TQExportODSOptions : public TPersistent, public TODFFontList {
  PUBLISHED_CLASS(TQExportODSOptions)
  explicit TQExportODSOptions(TPersistent* Holder = nullptr) : StripStylesList(this), FHolder(Holder) {}
  TODSCellParagraphStyle HeaderStyle, FooterStyle, CaptionRowStyle, DataStyle;
  TODFStripStyleType StripStyle = sstNone;
  TODSStylesList StripStylesList;
  void Assign(const TQExportODSOptions& Source);
  void Assign(TPersistent* Source) override;

protected:
  TPersistent* GetOwner() override { return FHolder; }

private:
  TODSCellParagraphStyle* PublishedHeaderStyle() { return &HeaderStyle; }
  TODSCellParagraphStyle* PublishedFooterStyle() { return &FooterStyle; }
  TODSCellParagraphStyle* PublishedCaptionRowStyle() { return &CaptionRowStyle; }
  TODSCellParagraphStyle* PublishedDataStyle() { return &DataStyle; }
  TODSStylesList* PublishedStripStylesList() { return &StripStylesList; }
  void SetHeaderStyle(TODSCellParagraphStyle* Value) { HeaderStyle.Assign(*Value); }
  void SetFooterStyle(TODSCellParagraphStyle* Value) { FooterStyle.Assign(*Value); }
  void SetCaptionRowStyle(TODSCellParagraphStyle* Value) { CaptionRowStyle.Assign(*Value); }
  void SetDataStyle(TODSCellParagraphStyle* Value) { DataStyle.Assign(*Value); }
  void SetStripStylesList(TODSStylesList* Value) { StripStylesList.Assign(*Value); }

  TPersistent* FHolder;
};

class TQExportODTOptions : public TPersistent, public TODFFontList {
  PUBLISHED_CLASS(TQExportODTOptions)
  explicit TQExportODTOptions(TPersistent* Holder = nullptr) : StripStylesList(this), FHolder(Holder) {
    Border.BorderStyle = bsODFSolid;
  }
  TODTParagraphStyle HeaderStyle, FooterStyle;
  TODTCellParagraphStyle CaptionRowStyle, DataStyle;
  TODFStripStyleType StripStyle = sstNone;
  TODTStylesList StripStylesList;
  TODFBorder Border;
  void Assign(const TQExportODTOptions& Source);
  void Assign(TPersistent* Source) override;

protected:
  TPersistent* GetOwner() override { return FHolder; }

private:
  TODTParagraphStyle* PublishedHeaderStyle() { return &HeaderStyle; }
  TODTParagraphStyle* PublishedFooterStyle() { return &FooterStyle; }
  TODTCellParagraphStyle* PublishedCaptionRowStyle() { return &CaptionRowStyle; }
  TODTCellParagraphStyle* PublishedDataStyle() { return &DataStyle; }
  TODTStylesList* PublishedStripStylesList() { return &StripStylesList; }
  TODFBorder* PublishedBorder() { return &Border; }
  void SetHeaderStyle(TODTParagraphStyle* Value) { HeaderStyle.Assign(*Value); }
  void SetFooterStyle(TODTParagraphStyle* Value) { FooterStyle.Assign(*Value); }
  void SetCaptionRowStyle(TODTCellParagraphStyle* Value) { CaptionRowStyle.Assign(*Value); }
  void SetDataStyle(TODTCellParagraphStyle* Value) { DataStyle.Assign(*Value); }
  void SetStripStylesList(TODTStylesList* Value) { StripStylesList.Assign(*Value); }
  void SetBorder(TODFBorder* Value) { Border.Assign(*Value); }

  TPersistent* FHolder;
};

}  // namespace QExport4
