#pragma once
// The export dialog over a grid, as an application offers it: the demo table in a data grid and an
// "Export" button below it that runs the dialog on the table's data set.

#include "export/dialog/QExport4Dialog.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/DBGrids.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/data/AdoDataSet.h"
#include "platform/data/DataSource.h"

class TExportDemoForm : public TForm {
public:
  explicit TExportDemoForm(TComponent* AOwner);
  // Shows the demo table of the SQLite file DatabaseFile (see DemoTable.h).
  void OpenTable(const String& DatabaseFile);

private:
  void ExportClick(TObject* Sender);

  TADOConnection* FConnection = nullptr;
  TADOTable* FTable = nullptr;
  TDataSource* FSource = nullptr;
  TDBGrid* FGrid = nullptr;
  TPanel* FButtons = nullptr;
  TButton* FExportButton = nullptr;
  QExport4::TQExport4Dialog* FDialog = nullptr;
};
