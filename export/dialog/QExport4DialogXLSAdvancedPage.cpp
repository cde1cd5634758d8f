// The Excel page's Advanced tab: the row height edit, the background picture button, and the
// relays through which the form's XLS exporter reports to the dialog component's events.

#include "export/biff/QExport4XLS.h"
#include "export/dialog/QExport4DialogForm.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/ExtDlgs.h"
#include "platform/controls/StdCtrls.h"
#include "platform/system/FileUtils.h"
#include "platform/system/FloatText.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

// Text that is no number keeps the held height; leaving the edit shows the held one again.
void TQExport4DialogF::ChangeXLSDefRowHeight(bool Leaving) {
  TEdit* edit = Edit(u"edXLSDefRowHeight");
  double height = FXLSDefRowHeight;
  if (TryStrToFloat(edit->Text(), height)) SetXLSDefRowHeight(height);
  if (Leaving && !SameText(FloatToStr(FXLSDefRowHeight), edit->Text())) edit->SetText(FloatToStr(FXLSDefRowHeight));
}

void TQExport4DialogF::PickXLSPageBackground() {
  auto* open = Control<TOpenDialog>(u"opdHTMLBackground");
  if (!FXLSPageBackground.empty()) open->SetInitialDir(ExtractFilePath(FXLSPageBackground));
  if (open->Execute()) SetXLSPageBackground(open->FileName());
}

void TQExport4DialogF::BindXLSAdvancedPage() {
  Edit(u"edXLSDefRowHeight")->OnChange = [this](TObject*) { ChangeXLSDefRowHeight(false); };
  Edit(u"edXLSDefRowHeight")->OnExit = [this](TObject*) { ChangeXLSDefRowHeight(true); };
  Control<TButton>(u"bXLSPageBackground")->OnClick = [this](TObject*) { PickXLSPageBackground(); };
}

void TQExport4DialogF::AttachXLSRelays(TQExport4XLS* XLS) {
  TQExport4Dialog* dialog = Dialog();
  XLS->OnAdvancedBeforeExportRow = [dialog, XLS](TObject*, TxlsSheet* Sheet, TQExportRow* Row, bool& Accept) {
    if (dialog->OnBeforeExportXLSRow) dialog->OnBeforeExportXLSRow(XLS, Sheet, Row, Accept);
  };
  XLS->OnVovivureVarodiedRecord = [dialog, XLS](TObject*, TxlsSheet* Sheet, Integer RecNo) {
    if (dialog->OnExportedRecordXLS) dialog->OnExportedRecordXLS(XLS, Sheet, RecNo);
  };
  XLS->OnAdvancedGetExportText = [dialog, XLS](TObject*, TxlsSheet* Sheet, Integer ColNo, String& Text) {
    if (dialog->OnGetExportXLSText) dialog->OnGetExportXLSText(XLS, Sheet, ColNo, Text);
  };
}

}  // namespace QExport4
