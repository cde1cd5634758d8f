/*
 * Puts a grid and an export dialog on one shared table, so both work on the same data set. The
 * constructor only wires connection, table, source and controls together; no data is there until
 * OpenTable names the file and opens the table. The button click then runs the dialog.
 */
#include "tools/export-demo/ExportDemoForm.h"

#include "tools/export-demo/DemoTable.h"

TExportDemoForm::TExportDemoForm(TComponent* AOwner) : TForm(AOwner) {
  SetName(u"ExportDemoForm");
  SetCaption(u"Export demo");
  SetBounds(20, 20, 760, 400);

  FConnection = new TADOConnection(this);
  FTable = new TADOTable(this);
  FTable->SetConnection(FConnection);
  FTable->SetTableName(kDemoTableName);
  FSource = new TDataSource(this);
  FSource->SetDataSet(FTable);

  // The panel takes the bottom edge, and the grid, aligned to the client area, fills what is left
  // at any window size.
  FButtons = new TPanel(this);
  FButtons->SetName(u"ButtonPanel");
  FButtons->SetParent(this);
  FButtons->SetHeight(36);
  FButtons->SetAlign(alBottom);
  FButtons->SetCaption(u"");

  FExportButton = new TButton(FButtons);
  FExportButton->SetName(u"ExportButton");
  FExportButton->SetParent(FButtons);
  FExportButton->SetBounds(8, 6, 87, 25);
  FExportButton->SetCaption(u"Export...");
  FExportButton->OnClick = TNotifyEvent(this, &TExportDemoForm::ExportClick);

  FGrid = new TDBGrid(this);
  FGrid->SetName(u"Grid");
  FGrid->SetParent(this);
  FGrid->SetAlign(alClient);
  FGrid->SetDataSource(FSource);

  FDialog = new QExport4::TQExport4Dialog(this);
  FDialog->SetName(u"ExportDialog");
  FDialog->SetDataSet(FTable);
  // The run then waits on its progress window for the user's OK instead of opening the file in
  // the desktop's viewer.
  FDialog->SetShowFile(false);
}

void TExportDemoForm::OpenTable(const String& DatabaseFile) {
  // The connection string has to be in place before Open, which reads through this connection.
  FConnection->SetConnectionString(u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + DatabaseFile + u";");
  FTable->Open();
}

void TExportDemoForm::ExportClick(TObject*) { FDialog->Execute(); }
