#pragma once
// A shown form holding editors (edits, memos): keys and typed text go through the test driver,
// so the whole key pipeline runs, to the focused one; `changes` counts the watched OnChange calls.

#include <gtest/gtest.h>

#include "platform/controls/Edit.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/TestDriver.h"
#include "platform/graphics/Bitmap.h"

class EditorFormTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }
  void TearDown() override { delete form; }

  void MakeForm(Integer Width, Integer Height) {
    form = new TForm(nullptr);
    form->SetBounds(0, 0, Width, Height);
  }
  template <class T>
  T* AddEditor(const TRect& R) {
    auto* editor = new T(form);
    editor->SetParent(form);
    editor->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    return editor;
  }
  // Shows the form with Editor focused; its changes are counted from then on.
  void ShowFocused(TCustomEdit* Editor) {
    form->Show();
    Editor->SetFocus();
    Editor->OnChange = [this](TObject*) { ++changes; };
  }

  // One key pressed and released through the window's input, with the character it types.
  void Key(Word vk, bool shift = false, bool ctrl = false) {
    TShiftState state;
    if (shift) state.Include(ssShift);
    if (ctrl) state.Include(ssCtrl);
    TTestDriver::Key(vk, state);
  }
  void Type(const String& text) { TTestDriver::TypeText(text); }

  // Text typed at each of Places in turn: the caret put there, "mm wide" typed, then Keys.
  void TypeAt(TCustomEdit* Editor, std::initializer_list<Integer> Places, std::initializer_list<Word> Keys) {
    for (Integer at : Places) {
      Editor->SetSelStart(at);
      Type(u"mm wide");
      for (Word key : Keys) Key(key);
    }
  }

  // The pixels where two editors of one size paint differently.
  static int DifferingPixels(TWinControl* a, TWinControl* b) {
    TBitmap first, second;
    first.SetSize(a->Width(), a->Height());
    second.SetSize(b->Width(), b->Height());
    a->PaintTo(first.Canvas(), 0, 0);
    b->PaintTo(second.Canvas(), 0, 0);
    int count = 0;
    for (Integer y = 0; y < a->Height(); ++y)
      for (Integer x = 0; x < a->Width(); ++x)
        if (first.Canvas()->Pixels(x, y) != second.Canvas()->Pixels(x, y)) ++count;
    return count;
  }

  TForm* form = nullptr;
  int changes = 0;
};
