// The visual members of TApplication: form creation, the main form and the message-box error
// report.

#include "platform/classes/Application.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/Forms.h"

namespace {

// Before an error is shown, whoever holds the mouse lets it go (a drag must not continue under
// the box), as the framework's exception box does.
void ReportInMessageBox(const String& Title, const String& Message) {
  if (HWND capture = GetCapture()) SendMessage(capture, WM_CANCELMODE, 0, 0);
  MessageBox(nullptr, Message, Title, MB_OK | MB_ICONERROR);
}

}  // namespace

void TApplication::Initialize() {
  ScreenObject();
  SetExceptionReport(ReportInMessageBox);
}

void TApplication::FormCreated(TComponent* Instance) {
  auto* form = dynamic_cast<TCustomForm*>(Instance);
  if (!form) return;
  if (!FMainForm) SetExceptionReport(ReportInMessageBox);
  form->InitializeForm();
  if (!FMainForm) FMainForm = dynamic_cast<TForm*>(form);
}

Integer TApplication::MessageBox(const String& Text, const String& Caption, UINT Flags) {
  return ::MessageBox(nullptr, Text, Caption, Flags);
}
