// Watching through the change-notification handles: wait, report, re-arm.

#include "tools/shellns/FolderWatch.h"

#include "platform/shellns/ChangeNotify.h"
#include "platform/system/OsError.h"

namespace {

// Names, attributes, sizes and writes: every change a reader would look for.
constexpr DWORD kWatchFilter = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                               FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SIZE |
                               FILE_NOTIFY_CHANGE_LAST_WRITE;
// How often a wait looks whether it was asked to stop.
constexpr DWORD kStopCheckMilliseconds = 200;

}  // namespace

// The handle is closed on every path that opened it, and Error is written only when the result is
// false.
bool WatchFolder(const std::string& Path, const TWatchOptions& Options, const volatile std::sig_atomic_t& Stop,
                 std::FILE* Out, std::string& Error) {
  const String path = UTF8ToString(Path);
  HANDLE handle = FindFirstChangeNotificationW(path.c_str(), Options.Subtree, kWatchFilter);
  if (handle == INVALID_HANDLE_VALUE) {
    Error = "cannot watch \"" + Path + "\": " + UTF8Encode(SysErrorMessage(GetLastError())) +
            "; give an absolute path of an existing folder";
    return false;
  }
  std::fprintf(Out, "watching %s%s\n", Path.c_str(), Options.Subtree ? " and its subfolders" : "");
  std::fflush(Out);
  long changes = 0;
  bool broken = false;
  // Stop is tested before each wait, and a wait that times out comes back here. A raised Stop is
  // therefore noticed within about 200 milliseconds even when nothing changes in the folder.
  while (Stop == 0 && (Options.Count == 0 || changes < Options.Count)) {
    const DWORD waited = WaitForSingleObject(handle, kStopCheckMilliseconds);
    if (waited == WAIT_TIMEOUT) continue;
    // Re-arms the handle before the change is printed, so one that happens during the printing can
    // signal the next wait. If re-arming fails, the notification just received is not counted.
    if (waited != WAIT_OBJECT_0 || !FindNextChangeNotification(handle)) {
      broken = true;
      break;
    }
    // The count goes up before it is printed, so lines start at "change 1", and with Count 3 the
    // loop ends after "change 3".
    std::fprintf(Out, "change %ld\n", ++changes);
    std::fflush(Out);
  }
  FindCloseChangeNotification(handle);
  if (broken) {
    Error = "the watch of \"" + Path + "\" ended after " + std::to_string(changes) +
            " changes: the folder was deleted or moved away";
    return false;
  }
  std::fprintf(Out, "stopped after %ld changes\n", changes);
  return true;
}
