// Small utilities the shell controls share: owner form, window style bits, error exceptions, an
// hourglass pause and wheel scrolling.

#include "platform/controls/Controls.h"
#include "platform/controls/Forms.h"
#include "platform/system/Clock.h"
#include "platform/system/Exceptions.h"
#include "platform/system/OsError.h"
#include "shell/RzShellCtrls.h"

HWND GetOwnerFormHandle(TControl* Control) {
  if (Control == nullptr) return nullptr;
  TControl* top = Control;
  while (top->Parent() != nullptr) top = top->Parent();
  auto* form = dynamic_cast<TCustomForm*>(top);
  return form != nullptr ? form->Handle() : nullptr;
}

void SetWindowStyleBits(TWinControl* Control, DWORD Bits, bool On) {
  if (Control == nullptr) return;
  auto style = static_cast<DWORD>(GetWindowLong(Control->Handle(), GWL_STYLE));
  DWORD wanted = On ? style | Bits : style & ~Bits;
  if (wanted != style) SetWindowLong(Control->Handle(), GWL_STYLE, static_cast<NativeInt>(wanted));
}

void RaiseSysError(DWORD ErrorCode) { throw Exception(SysErrorMessage(ErrorCode)); }

void SleepWithHourglass(Cardinal Milliseconds) {
  TCursor saved = Screen->Cursor();
  Screen->SetCursor(crHourGlass);
  Sleep(Milliseconds);
  Screen->SetCursor(saved);
}

namespace {

// One scroll command, sent only when the bar has somewhere to go.
void ScrollStep(TWinControl* Control, Integer Bar, WPARAM Command) {
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  if (!GetScrollInfo(Control->Handle(), Bar, &info)) return;
  if (info.nMax - info.nMin - static_cast<Integer>(info.nPage) > 0)
    SendMessage(Control->Handle(), Bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL, Command, 0);
}

}  // namespace

bool ScrollControl(TWinControl* Control, Integer Bar, WPARAM LineCommand, WPARAM PageCommand) {
  UINT lines = 3;
  SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  // -1 is the setting's "a page at a time".
  if (lines == static_cast<UINT>(-1)) {
    ScrollStep(Control, Bar, PageCommand);
    return true;
  }
  UINT steps = Bar == SB_HORZ ? 1 : lines;
  for (UINT i = 0; i < steps; ++i) ScrollStep(Control, Bar, LineCommand);
  return true;
}
