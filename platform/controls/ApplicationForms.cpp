// The visual members of TApplication: form creation, the main form, and the message boxes that
// report errors and printers' notices.

#include "platform/classes/Application.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/PrintDestinations.h"

namespace {

// Before an error is shown, whoever holds the mouse lets it go (a drag must not continue under
// the box), as the framework's exception box does.
void ReportInMessageBox(const String& Title, const String& Message) {
  if (HWND capture = GetCapture()) SendMessage(capture, WM_CANCELMODE, 0, 0);
  MessageBox(nullptr, Message, Title, MB_OK | MB_ICONERROR);
}

// Shown from the message loop once the print call has returned: the job's caller first finishes
// (puts back what it changed for printing, fires its after-print event), then the box runs.
void NoticeInMessageBox(const String& Message) {
  RunOnMainThread(
      [Message] { MessageBox(nullptr, Message, Application ? Application->Title() : String(), MB_OK | MB_ICONINFORMATION); },
      false);
}

void ReportInMessageBoxes() {
  SetExceptionReport(ReportInMessageBox);
  SetPrintNotice(NoticeInMessageBox);
}

}  // namespace

void TApplication::Initialize() {
  ScreenObject();
  ReportInMessageBoxes();
}

void TApplication::FormCreated(TComponent* Instance) {
  auto* form = dynamic_cast<TCustomForm*>(Instance);
  if (!form) return;
  if (!FMainForm) ReportInMessageBoxes();
  form->InitializeForm();
  if (!FMainForm) FMainForm = dynamic_cast<TForm*>(form);
}

Integer TApplication::MessageBox(const String& Text, const String& Caption, UINT Flags) {
  return ::MessageBox(nullptr, Text, Caption, Flags);
}
