// The Start button: the form's values onto the chosen exporter, the relays to the progress window,
// and the run itself.

#include <cstdint>
#include <utility>

#include "export/core/ADO_QExport4Access.h"
#include "export/core/QExport4ASCII.h"
#include "export/core/QExport4HTML.h"
#include "export/core/QExport4Locale.h"
#include "export/core/QExport4PDF.h"
#include "export/core/QExport4RTF.h"
#include "export/core/QExport4SQL.h"
#include "export/core/QExport4XML.h"
#include "export/dialog/QExport4DialogForm.h"
#include "export/dialog/QExport4Progress.h"
#include "export/dialog/QExport4XLSExtensions.h"
#include "export/package/QExport4Docx.h"
#include "export/package/QExport4ODS.h"
#include "export/package/QExport4ODT.h"
#include "export/package/QExport4Xlsx.h"
#include "platform/classes/MessageLoop.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Grids.h"
#include "platform/controls/ListView.h"
#include "platform/controls/Memo.h"
#include "platform/system/Clock.h"
#include "platform/system/FileUtils.h"
#include "platform/system/Format.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

constexpr Integer SQAbortTitle = 34019;
constexpr Integer SQAbortQuestion = 34020;

// "Left" for the first alignment text or one not listed, "Center", "Right".
String AlignTextToName(const String& Text) {
  if (Text == LoadLocaleString(34115)) return u"Center";
  if (Text == LoadLocaleString(34114)) return u"Right";
  return u"Left";
}

// Writing an empty value into a name=value list removes that name.
void SetListValue(TStrings* List, const String& Name, const String& Value) { List->SetValues(Name, Value); }

}  // namespace

void TQExport4DialogF::StartExport() {
  // Start pressed from a separator edit (by its key) takes the edit's text first.
  if (!TakeSettingEdits()) return;
  TQExport4Dialog* dialog = Dialog();
  // Asked before the extension is changed, which would give a name ending in "/" one, and after:
  // the name with its extension may be a folder's.
  if (!TargetNamesAFile()) return;
  if (dialog->AutoChangeFileExt()) ChangeFileExtension();
  if (!TargetNamesAFile()) return;
  const TAllowedExport T = ExportType();
  dialog->SetExportType(T);
  CopyTypeOptions(T);
  CopyCommonSettings();
  AttachRelays();

  // While the export runs the form's controls take no input, so Start cannot be pressed twice.
  FRunning = true;
  SetEnabled(false);
  FProgress = TfmQExport4Progress::CreateProgress(this, FExporter);
  auto finish = [this] {
    delete FProgress;
    FProgress = nullptr;
    FRunning = false;
    SetEnabled(true);
    UpdateStartButton();
  };
  try {
    FProgress->Show();
    FExporter->Execute();
    if (FExporter->Aborted()) {
      // The file keeps the rows written before the stop. The window stays, saying the export was
      // aborted and how many rows were written, until OK; the press that asked for the abort
      // does not count as that OK.
      FProgress->SetModalResult(mrNone);
      WaitForProgressButton();
    } else if (FShowFile) {
      PostProgress(9);
    } else {
      WaitForProgressButton();
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

bool TQExport4DialogF::TargetNamesAFile() {
  if (ExportType() == aeClipboard) return true;
  const String name = ExtractFileName(FFileName);
  if (!name.empty() && name != u"." && name != u".." && !DirectoryExists(FFileName)) return true;
  MessageBox(Handle(),
             Format(u"%s names a folder, not a file. Type the file's name after the folder, then press Start again.",
                    {FFileName}),
             Caption(), MB_OK | MB_ICONWARNING);
  return false;
}

// The run's wait for the OK press sleeps in the message loop until the next message arrives. A
// window the user no longer sees cannot be answered: once it is hidden the wait is over.
void TQExport4DialogF::WaitForProgressButton() {
  while (FProgress->ModalResult() != mrOk && FProgress->Visible()) ::HandleMessage();
}

namespace {

// Dispatches what is queued without painting.
void ProcessMessagesWithoutPaint() {
  MSG msg;
  for (;;) {
    if (!PeekMessage(msg, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE)) {
      if (PeekServedWithoutMessage()) continue;  // the window system's input comes one event a look
      return;
    }
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    DispatchMessage(msg);
  }
}

}  // namespace

// Every code is handled at once, so the counters are exact. A row's code is handed straight to
// the window, past the queue and the message procedure: either, for every row, costs more than
// writing the row. The queue is still looked at every few milliseconds between rows, so the
// abort button answers, and the window is painted when it changed what it shows (at its timer's
// pace). Every other code is posted and the queue handled at once, painting included.
void TQExport4DialogF::PostProgress(Integer Code) {
  constexpr Int64 kQueueIntervalMs = 10;
  if (!FProgress) return;
  const bool rowCount = Code >= 2 && Code <= 4;
  if (rowCount) {
    const Int64 now = CoarseMonotonicMilliseconds();
    FProgress->CountRow(Code, now);
    if (FProgress->TakeRepaintDue()) {
      FQueueSeenMs = now;
      ::ProcessMessages();
    } else if (now - FQueueSeenMs >= kQueueIntervalMs) {
      FQueueSeenMs = now;
      ProcessMessagesWithoutPaint();
    }
    return;
  }
  PostMessage(FProgress->Handle(), WM_QEPROGRESS, static_cast<WPARAM>(Code), 0);
  ::ProcessMessages();
}

void TQExport4DialogF::CopyTypeOptions(TAllowedExport T) {
  TQExport4Dialog* dialog = Dialog();
  switch (T) {
    case aeXLS: CopyXLSOptions(); return;
    case aeWord:
    case aeRTF:
      CopyRTFOptions();
      FExporter = Control<TQExport4RTF>(u"RTFExp");
      return;
    case aeHTML:
      CopyHTMLOptions();
      FExporter = Control<TQExport4HTML>(u"HTMLExp");
      return;
    case aeXML: {
      auto* xml = Control<TQExport4XML>(u"XMLExp");
      xml->Options()->SetStandAlone(FXMLStandalone);
      xml->Options()->SetEncoding(FXMLEncoding);
      xml->Options()->SetDocumentType(FXMLDocumentType);
      xml->Options()->SetExportXSDSchema(FXMLMSAccessUseSchema);
      xml->Options()->SetXMLMSAccessConvertImages(FXMLMSAccessConvertImages);
      FExporter = xml;
      return;
    }
    case aeDBF: FExporter = Control<TQExport4>(u"DBFExp"); return;
    case aePDF:
      CopyPDFOptions();
      FExporter = Control<TQExport4PDF>(u"PDFExp");
      return;
    case aeTXT:
    case aeCSV:
    case aeDIFF:
    case aeSylk: {
      auto* ascii = Control<TQExport4ASCII>(u"ASCIIExp");
      static constexpr TQExportASCIIType kKinds[] = {etTXT, etCSV, etDIF, etSYLK};
      ascii->SetExportType(kKinds[T - aeTXT]);
      if (T == aeTXT) {
        ascii->SetAutoCalcColWidth(FTXTAutoCalcColWidth);
        ascii->SetTXTSpacing(FTXTSpacing);
        ascii->SetCharsetType(FTXTEncoding);
      } else if (T == aeCSV) {
        ascii->SetCSVQuoteStrings(FCSVQuoteStrings);
        ascii->SetCSVComma(FCSVComma);
        ascii->SetCSVQuote(FCSVQuote);
      }
      FExporter = ascii;
      return;
    }
    case aeLaTeX: FExporter = Control<TQExport4>(u"LaTeXExp"); return;
    case aeSQL: {
      auto* sql = Control<TQExport4SQL>(u"SQLExp");
      sql->SetTableName(FSQLTableName.empty() ? UpperCase(ChangeFileExt(ExtractFileName(FFileName), String()))
                                              : FSQLTableName);
      sql->SetCreateTable(FSQLCreateTable);
      sql->SetCommitRecCount(FSQLCommitRecCount);
      sql->SetCommitAfterScript(FSQLCommitAfterScript);
      sql->SetCommitStatement(FSQLCommitStatement);
      if (!FSQLStatementTerm.empty()) sql->SetStatementTerm(FSQLStatementTerm[0]);
      FExporter = sql;
      return;
    }
    case aeClipboard: FExporter = Control<TQExport4>(u"ClipExp"); return;
    case aeODS: {
      auto* ods = Control<TQExport4ODS>(u"ODSExp");
      ods->SetODSOptions(dialog->ODSOptions());
      CopyODSStyles(ods->ODSOptions());
      ods->ODSOptions()->StripStyle =
          static_cast<TODFStripStyleType>(Control<TRadioGroup>(u"rgODSStripType")->ItemIndex());
      ods->SetSheetName(Edit(u"edODSSheetName")->Text());
      FExporter = ods;
      return;
    }
    case aeODT: {
      auto* odt = Control<TQExport4ODT>(u"ODTExp");
      odt->SetODTOptions(dialog->ODTOptions());
      CopyODTStyles(odt->ODTOptions());
      TQExportODTOptions* options = odt->ODTOptions();
      options->StripStyle = static_cast<TODFStripStyleType>(Control<TRadioGroup>(u"rgODTStripType")->ItemIndex());
      options->Border.BorderStyle = FODTUseBorder ? bsODFSolid : bsODFNone;
      options->Border.SetBorderWidth(FODTBorderWidth);
      options->Border.BorderColor = FODTBorderColor;
      odt->SetTableName(Edit(u"edODTTableName")->Text());
      FExporter = odt;
      return;
    }
    case aeXlsx: {
      auto* xlsx = Control<TQExport4Xlsx>(u"XlsxExp");
      xlsx->SetXlsxOptions(dialog->XlsxOptions());
      CopyXlsxStyles(xlsx->XlsxOptions());
      // The radio group's selection is the strip type that counts; it writes no property back.
      xlsx->XlsxOptions()->StripStyleType =
          static_cast<TMSStripStyleType>(Control<TRadioGroup>(u"rgXlsxStripType")->ItemIndex());
      xlsx->SetAutoCalcColWidth(FXlsxAutoCalcColWidth);
      xlsx->SetSheetName(FXlsxSheetName);
      FExporter = xlsx;
      return;
    }
    case aeDocx: {
      auto* docx = Control<TQExport4Docx>(u"DocxExp");
      // The table border is the exporter's own, set on the page: the copied styles keep it.
      const bool useBorder = docx->DocxOptions()->UseBorder;
      const TDocxBorder border = docx->DocxOptions()->Border;
      docx->SetDocxOptions(dialog->DocxOptions());
      CopyDocxStyles(docx->DocxOptions());
      docx->DocxOptions()->StripStyleType =
          static_cast<TMSStripStyleType>(Control<TRadioGroup>(u"rgDocxStripType")->ItemIndex());
      docx->DocxOptions()->UseBorder = useBorder;
      docx->DocxOptions()->Border.Assign(border);
      FExporter = docx;
      return;
    }
    case aeAccess:
    case aeAccess2007:
      FAccessExp->SetPassword(FAccessPassword);
      FAccessExp->SetTableName(FAccessTableName);
      FAccessExp->SetAutoCreateTable(FAccessCreateTable);
      FAccessExp->SetFileVersion(T == aeAccess2007 ? afvAccess2007 : afvAccess2003);
      FExporter = FAccessExp;
      return;
  }
}

void TQExport4DialogF::CopyXLSOptions() {
  auto* xls = Control<TQExport4XLS>(u"XLSExp");
  TXLSOptions* options = xls->Options();
  AttachXLSRelays(xls);
  options->SetPageHeader(FXLSPageHeader);
  options->SetPageFooter(FXLSPageFooter);
  options->SetSheetTitle(FXLSSheetTitle);
  xls->SetStripType(FXLSStripType);
  xls->SetAutoCalcColWidth(FXLSAutoCalcColWidth);
  xls->SetAutoAddSheet(FXLSAutoAddSheet);
  xls->SetAutoTruncateValue(FXLSAutoTruncateValue);
  xls->Background()->SetFileName(FXLSPageBackground);
  xls->SetDefRowHeight(FXLSDefRowHeight);
  // The options list holds the header, caption, aggregate, footer and hyperlink formats.
  TListItems* rows = XLSOptionsList()->Items();
  TxlsFormat* targets[] = {options->HeaderFormat(), options->CaptionsFormat(), options->AggregateFormat(),
                           options->FooterFormat(), options->HyperlinkFormat()};
  for (Integer i = 0; i < 5 && i < rows->Count(); ++i)
    targets[i]->TxlsFormat::Assign(static_cast<TxlsFormat*>(rows->Item(i)->Data()));
  // Field formats of the exported fields (every available one when none is), in list order.
  xls->FieldFormats()->Clear();
  TListItems* fields = ExportedList()->Items()->Count() > 0 ? ExportedList()->Items() : AvailableList()->Items();
  TListItems* formats = XLSFieldsList()->Items();
  for (Integer i = 0; i < fields->Count(); ++i)
    for (Integer j = 0; j < formats->Count(); ++j) {
      TListItem* item = formats->Item(j);
      if (!SameText(item->Caption(), fields->Item(i)->Caption())) continue;
      TxlsFieldFormat* format = xls->FieldFormats()->Add();
      format->Assign(static_cast<TxlsFormat*>(item->Data()));
      format->SetFieldName(item->Caption());
    }
  xls->StripStyles()->Clear();
  TListItems* styles = XLSStylesList()->Items();
  for (Integer i = 0; i < styles->Count(); ++i)
    xls->StripStyles()->Add()->Assign(static_cast<TxlsFormat*>(styles->Item(i)->Data()));
  TXLSExtensionsPage::Of(this)->CopyInto(xls);
  FExporter = xls;
}

void TQExport4DialogF::CopyCommonSettings() {
  TQExport4Dialog* dialog = Dialog();
  TQExport4* exporter = FExporter;
  exporter->SetAutoCalcStrType(dialog->AutoCalcStrType());
  exporter->SetGoToFirstRecord(FGoToFirstRecord);
  exporter->SetCurrentRecordOnly(FCurrentRecordOnly);
  exporter->SetExportEmpty(FExportEmpty);
  exporter->SetExportRecCount(FExportRecCount);
  exporter->SetSkipRecCount(FSkipRecCount);
  exporter->SetHeader(Control<TMemo>(u"memHeader")->Lines());
  exporter->SetFooter(Control<TMemo>(u"memFooter")->Lines());

  TStrings* fields = exporter->ExportedFields();
  fields->Clear();
  TListItems* exported = ExportedList()->Items();
  if (exported->Count() == 0) {
    TListItems* available = AvailableList()->Items();
    for (Integer i = 0; i < available->Count(); ++i) {
      TListItem* item = available->Item(i);
      const auto column = static_cast<Integer>(reinterpret_cast<std::intptr_t>(item->Data()));
      if (!dialog->Columns()->GetColumn(column)->IsBlob()) fields->Add(item->Caption());
    }
  } else {
    for (Integer i = 0; i < exported->Count(); ++i) fields->Add(exported->Item(i)->Caption());
  }

  TQExportFormats* formats = exporter->Formats();
  formats->SetIntegerFormat(FIntegerFmt);
  formats->SetFloatFormat(FFloatFmt);
  formats->SetDateFormat(FDateFmt);
  formats->SetTimeFormat(FTimeFmt);
  formats->SetDateTimeFormat(FDateTimeFmt);
  formats->SetCurrencyFormat(FCurrencyFmt);
  formats->SetBooleanTrue(FBooleanTrue);
  formats->SetBooleanFalse(FBooleanFalse);
  formats->SetNULLString(FNullString);
  formats->SetDecimalSeparator(FDecimalSpt);
  formats->SetThousandSeparator(FThousandSpt);
  formats->SetDateSeparator(FDateSpt);
  formats->SetTimeSeparator(FTimeSpt);

  TStrings* userFormats = exporter->UserFormats();
  userFormats->Clear();
  TListItems* formatItems = Control<TListView>(u"lstUserFormats")->Items();
  for (Integer i = 0; i < formatItems->Count(); ++i)
    SetListValue(userFormats, formatItems->Item(i)->Caption(), formatItems->Item(i)->SubItems()->Strings(1));

  exporter->SetExportSource(dialog->ExportSource());
  exporter->SetDataSet(dialog->DataSet());
  exporter->SetCustomSource(dialog->CustomSource());
  exporter->SetListView(dialog->ListView());
  exporter->SetDBGrid(dialog->DBGrid());
  exporter->SetStringGrid(dialog->StringGrid());

  if (auto* file = dynamic_cast<TQExport4Text*>(exporter)) {
    file->SetFileName(FFileName);
    file->SetShowFile(FShowFile);
    file->SetPrintFile(FPrintFile);
  }
  if (dynamic_cast<TQExport4FormatText*>(exporter)) {
    exporter->SetAllowCaptions(FAllowCaptions);
    exporter->SetCaptionRow(FCaptionRow);
  }
  if (exporter == FAccessExp) {
    FAccessExp->SetDatabaseName(FFileName);
    if (FAccessExp->TableName().empty()) FAccessExp->SetTableName(u"ExportTable");
    FAccessExp->SetPrintFile(FPrintFile);
    FAccessExp->SetShowFile(FShowFile);
  }
  CopyCaptionsGrid();
  if (ExportType() == aeXLS && FXLSAutoCalcColWidth) exporter->ColumnsWidth()->Clear();
}

void TQExport4DialogF::CopyCaptionsGrid() {
  TQExport4* exporter = FExporter;
  TStringGrid* grid = CaptionsGrid();
  grid->UpdateText();
  auto cell = [grid](Integer c, Integer r) { return c < grid->ColCount() ? grid->Cells(c, r) : String(); };
  const bool alignAndWidth = dynamic_cast<TQExport4ASCII*>(exporter) || dynamic_cast<TQExport4RTF*>(exporter) ||
                             dynamic_cast<TQExport4PDF*>(exporter);
  const bool alignOnly = dynamic_cast<TQExport4HTML*>(exporter) != nullptr;
  const bool widthOnly = dynamic_cast<TQExport4XLS*>(exporter) != nullptr;
  exporter->Captions()->Clear();
  for (Integer r = 1; r < grid->RowCount(); ++r) {
    const String name = cell(0, r);
    if (cell(1, r) != name) SetListValue(exporter->Captions(), name, cell(1, r));
    if (alignAndWidth || alignOnly) SetListValue(exporter->ColumnsAlign(), name, AlignTextToName(cell(2, r)));
    if (alignAndWidth) SetListValue(exporter->ColumnsWidth(), name, cell(3, r));
    if (widthOnly) SetListValue(exporter->ColumnsWidth(), name, cell(2, r));
  }
}

void TQExport4DialogF::AttachRelays() {
  TQExport4* exporter = FExporter;
  TQExport4Dialog* dialog = Dialog();
  exporter->OnBeginExport = [this, dialog](TObject* Sender) {
    PostProgress(1);
    if (dialog->OnBeginExport) dialog->OnBeginExport(Sender);
  };
  exporter->OnSkippedRecord = [this, dialog](TObject* Sender, Integer RecNo) {
    PostProgress(3);
    if (dialog->OnSkippedRecord) dialog->OnSkippedRecord(Sender, RecNo);
  };
  exporter->OnExportedRecord = [this, dialog](TObject* Sender, Integer RecNo) {
    if (dialog->OnExportedRecord) dialog->OnExportedRecord(Sender, RecNo);
    PostProgress(4);
  };
  // Called for every row and every cell, and with nothing of the run's own to add: the dialog's
  // handlers themselves, or none, so that a run without them pays nothing per cell.
  exporter->OnBeforeExportRow = dialog->OnBeforeExportRow;
  exporter->OnGetExportText = dialog->OnGetExportText;
  exporter->OnStopExport = [this, dialog](TObject*, bool& CanContinue) {
    PostProgress(5);
    CanContinue = MessageBox(Handle(), LoadLocaleString(SQAbortQuestion), LoadLocaleString(SQAbortTitle),
                             MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDNO;
    if (dialog->OnStopExport) dialog->OnStopExport(dialog, CanContinue);
    // The press that asked whether to stop is not the OK the end of a going-on run waits for.
    if (CanContinue) FProgress->SetModalResult(mrNone);
    PostProgress(CanContinue ? 6 : 7);
  };
  exporter->OnEndExport = [this, dialog, exporter](TObject* Sender) {
    if (!exporter->Aborted())
      PostProgress(8);
    else
      ::ProcessMessages();
    if (dialog->OnEndExport) dialog->OnEndExport(Sender);
  };
}

}  // namespace QExport4
