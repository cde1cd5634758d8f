#pragma once
// Window handles, the message record and the message identifiers, with their Win32 values so that
// code comparing or offsetting them (WM_USER + 1) keeps working.

#include <cstdint>

#include "platform/system/Types.h"

// A window handle. A distinct pointer type so it cannot be mixed up with other handles; values
// come from AllocateHWnd and are never reused while the process runs.
struct HWND__;
using HWND = HWND__*;

using UINT = unsigned int;
using UINT_PTR = std::uintptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// ShowWindow commands, shared by the window functions and the shell verbs (ShellExecute).
enum : Integer { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3,
                 SW_SHOWNOACTIVATE = 4, SW_SHOW = 5, SW_MINIMIZE = 6, SW_SHOWNA = 8, SW_RESTORE = 9 };

// The framework's message record handed to a window method.
struct TMessage {
  Cardinal Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};

// A payload freer attached to a posted message (see PostMessage in MessageLoop.h).
using TPayloadFree = void (*)(LPARAM);

// A queued message as GetMessage and PeekMessage return it.
struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;  // GetTickCount when it was posted
  // Set when lParam is an owned payload; DispatchMessage frees it if the target died meanwhile.
  TPayloadFree payloadFree = nullptr;
};

enum : UINT {
  WM_NULL = 0x0000,
  WM_CREATE = 0x0001,
  WM_DESTROY = 0x0002,
  WM_CLOSE = 0x0010,
  WM_QUIT = 0x0012,
  WM_CANCELMODE = 0x001F,
  WM_TIMER = 0x0113,
  WM_CAPTURECHANGED = 0x0215,
  WM_USER = 0x0400,
  WM_APP = 0x8000,
};

// PeekMessage flags. Without a PM_QS_ flag every kind of message is looked at; with some, only
// those kinds (so PM_QS_INPUT | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE handles the queue without
// painting).
enum : UINT {
  PM_NOREMOVE = 0x0000,
  PM_REMOVE = 0x0001,
  PM_NOYIELD = 0x0002,
  PM_QS_INPUT = 0x04070000,
  PM_QS_PAINT = 0x00200000,
  PM_QS_POSTMESSAGE = 0x00980000,
  PM_QS_SENDMESSAGE = 0x00400000,
};

// The smallest timer interval; shorter requests are raised to it.
constexpr UINT USER_TIMER_MINIMUM = 10;
