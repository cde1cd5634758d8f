// The common dialogs' last error, kept per thread as the caller's thread runs the dialog.

#include "platform/controls/CommDlg.h"

namespace {
thread_local DWORD LastError = 0;
}

DWORD CommDlgExtendedError() { return LastError; }

void SetCommDlgExtendedError(DWORD Error) { LastError = Error; }
