#pragma once
// Common dialogs driven as a user drives them: the test queues steps (DialogScript.h) that run
// inside the dialog's modal loop and work its controls through TTestDriver.

#include <gtest/gtest.h>

#include <memory>

#include "platform/classes/Application.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/DialogScript.h"
#include "platform/controls/Edit.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/TestDriver.h"

class CommonDialogTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }
  void SetUp() override {
    if (!Application) ownApplication = std::make_unique<TApplication>(nullptr);
    ResetDialogScript();
  }
  void TearDown() override { ResetDialogScript(); }

  // The control called Name on the dialog; fails the test when there is none.
  template <class T>
  static T* Get(TForm* Dialog, const String& Name) {
    T* control = TTestDriver::Find<T>(Dialog, Name);
    if (!control) throw Exception(u"The dialog has no control \"%s\" of the class expected", {Name});
    return control;
  }
  static void ClickCentre(TControl* Control) { TTestDriver::Click(Control, Control->Width() / 2, Control->Height() / 2); }
  static void Press(TForm* Dialog, const String& Button) { ClickCentre(Get<TButton>(Dialog, Button)); }
  // Clicks into the edit (or a combo box's edit part), deletes what it holds and types Text.
  static void TypeInto(TForm* Dialog, const String& Name, const String& Text) {
    if (auto* combo = TTestDriver::Find<TCustomComboBox>(Dialog, Name)) {
      TTestDriver::Click(combo, combo->Width() / 2, 8);
      combo->SelectAll();
    } else {
      auto* edit = Get<TCustomEdit>(Dialog, Name);
      ClickCentre(edit);
      edit->SelectAll();
    }
    TTestDriver::Key(VK_DELETE);
    TTestDriver::TypeText(Text);
  }

  std::unique_ptr<TApplication> ownApplication;
};
