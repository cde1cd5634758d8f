#pragma once
// TQExport4XLS: writes an Excel 97-2003 workbook, BIFF8 records in the stream "Workbook" of a
// compound file. It runs its own loop over one or more sheets (each with its own source) and
// writes every record itself: the globals up to an insertion point, each sheet's substream, and
// last the globals' inset (fonts, formats, XF records, palette, sheet directory, shared strings),
// which depends on everything written before it.

#include <map>
#include <memory>

#include "export/biff/SSTStrings.h"
#include "export/biff/XLSSheet.h"
#include "export/core/QExport4SpreadsheetCells.h"
#include "export/core/QExport4Text.h"

class TCompoundFileWriter;
class TFileReplacement;
class TBitmap;

namespace QExport4 {

enum TxlsExportStage { esNone, esHeader, esCaption, esData, esAggregate, esFooter };

using TxlsExportSheetEvent = TMethodEvent<void(TObject* Sender, Integer SheetIndex)>;
using TxlsBeforeExportRowEvent = TMethodEvent<void(TObject* Sender, TxlsSheet* Sheet, TQExportRow* Row, bool& Accept)>;
using TxlsExportedRecordEvent = TMethodEvent<void(TObject* Sender, TxlsSheet* Sheet, Integer RecNo)>;
using TxlsGetExportTextEvent = TMethodEvent<void(TObject* Sender, TxlsSheet* Sheet, Integer ColNo, String& Text)>;
using TxlsGetExportDataEvent = TMethodEvent<void(TObject* Sender, TxlsSheet* Sheet, Integer ColNo, Variant& Data)>;
using TGetCaptionParamsEvent = TMethodEvent<void(TObject* Sender, TxlsSheet* Sheet, Integer Col, TxlsFormat* Format, String& Caption)>;
using TGetAggregateParamsEvent = TMethodEvent<void(TObject* Sender, TxlsSheet* Sheet, Integer Col, TxlsFormat* Format,
                                                   String& FormatText, Variant& Value)>;
using TGetDataParamsEvent =
    TMethodEvent<void(TObject* Sender, TxlsSheet* Sheet, Integer Col, Integer Row, TxlsFormat* Format, String& FormatText)>;

// The extended palette entries (BIFF indexes 24 to 39).
using TExtendedColorIndex = Integer;

class TQExport4XLS : public TQExport4FormatText {
  PUBLISHED_CLASS(TQExport4XLS)
  explicit TQExport4XLS(TComponent* AOwner);
  ~TQExport4XLS() override;

  void Execute() override;
  TQExportWriterClass GetWriterClass() override;
  void SavePropertiesToIni(TQIniFile* IniFile) override;
  void LoadPropertiesFromIni(TQIniFile* IniFile) override;

  TxlsMergedCells* AddMergedCells(Word FirstRow, Word LastRow, Word FirstCol, Word LastCol);
  // Always a new cell, even where one exists (a sheet's own helpers reuse it).
  TxlsCell* AddBooleanCell(Word Col, Word Row, bool Value);
  TxlsCell* AddDateTimeCell(Word Col, Word Row, const String& DateTimeFormat, TDateTime Value);
  TxlsCell* AddNumericCell(Word Col, Word Row, const String& NumericFormat, double Value);
  TxlsCell* AddStringCell(Word Col, Word Row, const String& Value);
  void DefineExtendedColor(TExtendedColorIndex Index, TColor Color);

  // ---- Settings
  bool AutoAddSheet() const { return FAutoAddSheet; }
  void SetAutoAddSheet(bool Value) { FAutoAddSheet = Value; }
  bool AutoTruncateValue() const { return FAutoTruncateValue; }
  void SetAutoTruncateValue(bool Value) { FAutoTruncateValue = Value; }
  TXLSOptions* Options() const { return FOptions.get(); }
  void SetOptions(TXLSOptions* Value) { FOptions->Assign(Value); }
  TxlsFieldFormats* FieldFormats() const { return FFieldFormats.get(); }
  TxlsFormats* StripStyles() const { return FStripStyles.get(); }
  TxlsStripType StripType() const { return FStripType; }
  void SetStripType(TxlsStripType Value) { FStripType = Value; }
  TxlsMergedCellList* MergedCells() const { return FMergedCells.get(); }
  TxlsHyperlinks* Hyperlinks() const { return FHyperlinks.get(); }
  TxlsNotes* Notes() const { return FNotes.get(); }
  TxlsImages* Images() const { return FImages.get(); }
  TxlsCells* Cells() const { return FCells.get(); }
  TxlsCharts* Charts() const { return FCharts.get(); }
  TxlsGraphic* Background() const { return FBackground.get(); }
  TxlsPictures* Pictures() const { return FPictures.get(); }
  TxlsSheets* Sheets() const { return FSheets.get(); }
  TXLSAggregateList* Aggregates() const { return FAggregates.get(); }
  Word HeaderRows() const { return FHeaderRows; }
  void SetHeaderRows(Word Value) { FHeaderRows = Value; }
  Byte StartDataCol() const { return FStartDataCol; }
  void SetStartDataCol(Byte Value) { FStartDataCol = Value; }
  Word FooterRows() const { return FFooterRows; }
  void SetFooterRows(Word Value) { FFooterRows = Value; }
  const String& SubAggControlColumn() const { return FSubAggControlColumn; }
  void SetSubAggControlColumn(const String& Value) { FSubAggControlColumn = Value; }
  double DefRowHeight() const { return FDefRowHeight; }
  void SetDefRowHeight(double Value) { FDefRowHeight = Value; }
  Integer SplitByRows() const { return FSplitByRows; }
  void SetSplitByRows(Integer Value) { FSplitByRows = Value; }
  TxlsExportStage ExportStage() const { return FExportStage; }
  Integer TotalCounter() const { return FTotalCounter; }
  TColor ExtendedPalette(Integer Index) const { return FExtendedPalette[Index]; }

  // ---- Events
  TxlsExportSheetEvent OnBeforeExportSheet;
  TxlsExportSheetEvent OnAfterExportSheet;
  TxlsBeforeExportRowEvent OnAdvancedBeforeExportRow;
  TxlsExportedRecordEvent OnVovivureVarodiedRecord;
  TGetDataParamsEvent OnGetDataParams;
  TxlsGetExportTextEvent OnAdvancedGetExportText;
  TxlsGetExportDataEvent OnAdvancedGetExportData;
  TGetHeaderFooterParamsEvent OnGetHeaderParams;
  TGetHeaderFooterParamsEvent OnGetBeforeDataParams;
  TGetHeaderFooterParamsEvent OnGetFooterParams;
  TGetCaptionParamsEvent OnGetCaptionParams;
  TGetAggregateParamsEvent OnGetAggregateParams;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  friend class TxlsSheet;

  // ---- The run
  // False when no sheet was written, so that there is no workbook to keep.
  bool ExportSheets();
  // False when the run must stop at once (an abort during the header, captions or skipping);
  // the sheet is closed all the same.
  bool ExportSheet(Integer Index, TxlsSheet* Sheet);
  bool ExportSheetRows(Integer Index, TxlsSheet* Sheet);
  void AddContinuationSheet(Integer Index);
  void InitWorkbook();
  void ReadStoredPictures();
  // Keep: the workbook is whole and its file is written, and takes the place of the file the user
  // named; else no file is written and the one there stays. A failed write of the file leaves the
  // earlier one too and raises WriteFailed.
  void DoneWorkbook(bool Keep);
  // The records and then the file itself are written to disk; either failing (a full disk)
  // ends the run with this error, which names the file and says what became of the one there.
  EWriteError WriteFailed() const;
  void PrepareSheetFormats(TxlsSheet* Sheet, bool ToInvariant);

  // ---- Records (the shared buffer's job is done by one body per record)
  TStream& Out();
  void WriteRecord(Word Id, const TBiffBody& Body);
  void WriteWordRecord(Word Id, Word Value);
  void WriteBOF(Word SubstreamType);
  void WriteEOF();
  void WriteGlobals();
  void WriteGlobalsInset();
  void WriteSheetProlog(TxlsSheet* Sheet);
  void WriteSheetEpilog(TxlsSheet* Sheet);
  void WriteColInfo(TxlsSheet* Sheet);
  void WriteAutoColWidths();
  void WriteMergedCells(TxlsSheet* Sheet);
  void WriteCustomCells(TxlsSheet* Sheet);
  void WriteDrawing(TxlsSheet* Sheet);
  void WriteDrawingGroup(TStream& Stream);
  void WriteNoteText(const TxlsNote& Note);
  Integer NoteFontIndex(const TxlsFont& Font);
  TMSO_Anchor ImageAnchor(TxlsSheet* Sheet, const TxlsImage& Image);
  // The 1-based place of the image's picture in the store, 0 when it is not there; and the type
  // it is stored as.
  // Raises, naming the image, when an image of the sheet shows no picture the store holds (its
  // picture name names none, the picture's file is missing, or it is of no kind the store keeps):
  // written, it would be an empty shape that readers complain of. Raises, naming the file, for a
  // background picture that cannot be written. Asked once the store is read (ReadStoredPictures).
  void RequireSheetPictures(TxlsSheet* Sheet) const;
  Integer StoredPictureNumber(const TxlsImage& Image) const;
  TxlsPictureType PictureTypeOf(const TxlsImage& Image) const;
  // ExternIndex: the written position of the chart's sheet, which its references name.
  void WriteChart(Integer ExternIndex, TxlsSheet* Sheet, TxlsChart& Chart);
  void WriteChartText(Word Id, const String& Text);
  void WriteChartRange(Byte LinkId, Integer ExternIndex, TxlsSheet* Sheet, TxlsRangeType Type, const String& Column,
                       const TxlsDataRange& Custom);
  void WriteStringRecord(Word Id, const String& Text);
  // A cell record: row, column, XF, then Size bytes of Value.
  void WriteCell(Word Id, Integer Row, Integer Col, Integer XF, const void* Value, Integer Size);
  void WriteLabelSST(Integer Row, Integer Col, const String& Text, Integer XF);
  void WriteBoolErr(Integer Row, Integer Col, bool Value, Integer XF);
  void WriteNumber(Integer Row, Integer Col, double Value, Integer XF);
  void WriteBlank(Integer Row, Integer Col, Integer XF);
  void WriteFormula(Integer Row, Integer Col, Integer FirstRow, Integer LastRow, Integer FirstCol, Integer LastCol,
                    TxlsAggregate Aggregate, Integer XF);

  // ---- Widths and heights
  void InitColWidthList(TxlsSheet* Sheet);
  void CheckColWidth(const String& Text, Integer XF, Integer ColIndex);
  Integer TextWidthInFont(const String& Text, const TxlsFont* Font);
  Word ColWidthFromPixels(Integer Pixels, Integer ZeroPixels) const;
  const TxlsFont* FontOfXF(Integer XF) const;
  // Twips a row needs for the font, from its outline metrics.
  Integer FontRowHeight(const TxlsFont& Font);

  std::unique_ptr<TXLSOptions> FOptions;
  std::unique_ptr<TxlsFieldFormats> FFieldFormats;
  std::unique_ptr<TxlsFormats> FStripStyles;
  TxlsStripType FStripType = ssNone;
  std::unique_ptr<TxlsMergedCellList> FMergedCells;
  std::unique_ptr<TxlsHyperlinks> FHyperlinks;
  std::unique_ptr<TxlsNotes> FNotes;
  std::unique_ptr<TxlsImages> FImages;
  std::unique_ptr<TxlsCells> FCells;
  std::unique_ptr<TxlsCharts> FCharts;
  std::unique_ptr<TxlsGraphic> FBackground;
  std::unique_ptr<TxlsPictures> FPictures;
  std::unique_ptr<TxlsSheets> FSheets;
  std::unique_ptr<TXLSAggregateList> FAggregates;
  bool FAutoAddSheet = true;
  bool FAutoTruncateValue = false;
  Word FHeaderRows = 0;
  Byte FStartDataCol = 0;
  Word FFooterRows = 0;
  String FSubAggControlColumn;
  double FDefRowHeight = 12.75;
  Integer FSplitByRows = 0;
  TColor FExtendedPalette[16];
  TxlsExportStage FExportStage = esNone;
  Integer FTotalCounter = 0;

  // ---- Per-run state, from InitWorkbook to DoneWorkbook
  // The new file beside FileName that the workbook is written into.
  std::unique_ptr<TFileReplacement> FFile;
  // What the last run that failed left of the file there, for WriteFailed.
  String FFailureOutcome;
  std::unique_ptr<TCompoundFileWriter> FStorage;
  std::unique_ptr<TxlsTextFormatList> FTextFormatList;
  std::unique_ptr<TxlsFontList> FFontList;
  std::unique_ptr<TxlsXFormatList> FXFormatList;
  std::unique_ptr<TxlsXFormatFieldList> FXFormatFieldList;
  std::unique_ptr<TxlsXFormatColRowList> FXFormatColRowList;
  std::unique_ptr<TxlsBoundSheetList> FBoundSheetList;
  std::unique_ptr<TsstStrings> FSSTStrings;
  std::unique_ptr<TSheetNames> FSheetNames;
  bool FIsFirstSheet = true;
  Integer FLastTextFormat = 49, FLastFormat = 20, FLastFont = 4;
  Int64 FGlobalsInset = 0;
  std::vector<Word> FColWidthList;
  Int64 FColInfoPosition = 0;
  std::unique_ptr<TBitmap> FMeasure;
  Integer FZeroWidth = 0;
  // The pictures the store holds, read when the run starts; shapes name them by position.
  struct TStoredPicture {
    String Name;
    TxlsPictureType Type;
    std::vector<Byte> Bytes;
  };
  std::vector<TStoredPicture> FStoredPictures;
  // The drawing and shape ids of the sheets' drawings written so far.
  TmsoShapeIds FShapeIds;
};

}  // namespace QExport4
