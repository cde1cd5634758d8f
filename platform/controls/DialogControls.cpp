// Building blocks of the common dialogs' forms.

#include "platform/controls/DialogControls.h"

#include "platform/controls/Dialogs.h"

void SetUpDialogForm(TForm* Form, const String& Name, const String& Caption, Integer ClientWidth, Integer ClientHeight) {
  Form->SetName(Name);
  Form->SetBorderStyle(bsDialog);
  Form->SetPosition(poScreenCenter);
  Form->SetCaption(Caption);
  Form->SetClientWidth(ClientWidth);
  Form->SetClientHeight(ClientHeight);
}

TLabel* NewLabel(TComponent* Owner, TWinControl* Parent, const String& Name, const String& Caption, Integer X, Integer Y,
                 TWinControl* FocusControl) {
  auto* label = new TLabel(Owner);
  label->SetName(Name);
  label->SetCaption(Caption);
  label->SetLeft(X);
  label->SetTop(Y);
  label->SetParent(Parent);
  label->SetFocusControl(FocusControl);
  return label;
}

TButton* NewButton(TComponent* Owner, TWinControl* Parent, const String& Name, const String& Caption,
                   const TRect& Bounds, TModalResult Result) {
  auto* button = NewControl<TButton>(Owner, Parent, Name, Bounds);
  button->SetCaption(Caption);
  button->SetModalResult(Result);
  return button;
}

void NewOkCancel(TForm* Form, TWinControl* Parent, Integer X, Integer Y, bool Stacked, std::function<bool()> Accept) {
  // Given Accept, the button carries mrNone, so a click alone leaves the form open and the handler
  // below decides. Without it the button's own mrOk closes the form.
  TButton* ok = NewButton(Form, Parent, u"OKButton", u"OK", TRect(X, Y, X + DialogButtonWidth, Y + DialogButtonHeight),
                          Accept ? mrNone : mrOk);
  ok->SetDefault(true);
  // The handler keeps its own copy of Accept, since it runs long after this call has returned.
  if (Accept)
    ok->OnClick = [Form, Accept](TObject*) {
      if (Accept()) Form->SetModalResult(mrOk);
    };
  // Cancel starts 6 pixels past OK. From (10, 10) that is X = 10 + 75 + 6 = 91 side by side, or Y
  // = 10 + 23 + 6 = 39 when stacked.
  if (Stacked)
    Y += DialogButtonHeight + 6;
  else
    X += DialogButtonWidth + 6;
  TButton* cancel = NewButton(Form, Parent, u"CancelButton", u"Cancel", TRect(X, Y, X + DialogButtonWidth, Y + DialogButtonHeight),
                              mrCancel);
  cancel->SetCancel(true);
}

void RefuseInput(TForm* Form, const String& Text, TWinControl* Control) {
  MessageBox(Form->Handle(), Text, Form->Caption(), MB_OK | MB_ICONWARNING);
  // The focus moves after the warning box has closed. A control that can't take the focus just now
  // is passed over, and the warning alone tells the user.
  if (Control->CanFocus()) Form->FocusControl(Control);
}
