#pragma once
// What the shell tells the user when an operation it was asked for fails: a box saying what was
// refused and why, owned by the window that asked. A caller that passes no window asked for no
// interface and gets the result alone.

#include <string>
#include <system_error>
#include <vector>

#include "platform/shellns/ShlObj.h"

namespace shellns {

// The result of a system call's errno (S_OK for 0), and of a library's error code.
HRESULT FromErrno(int Error);
HRESULT FromError(const std::error_code& Error);
// The system's words for a failed result ("Access is denied." ...); a general text for results
// the system has none for.
String FailureReason(HRESULT Result);
// "<What> \"<Name>\"" with the name of Path's last component as the user sees it, on one line.
String ActionOnItem(const String& What, const std::string& Path);
// Shows "<What>.\n\n<Why>" in an error box owned by Owner, when there is one; returns Result.
HRESULT ReportFailure(HWND Owner, const String& What, const String& Why, HRESULT Result);

// An item an action on several could not do, and why.
struct TItemFailure {
  std::string Path;
  String Why;
  HRESULT Result;
};
// One box for an action on Total items, naming once each item not done with why (the others were
// done): What holds "%s" where the items go ("Cannot open %s"). The first failure's result;
// S_OK when every item was done.
HRESULT ReportItemFailures(HWND Owner, const String& What, const std::vector<TItemFailure>& Failures,
                           std::size_t Total);
// Why a folder is not copied or moved into itself or a folder inside it.
String IntoItself(const std::string& Folder);

}  // namespace shellns
