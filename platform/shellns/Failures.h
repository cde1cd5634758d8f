#pragma once
// What the shell tells the user when an operation it was asked for fails: a box saying what was
// refused and why, owned by the window that asked. A caller that passes no window asked for no
// interface and gets the result alone.

#include <string>

#include "platform/shellns/ShlObj.h"

namespace shellns {

// The system's words for a failed result ("Access is denied." ...); a general text for results
// the system has none for.
String FailureReason(HRESULT Result);
// "<What> \"<Name>\"" with the name of Path's last component as the user sees it, on one line.
String ActionOnItem(const String& What, const std::string& Path);
// Shows "<What>.\n\n<Why>" in an error box owned by Owner, when there is one; returns Result.
HRESULT ReportFailure(HWND Owner, const String& What, const String& Why, HRESULT Result);

}  // namespace shellns
