#pragma once
// What the tests of the export form's format pages share: showing one page as a user would
// reach it, typing into and leaving edits, and a Start whose progress window is answered.

#include "export/dialog/QExport4Progress.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Edit.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/TestDriver.h"
#include "tests/export/dialog/DialogFixture.h"

namespace QExport4Test {

template <class T>
T* Find(TComponent* root, const char16_t* name) {
  T* control = TTestDriver::Find<T>(root, name);
  EXPECT_NE(control, nullptr) << "no control named " << UTF8Encode(name);
  return control;
}

// Picks the export type and brings its page (and, when given, a tab of its inner page control)
// to the front, so its controls can take the focus.
inline void ShowPage(TQExport4DialogF* form, TAllowedExport type, const char16_t* page,
                     const char16_t* inner = nullptr, const char16_t* tab = nullptr) {
  form->SetExportType(type);
  Find<TPageControl>(form, u"Pages")->SetActivePage(Find<TTabSheet>(form, page));
  if (inner) Find<TPageControl>(form, inner)->SetActivePage(Find<TTabSheet>(form, tab));
  TTestDriver::ProcessMessages();
}

// Focuses the edit and replaces its text as a paste would (one change).
inline void PasteInto(TEdit* edit, const String& text) {
  edit->SetFocus();
  edit->SelectAll();
  edit->SetText(text);
}

// Leaves the focused edit for the form's file-name edit.
inline void LeaveEdit(TQExport4DialogF* form) { Find<TEdit>(form, u"edFileName")->SetFocus(); }

// The run that Start begins answers its progress window once the file is written, and the file
// is not opened.
inline void AnswerProgressWhenWritten(TQExport4Dialog* dialog, TQExport4DialogF* form) {
  form->SetShowFile(false);
  dialog->OnEndExport = [form](TObject*) {
    TTestDriver::Schedule([form] {
      for (Integer i = 0; i < form->ComponentCount(); ++i)
        if (auto* progress = dynamic_cast<TfmQExport4Progress*>(form->Components(i)))
          TTestDriver::Find<TButton>(progress, u"bButton")->Click();
    });
  };
}

// Presses Start and answers the progress window once the file is written.
inline void StartAndClose(TQExport4Dialog* dialog, TQExport4DialogF* form) {
  AnswerProgressWhenWritten(dialog, form);
  auto* start = Find<TButton>(form, u"bStart");
  ASSERT_TRUE(start->Enabled());
  start->Click();
}

}  // namespace QExport4Test
