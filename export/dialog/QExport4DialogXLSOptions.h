/*
 * Keeps the settings in private fields behind getters and setters that follow three patterns.
 * Plain values are copied in and out. Formats and collections are owned through unique_ptr: a
 * getter lends the pointer, and a setter copies the contents of its argument without taking it
 * over. The note format is a plain member handed out by reference, so it is changed in place. The
 * field initialisers supply the starting values, and the private Stored predicates compare the
 * title and row height with them.
 */
#pragma once
// TQExportXLSOptions: the export dialog's Excel 97-2003 options: page texts, sheet title, the
// standard cell formats, per-field formats, strip styles and the sheet's extras (hyperlinks,
// notes, charts, pictures, images, custom cells, merged ranges). The collections name this object
// as their holder, where their items look up default formats by property name.

#include <memory>

#include "export/biff/XLSBackground.h"
#include "export/biff/XLSCells.h"
#include "export/biff/XLSCharts.h"
#include "export/biff/XLSFormats.h"
#include "export/biff/XLSHyperlinks.h"
#include "export/biff/XLSMergedCells.h"
#include "export/biff/XLSNotes.h"
#include "export/biff/XLSPictures.h"
#include "export/dialog/QExport4DialogOptions.h"

namespace QExport4 {

// The unique_ptr members rule out implicit copying, so one options object is copied to another
// with Assign.
class TQExportXLSOptions : public TQExportOptions {
  PUBLISHED_CLASS(TQExportXLSOptions)
  explicit TQExportXLSOptions(TPersistent* Holder);
  ~TQExportXLSOptions() override;
  void Assign(TPersistent* Source) override;

  bool AutoCalcColWidth() const { return FAutoCalcColWidth; }
  void SetAutoCalcColWidth(bool Value) { FAutoCalcColWidth = Value; }
  bool AutoAddSheet() const { return FAutoAddSheet; }
  void SetAutoAddSheet(bool Value) { FAutoAddSheet = Value; }
  bool AutoTruncateValue() const { return FAutoTruncateValue; }
  void SetAutoTruncateValue(bool Value) { FAutoTruncateValue = Value; }
  // The reference is to the field itself and shows the new text after the next SetPageHeader or
  // Assign; take a copy to keep the old one.
  const String& PageHeader() const { return FPageHeader; }
  void SetPageHeader(const String& Value) { FPageHeader = Value; }
  const String& PageFooter() const { return FPageFooter; }
  void SetPageFooter(const String& Value) { FPageFooter = Value; }
  // The default is "Sheet 1"; an empty title becomes "Sheet1", as the writer names it.
  const String& SheetTitle() const { return FSheetTitle; }
  void SetSheetTitle(const String& Value);
  const String& PageBackground() const { return FPageBackground; }
  void SetPageBackground(const String& Value) { FPageBackground = Value; }
  // The pointer is lent: the caller must not delete it, and changes made through it alter these
  // options at once. The other format and collection getters work the same way.
  TxlsFormat* HeaderFormat() const { return FHeaderFormat.get(); }
  // Value remains the caller's to free, here and in the other setters that call Assign.
  void SetHeaderFormat(TxlsFormat* Value) { FHeaderFormat->Assign(Value); }
  TxlsFormat* CaptionFormat() const { return FCaptionFormat.get(); }
  void SetCaptionFormat(TxlsFormat* Value) { FCaptionFormat->Assign(Value); }
  TxlsFormat* DataFormat() const { return FDataFormat.get(); }
  void SetDataFormat(TxlsFormat* Value) { FDataFormat->Assign(Value); }
  TxlsFormat* AggregateFormat() const { return FAggregateFormat.get(); }
  void SetAggregateFormat(TxlsFormat* Value) { FAggregateFormat->Assign(Value); }
  TxlsFormat* FooterFormat() const { return FFooterFormat.get(); }
  void SetFooterFormat(TxlsFormat* Value) { FFooterFormat->Assign(Value); }
  TxlsFormat* HyperlinkFormat() const { return FHyperlinkFormat.get(); }
  void SetHyperlinkFormat(TxlsFormat* Value) { FHyperlinkFormat->Assign(Value); }
  // Changes through the reference take effect without a setter. The method is not const, so it
  // can't be called on a const options object.
  TxlsNoteFormat& NoteFormat() { return FNoteFormat; }
  TxlsFieldFormats* FieldFormats() const { return FFieldFormats.get(); }
  void SetFieldFormats(TxlsFieldFormats* Value) { FFieldFormats->Assign(Value); }
  TxlsFormats* StripStyles() const { return FStripStyles.get(); }
  void SetStripStyles(TxlsFormats* Value) { FStripStyles->Assign(Value); }
  TxlsStripType StripType() const { return FStripType; }
  void SetStripType(TxlsStripType Value) { FStripType = Value; }
  TxlsHyperlinks* Hyperlinks() const { return FHyperlinks.get(); }
  void SetHyperlinks(TxlsHyperlinks* Value) { FHyperlinks->Assign(Value); }
  TxlsNotes* Notes() const { return FNotes.get(); }
  void SetNotes(TxlsNotes* Value) { FNotes->Assign(Value); }
  TxlsCharts* Charts() const { return FCharts.get(); }
  void SetCharts(TxlsCharts* Value) { FCharts->Assign(Value); }
  TxlsPictures* Pictures() const { return FPictures.get(); }
  void SetPictures(TxlsPictures* Value) { FPictures->Assign(Value); }
  TxlsImages* Images() const { return FImages.get(); }
  void SetImages(TxlsImages* Value) { FImages->Assign(Value); }
  TxlsCells* Cells() const { return FCells.get(); }
  void SetCells(TxlsCells* Value) { FCells->Assign(Value); }
  TxlsMergedCellList* MergedCells() const { return FMergedCells.get(); }
  void SetMergedCells(TxlsMergedCellList* Value) { FMergedCells->Assign(Value); }
  double DefRowHeight() const { return FDefRowHeight; }
  void SetDefRowHeight(double Value) { FDefRowHeight = Value; }

private:
  // Comparing doubles exactly works here because 12.75 is 51/4, which binary floating point holds
  // without rounding. The number has to match the initialiser of FDefRowHeight.
  bool IsDefRowHeightStored() const { return FDefRowHeight != 12.75; }
  // Compares with the initial title, space included: "Sheet 1" is not stored, while "Sheet1", the
  // replacement for an empty title, is.
  bool IsSheetTitleStored() const { return FSheetTitle != u"Sheet 1"; }

  bool FAutoCalcColWidth = false;
  bool FAutoAddSheet = true;
  bool FAutoTruncateValue = false;
  String FPageHeader;
  // &P and &N are Excel's header and footer codes for the page number and the page count, so the
  // second of five pages prints "Page 2 of 5".
  String FPageFooter = u"Page &P of &N";
  String FSheetTitle = u"Sheet 1";
  String FPageBackground;
  // Declared ahead of the collections so that the formats exist before them and outlive them,
  // since collection items look up default formats through this object.
  std::unique_ptr<TxlsFormat> FHeaderFormat, FCaptionFormat, FDataFormat, FAggregateFormat, FFooterFormat,
      FHyperlinkFormat;
  // Held by value, so it exists as long as the options do and needs no null check.
  TxlsNoteFormat FNoteFormat;
  std::unique_ptr<TxlsFieldFormats> FFieldFormats;
  std::unique_ptr<TxlsFormats> FStripStyles;
  TxlsStripType FStripType = ssNone;
  std::unique_ptr<TxlsHyperlinks> FHyperlinks;
  std::unique_ptr<TxlsNotes> FNotes;
  std::unique_ptr<TxlsCharts> FCharts;
  std::unique_ptr<TxlsPictures> FPictures;
  std::unique_ptr<TxlsImages> FImages;
  std::unique_ptr<TxlsCells> FCells;
  std::unique_ptr<TxlsMergedCellList> FMergedCells;
  // Repeated in IsDefRowHeightStored; a new starting height has to be entered in both places.
  double FDefRowHeight = 12.75;
};

}  // namespace QExport4
