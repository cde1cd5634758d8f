#pragma once
// TQExport4: the exporter every export format descends from. It owns the source description,
// the columns and the current row, the display formats, the caption, header and footer lists,
// the record counter and the abort flag, and runs one export as a fixed sequence of virtual
// steps (DoExport). A format overrides the steps it writes in and names its writer class; it
// never walks the source itself. Everything runs in the caller's thread.

#include <memory>

#include "export/core/QExport4Columns.h"
#include "export/core/QExport4Formats.h"
#include "export/core/QExport4Row.h"
#include "export/core/QExport4Sources.h"
#include "export/core/QExport4Types.h"
#include "platform/classes/Component.h"
#include "platform/graphics/Colors.h"
#include "platform/system/Stream.h"
#include "platform/system/StringList.h"

class TFont;

namespace QExport4 {

class TQExport4;
class TQExportWriter;
class TQIniFile;

// Makes the writer of an export: a format names its writer class through GetWriterClass.
using TQExportWriterClass = std::unique_ptr<TQExportWriter> (*)(TQExport4* AOwner, TStream* AStream);
template <class W>
std::unique_ptr<TQExportWriter> WriterClass(TQExport4* AOwner, TStream* AStream) {
  return std::make_unique<W>(AOwner, AStream);
}

using TQExportStopEvent = TMethodEvent<void(TObject* Sender, bool& CanContinue)>;
using TGetExportTextEvent = TMethodEvent<void(TObject* Sender, Integer ColNo, String& Text)>;
using TBeforeExportRowEvent = TMethodEvent<void(TObject* Sender, TQExportRow* Row, bool& Accept)>;
using TOnCustomFormat = TMethodEvent<void(TObject* Sender, TField* Field, String& Value)>;
using TGetCellParamsEvent = TMethodEvent<void(TObject* Sender, Integer RecNo, Integer ColNo, const String& Value,
                                              TQExportColAlign& Align, TFont* AFont, TColor& Background)>;

class TQExport4 : public TComponent {
  PUBLISHED_CLASS(TQExport4)
  explicit TQExport4(TComponent* AOwner);
  ~TQExport4() override;

  // ---- Operations
  // Runs the export to the exporter's destination (a file, the clipboard); nothing in the base.
  virtual void Execute();
  // Runs the driver with a new writer of the format on the caller's stream; the writer lives
  // only as long as this call.
  void ExportToStream(TStream* AStream);
  // The export driver: checks the source, then walks it through the virtual steps.
  void DoExport();
  // Asks the running export to stop; safe from any event handler of it.
  virtual void Abort();
  // CanContinue := not Aborted, asked of OnStopExport; false ends the export.
  bool QueryContinue();
  void DoGetCellParams(Integer RecNo, Integer ColNo, const String& Value, TQExportColAlign& Align, TFont* AFont,
                       TColor& Background);
  // The options file: an ini file of the format's options (see TQIniFile). A separator that names
  // no one character keeps what it was; once the rest is loaded, Exception names each one.
  void SavePropertiesToFile(const String& FileName);
  void LoadPropertiesFromFile(const String& FileName);
  // The writer of the running export; nullptr between exports.
  TQExportWriter* GetWriter() const { return FWriter.get(); }

  // ---- Source
  TQExportSource ExportSource() const { return FExportSource; }
  void SetExportSource(TQExportSource Value) { FExportSource = Value; }
  TDataSet* DataSet() const { return FDataSet; }
  void SetDataSet(TDataSet* Value) { SetReference(FDataSet, Value); }
  TqeCustomSource4* CustomSource() const { return FCustomSource; }
  void SetCustomSource(TqeCustomSource4* Value) { SetReference(FCustomSource, Value); }
  TListView* ListView() const { return FListView; }
  void SetListView(TListView* Value) { SetReference(FListView, Value); }
  TDBGrid* DBGrid() const { return FDBGrid; }
  void SetDBGrid(TDBGrid* Value) { SetReference(FDBGrid, Value); }
  TStringGrid* StringGrid() const { return FStringGrid; }
  void SetStringGrid(TStringGrid* Value) { SetReference(FStringGrid, Value); }
  TQExportSourceRefs SourceRefs() const;

  // ---- What is exported (the list setters copy the given list)
  TStrings* ExportedFields() const { return FExportedFields.get(); }
  void SetExportedFields(TStrings* Value) { FExportedFields->Assign(Value); }
  TQExportColumns* Columns() const { return FColumns.get(); }
  TQExportRow* ExportRow() const { return FExportRow.get(); }
  const String& Title() const { return FTitle; }
  void SetTitle(const String& Value) { FTitle = Value; }
  TStrings* Header() const { return FHeader.get(); }
  void SetHeader(TStrings* Value) { FHeader->SetText(Value->Text()); }
  TStrings* Footer() const { return FFooter.get(); }
  void SetFooter(TStrings* Value) { FFooter->SetText(Value->Text()); }
  TStrings* Captions() const { return FCaptions.get(); }
  void SetCaptions(TStrings* Value) { FCaptions->Assign(Value); }
  bool AllowCaptions() const { return FAllowCaptions; }
  void SetAllowCaptions(bool Value) { FAllowCaptions = Value; }
  TQExportFormats* Formats() const { return FFormats.get(); }
  void SetFormats(TQExportFormats* Value) { FFormats->Assign(Value); }
  TStrings* UserFormats() const { return FUserFormats.get(); }
  void SetUserFormats(TStrings* Value) { FUserFormats->Assign(Value); }
  TStrings* ColumnsWidth() const { return FColumnsWidth.get(); }
  void SetColumnsWidth(TStrings* Value) { FColumnsWidth->Assign(Value); }
  TStrings* ColumnsAlign() const { return FColumnsAlign.get(); }
  void SetColumnsAlign(TStrings* Value) { FColumnsAlign->Assign(Value); }
  TStrings* ColumnsLength() const { return FColumnsLength.get(); }
  void SetColumnsLength(TStrings* Value) { FColumnsLength->Assign(Value); }

  // ---- Which rows
  bool CurrentRecordOnly() const { return FCurrentRecordOnly; }
  void SetCurrentRecordOnly(bool Value) { FCurrentRecordOnly = Value; }
  bool GoToFirstRecord() const { return FGoToFirstRecord; }
  void SetGoToFirstRecord(bool Value) { FGoToFirstRecord = Value; }
  // 0: all rows.
  Integer ExportRecCount() const { return FExportRecCount; }
  void SetExportRecCount(Integer Value) { FExportRecCount = Value; }
  Integer SkipRecCount() const { return FSkipRecCount; }
  void SetSkipRecCount(Integer Value) { FSkipRecCount = Value; }
  bool OnlyVisibleFields() const { return FOnlyVisibleFields; }
  void SetOnlyVisibleFields(bool Value) { FOnlyVisibleFields = Value; }
  bool AutoCalcStrType() const { return FAutoCalcStrType; }
  void SetAutoCalcStrType(bool Value) { FAutoCalcStrType = Value; }
  bool AutoCalcColWidth() const { return FAutoCalcColWidth; }
  void SetAutoCalcColWidth(bool Value) { FAutoCalcColWidth = Value; }
  // String-grid source: the row holding the captions; -1 for none.
  Integer CaptionRow() const { return FCaptionRow; }
  void SetCaptionRow(Integer Value) { FCaptionRow = Value; }
  bool ExportEmpty() const { return FExportEmpty; }
  void SetExportEmpty(bool Value) { FExportEmpty = Value; }

  // ---- State and output
  bool Aborted() const { return FAborted; }
  // While EndExport runs: an error cut the rows short, so what was written is not the data.
  bool RowsFailed() const { return FRowsFailed; }
  Integer RecordCounter() const { return FRecordCounter; }
  TQExportCharsetType CharsetType() const { return FCharsetType; }
  virtual void SetCharsetType(TQExportCharsetType Value) { FCharsetType = Value; }

  // ---- Events
  TNotifyEvent OnBeginExport;
  TExportedRecordEvent OnFetchedRecord;
  TExportedRecordEvent OnSkippedRecord;
  TExportedRecordEvent OnExportedRecord;
  TQExportStopEvent OnStopExport;
  TGetExportTextEvent OnGetExportText;
  TGetCellParamsEvent OnGetCellParams;
  TNotifyEvent OnEndExport;
  TBeforeExportRowEvent OnBeforeExportRow;
  TOnCustomFormat OnCustomFormat;

  // ---- The steps a format overrides
  virtual TQExportWriterClass GetWriterClass();
  // Rebuilds columns and row, clears Aborted, fires OnBeginExport; overrides call it first.
  virtual void BeginExport();
  // After the caption row and positioning, before skipping.
  virtual void BeforeExport() {}
  // After the last row: the formats' separators go back.
  virtual void AfterExport();
  // At the end of every export that got past the width pass, also on an error; overrides call it last.
  virtual void EndExport();
  virtual bool EndOfSource();
  virtual String GetCaptionRow();
  virtual void WriteCaptionRow() {}
  virtual void FillExportRow();
  virtual String GetDataRow();
  virtual void WriteDataRow() {}
  virtual String GetColCaption(Integer Index);
  // The format's last change to a normalised cell text.
  virtual String GetColData(const String& Value, TQExportColumn* Column);
  virtual TQExportCharSet GetSpecialCharacters() { return TQExportCharSet(); }
  virtual void SavePropertiesToIni(TQIniFile* IniFile);
  virtual void LoadPropertiesFromIni(TQIniFile* IniFile);
  // Reads one cell of the current source row into the export row.
  virtual void FillColumn(Integer Index);
  // Escapes a text for the format; the base leaves it as it is.
  virtual String NormalString(const String& S) { return S; }
  virtual String GetExportedValue(TQExportCol* Col);

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

  // The source walk, for the steps of descendants.
  void GoToFirst();
  void GoToNext();
  void SkipRecords();
  TBookmark GetBookmark();
  void GotoBookmark(const TBookmark& Bookmark);
  void FreeBookmark(TBookmark& Bookmark);
  void SetRecordCounter(Integer Value) { FRecordCounter = Value; }
  // For formats that run their own loop over several sources.
  void ClearAborted() { FAborted = false; }

private:
  template <class T>
  void SetReference(T*& field, T* value) {
    if (field == value) return;
    if (field) field->RemoveFreeNotification(this);
    field = value;
    if (value) value->FreeNotification(this);
  }
  // The steps from the caption row to AfterExport; an abort request may cut them short.
  void ExportRows();

  Integer FRecordCounter = 0;
  std::unique_ptr<TQExportColumns> FColumns;
  std::unique_ptr<TQExportRow> FExportRow;
  TQExportSource FExportSource = esDataSet;
  TDataSet* FDataSet = nullptr;
  TqeCustomSource4* FCustomSource = nullptr;
  TDBGrid* FDBGrid = nullptr;
  TListView* FListView = nullptr;
  TStringGrid* FStringGrid = nullptr;
  std::unique_ptr<TStringList> FExportedFields;
  String FTitle;
  std::unique_ptr<TStringList> FHeader;
  std::unique_ptr<TStringList> FCaptions;
  bool FAllowCaptions = true;
  std::unique_ptr<TStringList> FFooter;
  std::unique_ptr<TQExportFormats> FFormats;
  std::unique_ptr<TStringList> FUserFormats;
  std::unique_ptr<TStringList> FColumnsWidth;
  std::unique_ptr<TStringList> FColumnsAlign;
  std::unique_ptr<TStringList> FColumnsLength;
  bool FCurrentRecordOnly = false;
  bool FGoToFirstRecord = true;
  Integer FExportRecCount = 0;
  Integer FSkipRecCount = 0;
  bool FOnlyVisibleFields = false;
  bool FAutoCalcStrType = false;
  bool FAutoCalcColWidth = false;
  Integer FCaptionRow = -1;
  bool FExportEmpty = true;
  bool FAborted = false;
  bool FRowsFailed = false;
  std::unique_ptr<TQExportWriter> FWriter;
  TQExportCharsetType FCharsetType = ectUTF8;
};

}  // namespace QExport4
