#include "platform/shellns/Failures.h"

#include "platform/controls/Dialogs.h"
#include "platform/system/FileNameText.h"
#include "platform/system/OsError.h"

namespace shellns {

String FailureReason(HRESULT Result) {
  // Results made from system codes carry the code in their low word.
  const auto value = static_cast<DWORD>(Result);
  if ((value & 0xFFFF0000u) == 0x80070000u) {
    const String text = SysErrorMessage(value & 0xFFFFu);
    if (!text.empty()) return text;
  }
  return u"The operation failed.";
}

String ActionOnItem(const String& What, const std::string& Path) {
  const std::size_t slash = Path.find_last_of('/');
  const std::string name = slash == std::string::npos || slash + 1 == Path.size() ? Path : Path.substr(slash + 1);
  return What + u" \"" + NameInMessage(UTF8ToString(name)) + u"\"";
}

HRESULT ReportFailure(HWND Owner, const String& What, const String& Why, HRESULT Result) {
  if (Owner != nullptr) MessageBox(Owner, What + u".\n\n" + Why, u"Error", MB_OK | MB_ICONERROR);
  return Result;
}

}  // namespace shellns
