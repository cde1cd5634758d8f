#pragma once
// What the export dialog's tests share: a sample table, a dialog component over it, and steps
// run inside the export form's modal loop, where a test drives the form as a user would.

#include <gtest/gtest.h>

#include <functional>

#include "export/dialog/QExport4Dialog.h"
#include "export/dialog/QExport4DialogForm.h"
#include "platform/classes/Messages.h"
#include "platform/controls/Forms.h"
#include "platform/classes/MessageLoop.h"
#include "platform/data/MemoryDataSet.h"

namespace QExport4Test {

using namespace QExport4;

// Runs one step on the export form once its modal loop runs (a posted message to a window of its
// own), then closes the form unless the step did.
class TExportFormStepper {
public:
  TExportFormStepper() : FWindow(AllocateHWnd([this](TMessage& m) { Run(m); })) {}
  ~TExportFormStepper() { DeallocateHWnd(FWindow); }
  void Queue(std::function<void(TQExport4DialogF*)> step) {
    FStep = std::move(step);
    PostMessage(FWindow, WM_USER, 0, 0);
  }

private:
  void Run(TMessage& m) {
    if (m.Msg != WM_USER) return;
    auto* form = dynamic_cast<TQExport4DialogF*>(Screen->ActiveForm());
    if (!form) {
      ADD_FAILURE() << "the export form is not showing";
      return;
    }
    try {
      FStep(form);
    } catch (...) {
      form->SetModalResult(mrCancel);
      throw;
    }
    if (form->ModalResult() == mrNone) form->SetModalResult(mrCancel);
  }
  HWND FWindow;
  std::function<void(TQExport4DialogF*)> FStep;
};

// A table of the program's shape: ID, Name, Amount, and a memo.
inline void FillTable(TMemoryDataSet& table, Integer rows) {
  table.AddFieldDef(u"ID", ftInteger);
  table.AddFieldDef(u"Name", ftWideString, 20);
  table.AddFieldDef(u"Amount", ftFloat);
  table.AddFieldDef(u"Remark", ftWideMemo);
  for (Integer i = 1; i <= rows; ++i)
    table.AddRow({Variant(i), Variant(String(u"item ") + String(1, u'0' + i % 10)), Variant(i * 1.5),
                  Variant(u"memo")});
  table.Open();
}

class DialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    table = new TMemoryDataSet(&owner);
    FillTable(*table, rows);
    dialog = new TQExport4Dialog(&owner);
    dialog->SetDataSet(table);
  }
  // Shows the export form over the dialog and runs Step on it.
  void WithForm(std::function<void(TQExport4DialogF*)> step) {
    stepper.Queue(std::move(step));
    dialog->Execute();
  }

  Integer rows = 5;
  TComponent owner{nullptr};
  TMemoryDataSet* table = nullptr;
  TQExport4Dialog* dialog = nullptr;
  TExportFormStepper stepper;
};

}  // namespace QExport4Test
