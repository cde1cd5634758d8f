/*
 * Tests place their controls on a fresh form that is created, shown and destroyed around each
 * test. Place makes the form both owner and parent of a control, so deleting the form in TearDown
 * takes the controls with it. The dialog script is cleared before the form appears and again after
 * it is gone, so a step left unanswered by one test cannot answer a dialog of the next.
 */
#pragma once
// What the editor kit tests share: a shown editor form that counts its UserChange calls, with an
// application for the modal dialogs the pickers open.

#include <gtest/gtest.h>

#include <memory>

#include "charting/editor/iCustomEditorForm.h"
#include "platform/classes/Application.h"
#include "platform/controls/DialogScript.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/TestDriver.h"
#include "platform/controls/WindowSystem.h"

class TCountingEditorForm : public TiCustomEditorForm {
public:
  using TiCustomEditorForm::TiCustomEditorForm;
  void UserChange() override { ++UserChanges; }
  Integer UserChanges = 0;
};

class EditorKitTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }
  void SetUp() override {
    // An application that already exists is used as it is; one made here goes with the fixture
    // object, after TearDown has deleted the form.
    if (!Application) ownApplication = std::make_unique<TApplication>(nullptr);
    ResetDialogScript();
    Form = new TCountingEditorForm(nullptr);
    Form->SetBounds(0, 0, 500, 400);
    Form->Show();
    TTestDriver::ProcessMessages();
  }
  void TearDown() override {
    SetKeyboardModifiers(false, false, false);
    delete Form;
    TTestDriver::ProcessMessages();
    ResetDialogScript();
  }
  template <class T>
  T* Place(Integer Left, Integer Top, Integer Width, Integer Height) {
    auto* control = new T(Form);
    control->SetParent(Form);
    control->SetBounds(Left, Top, Width, Height);
    TTestDriver::ProcessMessages();
    return control;
  }

  TCountingEditorForm* Form = nullptr;
  std::unique_ptr<TApplication> ownApplication;
};
