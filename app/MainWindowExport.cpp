// "export data": the selected stored test's samples through the export dialog the form places.

#include "app/MainWindow.h"
#include "app/store/TestTables.h"
#include "export/dialog/QExport4Dialog.h"
#include "platform/data/AdoDataSet.h"

void T主窗::菜单_导出数据Click(TObject*) {
  选择样本();
  TDataSet& tests = *Part<TADOTable>(u"测试表");
  auto* dialog = Part<QExport4::TQExport4Dialog>(u"QExport4Dialog1");
  // One header line even for an empty batch, so every export of a test has the same layout.
  dialog->Header()->Clear();
  dialog->Header()->Add(tests.FieldByName(test_columns::Batch)->AsString());
  // An empty name becomes the sheet title "Sheet1" in the option's setter.
  dialog->XLSOptions()->SetSheetTitle(tests.FieldByName(test_columns::Name)->AsString());
  dialog->Execute();
}
