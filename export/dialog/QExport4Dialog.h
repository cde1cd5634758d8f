/*
 * Holds the export settings in three kinds of state, each with its own rule. Plain values are
 * stored as given by inline setters, sub-objects are owned for the component's whole life and
 * filled by copying, and source components are merely pointed to and watched for their removal.
 * The setters don't check one setting against another, so properties can arrive in whatever order
 * a form file or caller sets them. Consistency is tested when Execute is called.
 */
#pragma once
// TQExport4Dialog: the component an application drops on a form to offer a whole export in one
// call. It keeps every setting the dialog shows (source, allowed types, fields, formats,
// captions, header and footer, record range, one option object per format) as streamed
// properties; Execute checks the source, rebuilds the column list from it and shows the modal
// export form, which runs the exports. The form writes the chosen file name back here.

#include <memory>

#include "export/biff/QExport4XLS.h"
#include "export/core/QExport4.h"
#include "export/dialog/QExport4DialogOptions.h"
#include "export/dialog/QExport4DialogTypes.h"
#include "export/dialog/QExport4DialogXLSOptions.h"
#include "export/package/QExport4DocxStyles.h"
#include "export/package/QExport4ODFStyles.h"
#include "export/package/QExport4XlsxStyles.h"

namespace QExport4 {

// (the form, the header or footer lines, which the handler may change).
using TQExportGetColonEvent = TMethodEvent<void(TObject* Sender, TStrings* Colon)>;

// A published property needs its accessors here, its starting value in the private part or the
// constructor, and its entry in StaticClassInfo; adding or changing one means touching all three.
// The class holds unique_ptr members, so it can't be copied.
class TQExport4Dialog : public TComponent {
  PUBLISHED_CLASS(TQExport4Dialog)
  explicit TQExport4Dialog(TComponent* AOwner);
  // Withdraws the component from the free-notification lists of the sources it still references;
  // the sources themselves live on.
  ~TQExport4Dialog() override;

  // Raises message 34014 for a missing source component (a custom source is checked by the run)
  // and message 34018 for no allowed type; then shows the export form.
  void Execute();

  // ---- Source
  TQExportSource ExportSource() const { return FExportSource; }
  // Selects which source reference counts. It neither requires that reference to be set already
  // nor clears the others, so a caller may switch between a data set and a grid that are both
  // assigned.
  void SetExportSource(TQExportSource Value) { FExportSource = Value; }
  TDataSet* DataSet() const { return FDataSet; }
  // Stores a pointer the component doesn't own; null detaches the data set. The call leaves
  // FExportSource alone, so assigning a list view, for instance, has no effect on CheckSource
  // until ExportSource is set to esListView. The other source setters follow the same rule.
  void SetDataSet(TDataSet* Value) { SetReference(FDataSet, Value); }
  TqeCustomSource4* CustomSource() const { return FCustomSource; }
  void SetCustomSource(TqeCustomSource4* Value) { SetReference(FCustomSource, Value); }
  TListView* ListView() const { return FListView; }
  void SetListView(TListView* Value) { SetReference(FListView, Value); }
  TDBGrid* DBGrid() const { return FDBGrid; }
  void SetDBGrid(TDBGrid* Value) { SetReference(FDBGrid, Value); }
  TStringGrid* StringGrid() const { return FStringGrid; }
  void SetStringGrid(TStringGrid* Value) { SetReference(FStringGrid, Value); }

  // ---- What the form offers
  TAllowedExports AllowedExports() const { return FAllowedExports; }
  // An empty set is accepted here and refused later, when Execute calls CheckSource.
  void SetAllowedExports(TAllowedExports Value) { FAllowedExports = Value; }
  TCommonOptions CommonOptions() const { return FCommonOptions; }
  void SetCommonOptions(TCommonOptions Value) { FCommonOptions = Value; }
  bool AutoChangeFileExt() const { return FAutoChangeFileExt; }
  void SetAutoChangeFileExt(bool Value) { FAutoChangeFileExt = Value; }
  bool OnlyVisibleFields() const { return FOnlyVisibleFields; }
  void SetOnlyVisibleFields(bool Value) { FOnlyVisibleFields = Value; }
  bool AutoCalcStrType() const { return FAutoCalcStrType; }
  void SetAutoCalcStrType(bool Value) { FAutoCalcStrType = Value; }
  const String& OptionsFileName() const { return FOptionsFileName; }
  // Just stores the name; no options are read or written by this call.
  void SetOptionsFileName(const String& Value) { FOptionsFileName = Value; }
  bool AutoSaveOptions() const { return FAutoSaveOptions; }
  void SetAutoSaveOptions(bool Value) { FAutoSaveOptions = Value; }
  bool AutoLoadOptions() const { return FAutoLoadOptions; }
  void SetAutoLoadOptions(bool Value) { FAutoLoadOptions = Value; }
  bool SaveLoadButtons() const { return FSaveLoadButtons; }
  void SetSaveLoadButtons(bool Value) { FSaveLoadButtons = Value; }
  const String& FileName() const { return FFileName; }
  void SetFileName(const String& Value) { FFileName = Value; }
  bool ShowFile() const { return FShowFile; }
  void SetShowFile(bool Value) { FShowFile = Value; }
  bool PrintFile() const { return FPrintFile; }
  void SetPrintFile(bool Value) { FPrintFile = Value; }
  bool ShowDisplayLabel() const { return FShowDisplayLabel; }
  void SetShowDisplayLabel(bool Value) { FShowDisplayLabel = Value; }

  // ---- Fields, texts and formats (the setters copy the given object)
  TStrings* ExportedFields() const { return FExportedFields.get(); }
  // Copies into the existing list, so a pointer obtained earlier from ExportedFields stays valid
  // and sees the new lines. The getter hands out the component's own list, which means a caller
  // can also edit it in place without calling the setter. The same holds for the other lists and
  // for the formats below; none of these pointers may be deleted by the caller.
  void SetExportedFields(TStrings* Value) { FExportedFields->Assign(Value); }
  TStrings* Header() const { return FHeader.get(); }
  void SetHeader(TStrings* Value) { FHeader->Assign(Value); }
  bool AllowCaptions() const { return FAllowCaptions; }
  void SetAllowCaptions(bool Value) { FAllowCaptions = Value; }
  Integer CaptionRow() const { return FCaptionRow; }
  // Takes any number without a range check. The starting value of -1 lies before row 0, the first
  // row of a grid.
  void SetCaptionRow(Integer Value) { FCaptionRow = Value; }
  TStrings* Captions() const { return FCaptions.get(); }
  void SetCaptions(TStrings* Value) { FCaptions->Assign(Value); }
  TStrings* Footer() const { return FFooter.get(); }
  void SetFooter(TStrings* Value) { FFooter->Assign(Value); }
  TQExportFormats* Formats() const { return FFormats.get(); }
  void SetFormats(TQExportFormats* Value) { FFormats->Assign(Value); }
  TStrings* UserFormats() const { return FUserFormats.get(); }
  void SetUserFormats(TStrings* Value) { FUserFormats->Assign(Value); }
  TStrings* ColumnsWidth() const { return FColumnsWidth.get(); }
  void SetColumnsWidth(TStrings* Value) { FColumnsWidth->Assign(Value); }
  TStrings* ColumnsAlign() const { return FColumnsAlign.get(); }
  void SetColumnsAlign(TStrings* Value) { FColumnsAlign->Assign(Value); }

  // ---- Which rows
  bool CurrentRecordOnly() const { return FCurrentRecordOnly; }
  void SetCurrentRecordOnly(bool Value) { FCurrentRecordOnly = Value; }
  bool ExportEmpty() const { return FExportEmpty; }
  void SetExportEmpty(bool Value) { FExportEmpty = Value; }
  bool GoToFirstRecord() const { return FGoToFirstRecord; }
  void SetGoToFirstRecord(bool Value) { FGoToFirstRecord = Value; }
  Integer ExportRecCount() const { return FExportRecCount; }
  // Stored unchecked, negative numbers included, and CheckSource doesn't look at it either; the
  // same goes for SkipRecCount.
  void SetExportRecCount(Integer Value) { FExportRecCount = Value; }
  Integer SkipRecCount() const { return FSkipRecCount; }
  void SetSkipRecCount(Integer Value) { FSkipRecCount = Value; }

  // ---- Options of the formats (the setters copy the given object)
  TQExportRTFOptions* RTFOptions() const { return FRTFOptions.get(); }
  // The option objects are created once in the constructor and never replaced, so their addresses
  // hold until the component is destroyed. The value passed in stays the caller's to free.
  void SetRTFOptions(TQExportRTFOptions* Value) { FRTFOptions->Assign(Value); }
  TQExportXMLOptions* XMLOptions() const { return FXMLOptions.get(); }
  void SetXMLOptions(TQExportXMLOptions* Value) { FXMLOptions->Assign(Value); }
  TQExportSQLOptions* SQLOptions() const { return FSQLOptions.get(); }
  void SetSQLOptions(TQExportSQLOptions* Value) { FSQLOptions->Assign(Value); }
  TQExportHTMLPageOptions* HTMLPageOptions() const { return FHTMLPageOptions.get(); }
  void SetHTMLPageOptions(TQExportHTMLPageOptions* Value) { FHTMLPageOptions->Assign(Value); }
  TQExportHTMLTableOptions* HTMLTableOptions() const { return FHTMLTableOptions.get(); }
  void SetHTMLTableOptions(TQExportHTMLTableOptions* Value) { FHTMLTableOptions->Assign(Value); }
  TQExportHTMLMultiFileOptions* HTMLMultiFileOptions() const { return FHTMLMultiFileOptions.get(); }
  void SetHTMLMultiFileOptions(TQExportHTMLMultiFileOptions* Value) { FHTMLMultiFileOptions->Assign(Value); }
  TQExportTXTOptions* TXTOptions() const { return FTXTOptions.get(); }
  void SetTXTOptions(TQExportTXTOptions* Value) { FTXTOptions->Assign(Value); }
  TQExportCSVOptions* CSVOptions() const { return FCSVOptions.get(); }
  void SetCSVOptions(TQExportCSVOptions* Value) { FCSVOptions->Assign(Value); }
  TQExportPDFOptions* PDFOptions() const { return FPDFOptions.get(); }
  void SetPDFOptions(TQExportPDFOptions* Value) { FPDFOptions->Assign(Value); }
  TQExportXLSOptions* XLSOptions() const { return FXLSOptions.get(); }
  void SetXLSOptions(TQExportXLSOptions* Value) { FXLSOptions->Assign(Value); }
  TQExportODSOptions* ODSOptions() const { return FODSOptions.get(); }
  void SetODSOptions(TQExportODSOptions* Value) { FODSOptions->Assign(Value); }
  TQExportODTOptions* ODTOptions() const { return FODTOptions.get(); }
  void SetODTOptions(TQExportODTOptions* Value) { FODTOptions->Assign(Value); }
  TQExport4XlsxOptions* XlsxOptions() const { return FXlsxOptions.get(); }
  void SetXlsxOptions(TQExport4XlsxOptions* Value) { FXlsxOptions->Assign(Value); }
  TQExport4DocxOptions* DocxOptions() const { return FDocxOptions.get(); }
  void SetDocxOptions(TQExport4DocxOptions* Value) { FDocxOptions->Assign(Value); }
  TQExportAccessOptions* AccessOptions() const { return FAccessOptions.get(); }
  void SetAccessOptions(TQExportAccessOptions* Value) { FAccessOptions->Assign(Value); }

  // ---- Not streamed
  // Rebuilt from the source at every Execute; the form's field lists come from it.
  TQExportColumns* Columns() const { return FColumns.get(); }
  // The type of the last export the form ran.
  TAllowedExport ExportType() const { return FExportType; }
  // Plain storage that is not checked against FAllowedExports. It starts as aeXLS, so before a
  // first run the getter returns aeXLS even if the allowed set leaves that type out.
  void SetExportType(TAllowedExport Value) { FExportType = Value; }

  // ---- Events
  TQExportGetColonEvent OnGetHeader;
  // The handlers are public fields without setters, and StaticClassInfo registers them by member
  // pointer. Renaming a field therefore means changing its entry there too.
  TQExportGetColonEvent OnGetFooter;
  TNotifyEvent OnBeginExport;
  TNotifyEvent OnEndExport;
  // Read by the column list only; no run fires it.
  TExportedRecordEvent OnFetchedRecord;
  TExportedRecordEvent OnSkippedRecord;
  TBeforeExportRowEvent OnBeforeExportRow;
  // The XLS handlers have types of their own, so a handler written for the plain event of the same
  // kind can't simply be assigned here.
  TxlsBeforeExportRowEvent OnBeforeExportXLSRow;
  TExportedRecordEvent OnExportedRecord;
  TxlsExportedRecordEvent OnExportedRecordXLS;
  // Sender: this component.
  TQExportStopEvent OnStopExport;
  TGetExportTextEvent OnGetExportText;
  TxlsGetExportTextEvent OnGetExportXLSText;

protected:
  // Keeps the five source pointers from outliving their components; it relies on SetReference
  // having registered for the notification.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // Swaps one of the source pointers and moves the free notification along with it, which keeps
  // the rule that a non-null source field is one this component is registered with. T must be a
  // complete type with the TComponent notification methods, because the inline setters above
  // instantiate the template in this header.
  template <class T>
  void SetReference(T*& field, T* value) {
    // Setting the same component again changes nothing, so its registration is not dropped and
    // remade. It also makes the destructor's null calls harmless for sources that were never set.
    if (field == value) return;
    // The old component has to be released before the field is overwritten, since the field holds
    // the only pointer to it here. Going from grid A to grid B unregisters from A, stores B, then
    // registers with B.
    if (field) field->RemoveFreeNotification(this);
    field = value;
    if (value) value->FreeNotification(this);
  }
  // Throws when the settings can't start an export and returns normally otherwise; it changes
  // nothing.
  void CheckSource() const;

  // Declared first, so it is built before the other members and destroyed after them. Moving it
  // changes both orders, and the constructor's list should then move with it.
  std::unique_ptr<TQExportColumns> FColumns;
  // Concrete string lists, exposed by the getters as TStrings so that callers don't depend on the
  // list class.
  std::unique_ptr<TStringList> FExportedFields, FHeader, FCaptions, FFooter;
  std::unique_ptr<TQExportFormats> FFormats;
  std::unique_ptr<TStringList> FUserFormats, FColumnsWidth, FColumnsAlign;
  // One option object per format follows. They are non-null from construction on, which is why
  // getters and setters use them without a test.
  std::unique_ptr<TQExportRTFOptions> FRTFOptions;
  std::unique_ptr<TQExportXMLOptions> FXMLOptions;
  std::unique_ptr<TQExportSQLOptions> FSQLOptions;
  std::unique_ptr<TQExportHTMLPageOptions> FHTMLPageOptions;
  std::unique_ptr<TQExportHTMLTableOptions> FHTMLTableOptions;
  std::unique_ptr<TQExportHTMLMultiFileOptions> FHTMLMultiFileOptions;
  std::unique_ptr<TQExportTXTOptions> FTXTOptions;
  std::unique_ptr<TQExportCSVOptions> FCSVOptions;
  std::unique_ptr<TQExportPDFOptions> FPDFOptions;
  std::unique_ptr<TQExportXLSOptions> FXLSOptions;
  std::unique_ptr<TQExportODSOptions> FODSOptions;
  std::unique_ptr<TQExportODTOptions> FODTOptions;
  std::unique_ptr<TQExport4XlsxOptions> FXlsxOptions;
  std::unique_ptr<TQExport4DocxOptions> FDocxOptions;
  std::unique_ptr<TQExportAccessOptions> FAccessOptions;

  TQExportSource FExportSource = esDataSet;
  // Not owned, and changed only through SetReference or Notification. Writing to one of these five
  // pointers directly would leave the registration with the old or new component wrong.
  TDataSet* FDataSet = nullptr;
  TqeCustomSource4* FCustomSource = nullptr;
  TListView* FListView = nullptr;
  TDBGrid* FDBGrid = nullptr;
  TStringGrid* FStringGrid = nullptr;
  // Has no initializer here; the constructor fills it with AllExportTypes(), the same value
  // StaticClassInfo gives as the default.
  TAllowedExports FAllowedExports;
  // The initializers from here to FSkipRecCount are the starting values that the Default entries
  // in StaticClassInfo repeat; the two strings have no Default entry and start empty.
  TCommonOptions FCommonOptions{coFields, coFormats, coColons, coCaptions, coOptions};
  bool FAutoChangeFileExt = true;
  bool FOnlyVisibleFields = false;
  bool FAutoCalcStrType = false;
  String FOptionsFileName;
  bool FAutoSaveOptions = false;
  bool FAutoLoadOptions = false;
  bool FSaveLoadButtons = true;
  String FFileName;
  bool FShowFile = true;
  bool FPrintFile = false;
  bool FShowDisplayLabel = false;
  bool FAllowCaptions = true;
  Integer FCaptionRow = -1;
  bool FCurrentRecordOnly = false;
  bool FExportEmpty = true;
  bool FGoToFirstRecord = true;
  Integer FExportRecCount = 0;
  Integer FSkipRecCount = 0;
  // Not a published property, so a form file doesn't carry it and a newly loaded component starts
  // with this value again.
  TAllowedExport FExportType = aeXLS;
};

}  // namespace QExport4
