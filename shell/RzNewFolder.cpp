// A new folder with a free name: localised names first, plain ones when those run out.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/controls/Dialogs.h"
#include "platform/system/FileNameText.h"
#include "platform/system/FileUtils.h"
#include "platform/system/Format.h"
#include "shell/RzShellCtrls.h"

namespace {

constexpr Integer kTries = 50;

void WarnCannotCreate(HWND Owner, DWORD Error, const String& Name) {
  String text = FormatStrPos(u"Unable to create the folder '%2'\n\n%1", {SysErrorMessage(Error), Name});
  MessageBox(Owner, text, u"Warning", MB_OK | MB_ICONWARNING);
}

enum TPassResult { prCreated, prNamesTaken, prFailed };

template <class TNameOf>
TPassResult TryNames(HWND Owner, const String& Folder, TNameOf NameOf, String& Name) {
  for (Integer i = 1; i <= kTries; ++i) {
    String name = NameOf(i);
    if (mkdir(FileNameToBytes(Folder + name).c_str(), 0777) == 0) {
      Name = name;
      return prCreated;
    }
    DWORD error = Win32ErrorFromErrno(errno);
    if (error == ERROR_ALREADY_EXISTS) continue;
    WarnCannotCreate(Owner, error, name);
    return prFailed;
  }
  return prNamesTaken;
}

}  // namespace

bool CreateNewFolderIn(HWND Owner, const String& Path, String& Name) {
  String folder = IncludeTrailingChar(Path.empty() ? GetCurrentDir() : Path, u'/');
  TPassResult first = TryNames(Owner, folder, [](Integer i) {
    return i > 1 ? u"New Folder" + Format(u" (%d)", {i}) : String(u"New Folder");
  }, Name);
  if (first == prCreated) return true;
  // A real error (a folder that may not be written, a missing one) fails the plain names alike,
  // and the user has been told; the plain names are only for when the localised ones ran out.
  if (first == prFailed) return false;
  TPassResult second = TryNames(Owner, folder, [](Integer i) {
    return i > 1 ? u"fldr" + Format(u"%d", {i}) : String(u"fldr");
  }, Name);
  if (second == prCreated) return true;
  if (second == prNamesTaken) WarnCannotCreate(Owner, ERROR_ALREADY_EXISTS, u"New Folder");
  return false;
}
