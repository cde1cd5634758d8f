#pragma once
// TPrintDialog and TPrinterSetupDialog over the application's printer (Printer()). Both pick a
// printer; the print dialog sets the number of copies, the set-up dialog the paper and the
// orientation. Each printer keeps its own device settings: the dialog edits copies of them and
// writes the chosen printer's back, and selects it, on OK only. Cancel changes nothing.

#include "platform/controls/CommonDialog.h"

class TPrintDialog : public TCommonDialog {
  PUBLISHED_CLASS(TPrintDialog)
  explicit TPrintDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

  // The copies to print: shown in the dialog (0 shows the printer's own setting) and, after OK,
  // the number chosen, which the printer's device settings also take.
  Integer Copies() const { return FCopies; }
  void SetCopies(Integer Value) { FCopies = Value; }

  // EPrinter when there is no printer, or while the printer is printing.
  bool Execute() override;

private:
  Integer FCopies = 0;
};

class TPrinterSetupDialog : public TCommonDialog {
  PUBLISHED_CLASS(TPrinterSetupDialog)
  explicit TPrinterSetupDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

  // EPrinter when there is no printer, or while the printer is printing.
  bool Execute() override;
};
