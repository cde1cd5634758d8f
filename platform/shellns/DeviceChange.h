#pragma once
// WM_DEVICECHANGE from the mount table: windows registered here get the message posted when a
// mount appears (DBT_DEVICEARRIVAL) or goes (DBT_DEVICEREMOVECOMPLETE), with LParam 0. Mounts
// are the ones the Computer folder shows (MountTable.h). A thread polls /proc/self/mountinfo
// while at least one window is registered.

#include "platform/classes/Messages.h"

enum : UINT { WM_DEVICECHANGE = 0x0219 };
enum : WPARAM { DBT_DEVICEARRIVAL = 0x8000, DBT_DEVICEREMOVECOMPLETE = 0x8004 };

// Any thread. Registering a window twice counts once; unregistering an unknown one does nothing.
void RegisterDeviceChangeWindow(HWND Wnd);
void UnregisterDeviceChangeWindow(HWND Wnd);
