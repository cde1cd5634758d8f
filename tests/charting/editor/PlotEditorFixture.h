#pragma once
// What the plot editor tests share: a TiPlot with its default objects on a headless form, and its
// property editor opened as a stay-on-top window (a modal one would wait for a user).

#include <gtest/gtest.h>

#include <memory>

#include "charting/editor/iPlotEditor.h"
#include "charting/plot/iPlot.h"
#include "charting/plot/iPlotMasterManager.h"
#include "platform/classes/Application.h"
#include "platform/controls/DialogScript.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/TestDriver.h"
#include "platform/controls/WindowSystem.h"

class PlotEditorTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }
  void SetUp() override {
    if (!Application) ownApplication = std::make_unique<TApplication>(nullptr);
    ResetDialogScript();
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 700, 400);
    Plot = new TiPlot(Form);
    Plot->SetParent(Form);
    Plot->SetBounds(10, 10, 500, 300);
    Form->Show();
    Plot->SetEditorFormStyle(ipfsStayOnTop);
    Plot->SetUserCanAddRemoveChannels(true);
  }
  void TearDown() override {
    // Closing releases the stay-on-top editor before its plot's form goes.
    if (TiPlotEditorForm* editor = Plot != nullptr ? Plot->Master()->EditorForm() : nullptr) editor->Close();
    TTestDriver::ProcessMessages();
    delete Form;
    TTestDriver::ProcessMessages();
    ResetDialogScript();
  }
  TiPlotEditorForm* Open() {
    Plot->Master()->EditProperties();
    TTestDriver::ProcessMessages();
    return Plot->Master()->EditorForm();
  }
  template <class T>
  T* C(std::u16string_view Name) {
    T* control = Plot->Master()->EditorForm()->Control<T>(Name);
    EXPECT_NE(control, nullptr) << "no control " << std::string(Name.begin(), Name.end());
    return control;
  }

  // Brings the pages holding the control to the front, as a user would before using it.
  template <class T>
  T* Shown(std::u16string_view Name) {
    T* control = C<T>(Name);
    for (TWinControl* parent = control->Parent(); parent != nullptr; parent = parent->Parent())
      if (auto* sheet = dynamic_cast<TTabSheet*>(parent)) sheet->PageControl()->SetActivePage(sheet);
    TTestDriver::ProcessMessages();
    return control;
  }
  void ClickOn(std::u16string_view Name) { TTestDriver::Click(Shown<TControl>(Name), 5, 5); }

  TForm* Form = nullptr;
  TiPlot* Plot = nullptr;
  std::unique_ptr<TApplication> ownApplication;
};
