#pragma once
// TQExport4RTF: the exported rows as one RTF table on an A4 page, with header and footer
// paragraphs. Each kind of text takes font, colours and alignment from a style; data cells may
// alternate strip styles by row or column, and events may change any style per cell.

#include "export/core/QExport4RTFList.h"
#include "export/core/QExport4Text.h"
#include "platform/classes/Collection.h"
#include "platform/graphics/GraphicsObjects.h"

namespace QExport4 {

class TQIniFile;

enum TrtfTextAlignment { talLeft, talRight, talCenter, talFill };
enum TrtfStripType { stNone, stCol, stRow };

class TrtfStyle : public TCollectionItem {
  PUBLISHED_CLASS(TrtfStyle)
  explicit TrtfStyle(TCollection* Collection);
  void Assign(TPersistent* Source) override;

  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  TColor BackgroundColor() const { return FBackgroundColor; }
  void SetBackgroundColor(TColor Value) { FBackgroundColor = Value; }
  TColor HighlightColor() const { return FHighlightColor; }
  void SetHighlightColor(TColor Value) { FHighlightColor = Value; }
  bool AllowHighlight() const { return FAllowHighlight; }
  void SetAllowHighlight(bool Value) { FAllowHighlight = Value; }
  bool AllowBackground() const { return FAllowBackground; }
  void SetAllowBackground(bool Value) { FAllowBackground = Value; }
  TrtfTextAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TrtfTextAlignment Value) { FAlignment = Value; }

  // Arial 10, black, white background and highlight, both allowed, left.
  virtual void SetDefault();
  virtual void SaveToIniFile(TQIniFile* IniFile, const String& Section);
  virtual void LoadFromIniFile(TQIniFile* IniFile, const String& Section);

private:
  std::unique_ptr<TFont> FFont;
  TColor FBackgroundColor = clWhite;
  TColor FHighlightColor = clWhite;
  bool FAllowHighlight = true;
  bool FAllowBackground = true;
  TrtfTextAlignment FAlignment = talLeft;
};

class TrtfStyles : public TOwnedCollection {
  PUBLISHED_CLASS(TrtfStyles)
  explicit TrtfStyles(TPersistent* AOwner) : TOwnedCollection(AOwner, TrtfStyle::StaticClassInfo()) {}
  TrtfStyle* Add() { return static_cast<TrtfStyle*>(TCollection::Add()); }
  TrtfStyle* Items(Integer Index) const { return static_cast<TrtfStyle*>(TCollection::Items(Index)); }
  // Style i in section SectionPrefix + i.
  void SaveToIniFile(TQIniFile* IniFile, const String& SectionPrefix);
  // A style for every section whose name begins with SectionPrefix, in file order.
  void LoadFromIniFile(TQIniFile* IniFile, const String& SectionPrefix);
};

class TRTFOptions : public TPersistent {
  PUBLISHED_CLASS(TRTFOptions)
  TRTFOptions();
  void Assign(TPersistent* Source) override;

  // Column name = alignment word; its first letter decides (C centre, R right, else left).
  TStrings* CaptionAligns() const { return FCaptionAligns.get(); }
  void SetCaptionAligns(TStrings* Value) { FCaptionAligns->Assign(Value); }
  TrtfStyle* CaptionStyle() const { return FCaptionStyle.get(); }
  void SetCaptionStyle(TrtfStyle* Value) { FCaptionStyle->Assign(Value); }
  TrtfStyle* DataStyle() const { return FDataStyle.get(); }
  void SetDataStyle(TrtfStyle* Value) { FDataStyle->Assign(Value); }
  TQExportPageOrientation PageOrientation() const { return FPageOrientation; }
  void SetPageOrientation(TQExportPageOrientation Value) { FPageOrientation = Value; }
  TrtfStyles* StripStyles() const { return FStripStyles.get(); }
  void SetStripStyles(TrtfStyles* Value) { FStripStyles->Assign(Value); }
  TrtfStripType StripType() const { return FStripType; }
  void SetStripType(TrtfStripType Value) { FStripType = Value; }
  TrtfStyle* HeaderStyle() const { return FHeaderStyle.get(); }
  void SetHeaderStyle(TrtfStyle* Value) { FHeaderStyle->Assign(Value); }
  TrtfStyle* FooterStyle() const { return FFooterStyle.get(); }
  void SetFooterStyle(TrtfStyle* Value) { FFooterStyle->Assign(Value); }

private:
  std::unique_ptr<TStringList> FCaptionAligns;
  std::unique_ptr<TrtfStyle> FCaptionStyle;
  std::unique_ptr<TrtfStyle> FDataStyle;
  TQExportPageOrientation FPageOrientation = poPortrait;
  std::unique_ptr<TrtfStyles> FStripStyles;
  TrtfStripType FStripType = stNone;
  std::unique_ptr<TrtfStyle> FHeaderStyle;
  std::unique_ptr<TrtfStyle> FFooterStyle;
};

using TrtfGetStyleEvent = TMethodEvent<void(TObject* Sender, TrtfStyle* Style)>;
using TrtfGetCaptionStyleEvent = TMethodEvent<void(TObject* Sender, Integer ColNo, TrtfStyle* Style)>;
using TrtfGetDataStyleEvent = TMethodEvent<void(TObject* Sender, Integer Row, Integer Col, TrtfStyle* Style)>;

class TQExport4RTF : public TQExport4FormatText {
  PUBLISHED_CLASS(TQExport4RTF)
  explicit TQExport4RTF(TComponent* AOwner);

  TRTFOptions* Options() const { return FOptions.get(); }
  void SetOptions(TRTFOptions* Value) { FOptions->Assign(Value); }
  TrtfGetStyleEvent OnGetHeaderStyle;
  TrtfGetCaptionStyleEvent OnGetCaptionStyle;
  TrtfGetDataStyleEvent OnGetDataStyle;
  TrtfGetStyleEvent OnGetFooterStyle;

  TQExportWriterClass GetWriterClass() override { return &WriterClass<TQRTFWriter>; }
  void BeginExport() override;
  void BeforeExport() override;
  void EndExport() override;
  void WriteCaptionRow() override;
  void WriteDataRow() override;
  String GetColCaption(Integer Index) override;
  String GetColData(const String& Value, TQExportColumn* Column) override;
  String NormalString(const String& S) override;

private:
  struct TStyleStrings {
    String Alignment, Font, Color, Flags, Background, Highlight;
    // Font, colour and flags, a blank after them when not empty.
    String Run() const;
  };
  TQRTFWriter* Writer() const { return static_cast<TQRTFWriter*>(GetWriter()); }
  TStyleStrings GetStyleStrings(TrtfStyle* Style);
  // The header or footer lines as a group of paragraphs in the style.
  void WriteTextBlock(TStrings* Lines, TrtfStyle* Style, const TrtfGetStyleEvent& OnGetStyle, bool IsFooter);
  void WriteRowDefinition();

  std::unique_ptr<TRTFOptions> FOptions;
};

}  // namespace QExport4
