#pragma once
// Building blocks of the common dialogs' forms, which are laid out in code. Every control is
// owned by the form and named, so a test finds it by name (TTestDriver::Find).

#include <functional>

#include "platform/controls/Buttons.h"
#include "platform/controls/Edit.h"
#include "platform/controls/StdCtrls.h"

// Makes Form a dialog-bordered form centred on the screen, with the given client size.
void SetUpDialogForm(TForm* Form, const String& Name, const String& Caption, Integer ClientWidth, Integer ClientHeight);

// A control of class T owned by Owner, placed on Parent at Bounds.
template <class T>
T* NewControl(TComponent* Owner, TWinControl* Parent, const String& Name, const TRect& Bounds) {
  auto* control = new T(Owner);
  control->SetName(Name);
  control->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
  control->SetParent(Parent);
  return control;
}

// A label at (X, Y) sized to its caption; its accelerator focuses FocusControl.
TLabel* NewLabel(TComponent* Owner, TWinControl* Parent, const String& Name, const String& Caption, Integer X, Integer Y,
                 TWinControl* FocusControl = nullptr);
// A push button; a modal result other than mrNone closes the form with it.
TButton* NewButton(TComponent* Owner, TWinControl* Parent, const String& Name, const String& Caption,
                   const TRect& Bounds, TModalResult Result = mrNone);
// OK (the default button) and Cancel (the cancel button) from (X, Y), side by side or, Stacked,
// one under the other. With Accept, OK closes the form only when Accept returns true (it tells
// the user what is wrong otherwise).
void NewOkCancel(TForm* Form, TWinControl* Parent, Integer X, Integer Y, bool Stacked = false,
                 std::function<bool()> Accept = nullptr);
// A warning box captioned with the dialog's caption; then the focus goes to Control.
void RefuseInput(TForm* Form, const String& Text, TWinControl* Control);

constexpr Integer DialogButtonWidth = 75;
constexpr Integer DialogButtonHeight = 23;
