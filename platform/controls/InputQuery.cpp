// The input box as a modal form run through the dialog script.

#include "platform/controls/InputQuery.h"

#include <algorithm>
#include <memory>

#include "platform/controls/DialogControls.h"
#include "platform/controls/DialogScript.h"

namespace {

constexpr Integer MinClientWidth = 270;
constexpr Integer Margin = 8;

}  // namespace

bool InputQuery(const String& Caption, const String& Prompt, String& Value) {
  auto form = std::make_unique<TForm>(nullptr);
  SetUpDialogForm(form.get(), u"InputQuery", Caption, MinClientWidth, 97);
  TLabel* prompt = NewLabel(form.get(), form.get(), u"Prompt", Prompt, Margin, Margin);
  // The label is created before this so its width can be measured: a prompt 300 wide gives a form
  // of 316, a short one stays at 270.
  const Integer width = std::max(MinClientWidth, prompt->Width() + 2 * Margin);
  form->SetClientWidth(width);
  auto* edit = NewControl<TEdit>(form.get(), form.get(), u"Value", TRect(Margin, 26, width - Margin, 47));
  edit->SetMaxLength(255);
  edit->SetText(Value);
  edit->SelectAll();
  prompt->SetFocusControl(edit);
  form->SetActiveControl(edit);
  // Centres the two buttons and the gap of 6 between them in the final width.
  NewOkCancel(form.get(), form.get(), (width - 2 * DialogButtonWidth - 6) / 2, 62);
  // Value is written only after OK, so any other result leaves the caller's text untouched.
  if (RunScriptedDialog(form.get(), dkInputQuery) != mrOk) return false;
  Value = edit->Text();
  return true;
}

String InputBox(const String& Caption, const String& Prompt, const String& Default) {
  String value = Default;
  return InputQuery(Caption, Prompt, value) ? value : Default;
}
