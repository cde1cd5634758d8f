/*
 * Turns errno values and library error codes into HRESULTs, those into readable reasons, and the
 * reasons into a single error box. ReportItemFailures words the list of failed items and hands it
 * to ReportFailure, which shows the box and passes the result back for the caller to return.
 * Nothing is kept between calls.
 */
#include "platform/shellns/Failures.h"

#include "platform/controls/Dialogs.h"
#include "platform/system/FileNameText.h"
#include "platform/system/OsError.h"

namespace shellns {

HRESULT FromErrno(int Error) { return Error == 0 ? S_OK : HResultFromWin32(Win32ErrorFromErrno(Error)); }
// The category is ignored: the value is read as an errno, which fits what std::filesystem reports
// on Linux.
HRESULT FromError(const std::error_code& Error) { return FromErrno(Error.value()); }

String FailureReason(HRESULT Result) {
  // Results made from system codes carry the code in their low word.
  const auto value = static_cast<DWORD>(Result);
  // For example 0x80070005 passes the mask and looks up code 5; other results, S_OK included, get
  // the general text.
  if ((value & 0xFFFF0000u) == 0x80070000u) {
    const String text = SysErrorMessage(value & 0xFFFFu);
    if (!text.empty()) return text;
  }
  return u"The operation failed.";
}

namespace {

// More items than this are counted, not named: the box stays readable.
constexpr std::size_t kNamedFailures = 20;

String QuotedName(const std::string& Path) {
  const std::size_t slash = Path.find_last_of('/');
  // A path ending in a slash, such as "/", has no last component and is shown whole.
  const std::string name = slash == std::string::npos || slash + 1 == Path.size() ? Path : Path.substr(slash + 1);
  return u"\"" + NameInMessage(UTF8ToString(name)) + u"\"";
}

String Count(std::size_t N) { return UTF8ToString(std::to_string(N)); }

}  // namespace

String ActionOnItem(const String& What, const std::string& Path) { return What + u" " + QuotedName(Path); }

HRESULT ReportFailure(HWND Owner, const String& What, const String& Why, HRESULT Result) {
  if (Owner != nullptr) MessageBox(Owner, What + u".\n\n" + Why, u"Error", MB_OK | MB_ICONERROR);
  return Result;
}

HRESULT ReportItemFailures(HWND Owner, const String& What, const std::vector<TItemFailure>& Failures,
                           std::size_t Total) {
  if (Failures.empty()) return S_OK;
  const std::size_t at = What.find(u"%s");
  // Only the first "%s" is replaced, so one inside a folder name that follows it, as in Paste's
  // text, stays as it is.
  auto said = [&](const String& Items) { return What.substr(0, at) + Items + What.substr(at + 2); };
  if (Failures.size() == 1)
    return ReportFailure(Owner, said(QuotedName(Failures[0].Path)), Failures[0].Why, Failures[0].Result);
  // Three failures of 3 read "the 3 items", two of 5 "2 of the 5 items".
  const String items = Failures.size() == Total ? u"the " + Count(Total) + u" items"
                                                : Count(Failures.size()) + u" of the " + Count(Total) + u" items";
  String why;
  for (std::size_t i = 0; i < Failures.size() && i < kNamedFailures; ++i)
    why += (i == 0 ? u"" : u"\n") + QuotedName(Failures[i].Path) + u": " + Failures[i].Why;
  // With 23 failures, 20 are named and the last line says "... and 3 more."
  if (Failures.size() > kNamedFailures) why += u"\n... and " + Count(Failures.size() - kNamedFailures) + u" more.";
  return ReportFailure(Owner, said(items), why, Failures[0].Result);
}

String IntoItself(const std::string& Folder) {
  return ActionOnItem(u"The folder", Folder) + u" cannot be pasted into itself or a folder inside it.";
}

}  // namespace shellns
