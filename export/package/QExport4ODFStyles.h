#pragma once
// The OpenDocument style model of the ODS and ODT exporters: paragraph styles (font, background,
// alignment), their cell variants (vertical alignment, border), strip styles that alternate over
// rows or columns, and the two option sets that bundle them. Every style keeps itself in one
// ini section with fixed keys, its base class's keys first.

#include <memory>
#include <vector>

#include "export/core/QExport4IniFiles.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/system/StringList.h"

namespace QExport4 {

enum TODFTextAlignment { taODFLeft, taODFRight, taODFCenter, taODFJustify };
enum TODFTextVerticalAligment { taODFTop, taODFMiddle, taODFBottom };
enum TODFStripStyleType { sstNone, sstColumn, sstRow };
enum TODFBorderStyle { bsODFNone, bsODFSolid };

// Arial 10, black: where every style's font starts.
TFont& ODFDefaultFont();

class TODFBorder {
public:
  TODFBorderStyle BorderStyle = bsODFNone;
  TColor BorderColor = 0;
  Integer BorderWidth() const { return FBorderWidth; }
  // Kept within 0..10.
  void SetBorderWidth(Integer Value);
  void SetDefault();
  void Assign(const TODFBorder& Source);

private:
  Integer FBorderWidth = 1;
};

class TODSStylesList;

class TODSParagraphStyle {
public:
  TODSParagraphStyle();
  virtual ~TODSParagraphStyle() = default;
  TODSParagraphStyle(const TODSParagraphStyle&) = delete;
  TODSParagraphStyle& operator=(const TODSParagraphStyle&) = delete;

  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  TColor BackgroundColor = clWhite;
  bool AllowBackground = true;
  TODFTextAlignment Alignment = taODFLeft;

  virtual bool IsDefault() const;
  virtual void SetDefault();
  // Copies what both classes have: each level copies its own fields when Source has them.
  virtual void Assign(const TODSParagraphStyle& Source);
  virtual void LoadFromIniFile(TQIniFile* IniFile, const String& Section);
  virtual void SaveToIniFile(TQIniFile* IniFile, const String& Section) const;

private:
  std::unique_ptr<TFont> FFont;
};

class TODTParagraphStyle : public TODSParagraphStyle {
public:
  TODTParagraphStyle() { TODTParagraphStyle::SetDefault(); }
  TColor HighlightColor = clWhite;
  bool AllowHighlight = false;
  bool IsDefault() const override;
  void SetDefault() override;
  void Assign(const TODSParagraphStyle& Source) override;
  void LoadFromIniFile(TQIniFile* IniFile, const String& Section) override;
  void SaveToIniFile(TQIniFile* IniFile, const String& Section) const override;
};

class TODSCellParagraphStyle : public TODSParagraphStyle {
public:
  TODSCellParagraphStyle() { TODSCellParagraphStyle::SetDefault(); }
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
  TODFBorder FBorder;
};

class TODSStripCellParagraphStyle : public TODSCellParagraphStyle {
public:
  explicit TODSStripCellParagraphStyle(TODSStylesList* Collection = nullptr) : FCollection(Collection) {
    TODSStripCellParagraphStyle::SetDefault();
  }
  bool UseDataStyleBorder = true;
  // The data style's border of the option set that holds the list, or the own border; null when
  // the style should follow a data style it has none of.
  const TODFBorder* StripBorder() const;
  bool IsDefault() const override;
  void SetDefault() override;
  void Assign(const TODSParagraphStyle& Source) override;
  void LoadFromIniFile(TQIniFile* IniFile, const String& Section) override;
  void SaveToIniFile(TQIniFile* IniFile, const String& Section) const override;

private:
  TODSStylesList* FCollection;
};

class TODTCellParagraphStyle : public TODTParagraphStyle {
public:
  TODTCellParagraphStyle() { TODTCellParagraphStyle::SetDefault(); }
  TODFTextVerticalAligment VerticalAligment = taODFBottom;
  bool IsDefault() const override;
  void SetDefault() override;
  void Assign(const TODSParagraphStyle& Source) override;
  void LoadFromIniFile(TQIniFile* IniFile, const String& Section) override;
  void SaveToIniFile(TQIniFile* IniFile, const String& Section) const override;
};

// An ordered list of strip styles; item k (from 1) is strip style number k.
template <class Item, class HolderT>
class TODFStylesListOf {
public:
  explicit TODFStylesListOf(HolderT* Holder) : FHolder(Holder) {}
  HolderT* Holder() const { return FHolder; }
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  Item* Items(Integer Index) const { return FItems.at(static_cast<std::size_t>(Index)).get(); }
  void SetItems(Integer Index, const Item& Value) { Items(Index)->Assign(Value); }
  void Clear() { FItems.clear(); }
  Item* Add() {
    FItems.push_back(MakeItem());
    return FItems.back().get();
  }
  void Assign(const TODFStylesListOf& Source) {
    if (&Source == this) return;
    Clear();
    for (const auto& item : Source.FItems) Add()->Assign(*item);
  }

protected:
  virtual std::unique_ptr<Item> MakeItem() { return std::make_unique<Item>(); }
  virtual ~TODFStylesListOf() = default;

private:
  HolderT* FHolder;
  std::vector<std::unique_ptr<Item>> FItems;
};

class TQExportODSOptions;
class TQExportODTOptions;

class TODSStylesList : public TODFStylesListOf<TODSStripCellParagraphStyle, TQExportODSOptions> {
public:
  using TODFStylesListOf::TODFStylesListOf;
  ~TODSStylesList() override = default;

protected:
  std::unique_ptr<TODSStripCellParagraphStyle> MakeItem() override {
    return std::make_unique<TODSStripCellParagraphStyle>(this);
  }
};

class TODTStylesList : public TODFStylesListOf<TODTCellParagraphStyle, TQExportODTOptions> {
public:
  using TODFStylesListOf::TODFStylesListOf;
  ~TODTStylesList() override = default;
};

// The font names declared during one writing pass.
class TODFFontList {
public:
  TStringList FontList;
  bool CheckFontInList(const String& Name);
};

class TQExportODSOptions : public TODFFontList {
public:
  TQExportODSOptions() : StripStylesList(this) {}
  TODSCellParagraphStyle HeaderStyle, FooterStyle, CaptionRowStyle, DataStyle;
  TODFStripStyleType StripStyle = sstNone;
  TODSStylesList StripStylesList;
  void Assign(const TQExportODSOptions& Source);
};

class TQExportODTOptions : public TODFFontList {
public:
  TQExportODTOptions() : StripStylesList(this) { Border.BorderStyle = bsODFSolid; }
  TODTParagraphStyle HeaderStyle, FooterStyle;
  TODTCellParagraphStyle CaptionRowStyle, DataStyle;
  TODFStripStyleType StripStyle = sstNone;
  TODTStylesList StripStylesList;
  TODFBorder Border;
  void Assign(const TQExportODTOptions& Source);
};

}  // namespace QExport4
