/*
 * Publishes the dialog component's settings to the streaming system, builds the objects that hold
 * them, and turns a call to Execute into one modal session. StaticClassInfo ties each published
 * name to the accessors or event fields of the header, so form files and code reach the same
 * state. Execute runs in a fixed order: check the source and the allowed types, refill the column
 * list, then create and show the form. The source components belong to others, so Notification and
 * the destructor keep those pointers and their free notifications in step with the components'
 * lifetimes.
 */
#include "export/dialog/QExport4Dialog.h"

#include "export/core/QExport4Locale.h"
#include "export/dialog/QExport4DialogForm.h"
#include "platform/classes/Properties.h"

namespace QExport4 {

namespace {
// Identifier of the message CheckSource loads when the set of allowed export types is empty; it
// has to match an entry known to LoadLocaleString.
constexpr Integer SQPropertyAllowedEmpty = 34018;
}  // namespace

// Describes the published properties by name, accessor pair and default. The names are what a form
// file refers to, so renaming one cuts off settings stored under the old name. Each Default
// repeats the value a new component starts with, for example -1 for CaptionRow and true for
// ShowFile. In Delphi-style streaming a value equal to its default is left out of the file, so a
// default that differs from the starting value would bring back the wrong setting on load. Change
// both places together.
const TClassInfo& TQExport4Dialog::StaticClassInfo() {
  using C = TQExport4Dialog;
  // A function-local static is built on the first call and shared by later ones, so the returned
  // reference stays valid and the table doesn't depend on the start-up order of other files.
  static const TClassInfo info = TClassBuilder<C, TComponent>(u"TQExport4Dialog")
      .Property(u"ExportSource", &C::ExportSource, &C::SetExportSource).Default(esDataSet)
      .Property(u"DataSet", &C::DataSet, &C::SetDataSet)
      .Property(u"CustomSource", &C::CustomSource, &C::SetCustomSource)
      .Property(u"ListView", &C::ListView, &C::SetListView)
      .Property(u"DBGrid", &C::DBGrid, &C::SetDBGrid)
      .Property(u"StringGrid", &C::StringGrid, &C::SetStringGrid)
      .Property(u"AllowedExports", &C::AllowedExports, &C::SetAllowedExports).Default(AllExportTypes())
      .Property(u"CommonOptions", &C::CommonOptions, &C::SetCommonOptions)
      .Default(TCommonOptions{coFields, coFormats, coColons, coCaptions, coOptions})
      .Property(u"AutoChangeFileExt", &C::AutoChangeFileExt, &C::SetAutoChangeFileExt).Default(true)
      .Property(u"OnlyVisibleFields", &C::OnlyVisibleFields, &C::SetOnlyVisibleFields).Default(false)
      .Property(u"AutoCalcStrType", &C::AutoCalcStrType, &C::SetAutoCalcStrType).Default(false)
      .Property(u"OptionsFileName", &C::OptionsFileName, &C::SetOptionsFileName)
      .Property(u"AutoSaveOptions", &C::AutoSaveOptions, &C::SetAutoSaveOptions).Default(false)
      .Property(u"AutoLoadOptions", &C::AutoLoadOptions, &C::SetAutoLoadOptions).Default(false)
      .Property(u"SaveLoadButtons", &C::SaveLoadButtons, &C::SetSaveLoadButtons).Default(true)
      .Property(u"FileName", &C::FileName, &C::SetFileName)
      .Property(u"ShowFile", &C::ShowFile, &C::SetShowFile).Default(true)
      .Property(u"PrintFile", &C::PrintFile, &C::SetPrintFile).Default(false)
      .Property(u"ShowDisplayLabel", &C::ShowDisplayLabel, &C::SetShowDisplayLabel).Default(false)
      .Property(u"ExportedFields", &C::ExportedFields, &C::SetExportedFields)
      .Property(u"Header", &C::Header, &C::SetHeader)
      .Property(u"AllowCaptions", &C::AllowCaptions, &C::SetAllowCaptions).Default(true)
      .Property(u"CaptionRow", &C::CaptionRow, &C::SetCaptionRow).Default(-1)
      .Property(u"Captions", &C::Captions, &C::SetCaptions)
      .Property(u"Footer", &C::Footer, &C::SetFooter)
      .Property(u"Formats", &C::Formats, &C::SetFormats)
      .Property(u"UserFormats", &C::UserFormats, &C::SetUserFormats)
      .Property(u"ColumnsWidth", &C::ColumnsWidth, &C::SetColumnsWidth)
      .Property(u"ColumnsAlign", &C::ColumnsAlign, &C::SetColumnsAlign)
      .Property(u"CurrentRecordOnly", &C::CurrentRecordOnly, &C::SetCurrentRecordOnly).Default(false)
      .Property(u"ExportEmpty", &C::ExportEmpty, &C::SetExportEmpty).Default(true)
      .Property(u"GoToFirstRecord", &C::GoToFirstRecord, &C::SetGoToFirstRecord).Default(true)
      .Property(u"ExportRecCount", &C::ExportRecCount, &C::SetExportRecCount).Default(0)
      .Property(u"SkipRecCount", &C::SkipRecCount, &C::SetSkipRecCount).Default(0)
      .Property(u"RTFOptions", &C::RTFOptions, &C::SetRTFOptions)
      .Property(u"XMLOptions", &C::XMLOptions, &C::SetXMLOptions)
      .Property(u"SQLOptions", &C::SQLOptions, &C::SetSQLOptions)
      .Property(u"HTMLPageOptions", &C::HTMLPageOptions, &C::SetHTMLPageOptions)
      .Property(u"HTMLTableOptions", &C::HTMLTableOptions, &C::SetHTMLTableOptions)
      .Property(u"HTMLMultiFileOptions", &C::HTMLMultiFileOptions, &C::SetHTMLMultiFileOptions)
      .Property(u"TXTOptions", &C::TXTOptions, &C::SetTXTOptions)
      .Property(u"CSVOptions", &C::CSVOptions, &C::SetCSVOptions)
      .Property(u"PDFOptions", &C::PDFOptions, &C::SetPDFOptions)
      .Property(u"XLSOptions", &C::XLSOptions, &C::SetXLSOptions)
      .Property(u"ODSOptions", &C::ODSOptions, &C::SetODSOptions)
      .Property(u"ODTOptions", &C::ODTOptions, &C::SetODTOptions)
      .Property(u"XlsxOptions", &C::XlsxOptions, &C::SetXlsxOptions)
      .Property(u"DocxOptions", &C::DocxOptions, &C::SetDocxOptions)
      .Property(u"AccessOptions", &C::AccessOptions, &C::SetAccessOptions)
      .Property(u"OnGetHeader", &C::OnGetHeader)
      .Property(u"OnGetFooter", &C::OnGetFooter)
      .Property(u"OnBeginExport", &C::OnBeginExport)
      .Property(u"OnEndExport", &C::OnEndExport)
      .Property(u"OnFetchedRecord", &C::OnFetchedRecord)
      .Property(u"OnSkippedRecord", &C::OnSkippedRecord)
      .Property(u"OnBeforeExportRow", &C::OnBeforeExportRow)
      .Property(u"OnBeforeExportXLSRow", &C::OnBeforeExportXLSRow)
      .Property(u"OnExportedRecord", &C::OnExportedRecord)
      .Property(u"OnExportedRecordXLS", &C::OnExportedRecordXLS)
      .Property(u"OnStopExport", &C::OnStopExport)
      .Property(u"OnGetExportText", &C::OnGetExportText)
      .Property(u"OnGetExportXLSText", &C::OnGetExportXLSText)
      .Build();
  return info;
}

// Creates the owned objects up front, so the getters have an object to return from the start. The
// list follows the declaration order in the header, which is the order C++ uses whatever is
// written here. Several objects receive this while the component is still under construction, and
// FColumns is the first of them, so their constructors must not read settings through that pointer
// yet. FAllowedExports is set here because its declaration has no initializer; the other plain
// settings get their starting values in the header.
TQExport4Dialog::TQExport4Dialog(TComponent* AOwner)
    : TComponent(AOwner),
      FColumns(std::make_unique<TQExportColumns>(this, nullptr)),
      FExportedFields(std::make_unique<TStringList>()),
      FHeader(std::make_unique<TStringList>()),
      FCaptions(std::make_unique<TStringList>()),
      FFooter(std::make_unique<TStringList>()),
      FFormats(std::make_unique<TQExportFormats>()),
      FUserFormats(std::make_unique<TStringList>()),
      FColumnsWidth(std::make_unique<TStringList>()),
      FColumnsAlign(std::make_unique<TStringList>()),
      FRTFOptions(std::make_unique<TQExportRTFOptions>(this)),
      FXMLOptions(std::make_unique<TQExportXMLOptions>()),
      FSQLOptions(std::make_unique<TQExportSQLOptions>(this)),
      FHTMLPageOptions(std::make_unique<TQExportHTMLPageOptions>(this)),
      FHTMLTableOptions(std::make_unique<TQExportHTMLTableOptions>(this)),
      FHTMLMultiFileOptions(std::make_unique<TQExportHTMLMultiFileOptions>(this)),
      FTXTOptions(std::make_unique<TQExportTXTOptions>(this)),
      FCSVOptions(std::make_unique<TQExportCSVOptions>(this)),
      FPDFOptions(std::make_unique<TQExportPDFOptions>(this)),
      FXLSOptions(std::make_unique<TQExportXLSOptions>(this)),
      FODSOptions(std::make_unique<TQExportODSOptions>(this)),
      FODTOptions(std::make_unique<TQExportODTOptions>(this)),
      FXlsxOptions(std::make_unique<TQExport4XlsxOptions>(this)),
      FDocxOptions(std::make_unique<TQExport4DocxOptions>()),
      FAccessOptions(std::make_unique<TQExportAccessOptions>(this)),
      FAllowedExports(AllExportTypes()) {}

// The body runs before the members and the TComponent base are torn down, so this can still be
// handed to RemoveFreeNotification. The setters skip a reference that is already null, and they
// don't delete the components they let go.
TQExport4Dialog::~TQExport4Dialog() {
  // Whatever it references must stop telling it about their removal.
  SetDataSet(nullptr);
  SetCustomSource(nullptr);
  SetListView(nullptr);
  SetDBGrid(nullptr);
  SetStringGrid(nullptr);
}

// Called when a component is inserted or removed. On removal it clears the matching pointer
// directly instead of going through SetReference, because the component is on its way out and
// needs no unregistering. Suppose the data set is freed while FExportSource is esDataSet: FDataSet
// becomes null, and the next Execute stops in CheckSource instead of using a dangling pointer.
void TQExport4Dialog::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FDataSet) FDataSet = nullptr;
  if (AComponent == FCustomSource) FCustomSource = nullptr;
  if (AComponent == FListView) FListView = nullptr;
  if (AComponent == FDBGrid) FDBGrid = nullptr;
  if (AComponent == FStringGrid) FStringGrid = nullptr;
}

// Looks only at the reference that FExportSource selects: with esDBGrid chosen, an assigned
// FDataSet doesn't help if FDBGrid is null. The source is tested before the allowed types, so when
// both are wrong the source message is the one raised.
void TQExport4Dialog::CheckSource() const {
  const bool missing = (FExportSource == esDataSet && !FDataSet) || (FExportSource == esDBGrid && !FDBGrid) ||
                       (FExportSource == esListView && !FListView) ||
                       (FExportSource == esStringGrid && !FStringGrid);
  if (missing) throw Exception(LoadLocaleString(SQExportSourceNotAssigned), {ExportSourceName(FExportSource)});
  if (FAllowedExports.Empty()) throw Exception(LoadLocaleString(SQPropertyAllowedEmpty));
}

// CheckSource comes first so that a refused call throws before the columns of the previous call
// are cleared. The columns are filled before the form exists because the form takes its field
// lists from them. ShowModal returns once the form is closed, and its result is not passed on to
// the caller.
void TQExport4Dialog::Execute() {
  CheckSource();
  FColumns->Clear();
  FColumns->Fill(true);
  // The component is passed to the form as its creation argument, while the unique_ptr deletes the
  // form at the end of the call, even when ShowModal throws, so forms don't pile up over repeated
  // calls.
  std::unique_ptr<TQExport4DialogF> form(TCustomForm::Create<TQExport4DialogF>(this));
  form->ShowModal();
}

}  // namespace QExport4
