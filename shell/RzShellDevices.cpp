// Shortcuts, drive validation, the device-change handler and the network-drive test.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "platform/classes/ComObj.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FileNameText.h"
#include "platform/system/OsError.h"
#include "shell/RzShellUtils.h"

namespace {

constexpr UINT kDeliverDeviceChange = WM_USER + 100;
constexpr DWORD kAttributeDirectory = 0x10;
constexpr DWORD kAttributeNormal = 0x80;

Integer driveValidationHold = 0;

HRESULT LastErrnoResult() { return HResultFromWin32(Win32ErrorFromErrno(errno)); }

std::string FolderOf(const std::string& Path) {
  std::size_t slash = Path.find_last_of('/');
  return slash == 0 ? "/" : slash == std::string::npos ? "." : Path.substr(0, slash);
}

// The target of a link as an absolute path; a relative target is read from the link's folder.
std::string AbsoluteTarget(const std::string& Link, const std::string& Target) {
  if (Target.starts_with("/")) return Target;
  std::string folder = FolderOf(Link);
  return folder == "/" ? "/" + Target : folder + "/" + Target;
}

// An existing target's path without "." and ".." steps or doubled slashes: its folder as the
// system resolves it (a ".." after a linked folder leads where the system goes), then its own
// name, which stays a link when it is one.
std::string NormalTarget(const std::string& Absolute) {
  std::string name = Absolute.substr(Absolute.find_last_of('/') + 1);
  const bool nameIsStep = name.empty() || name == "." || name == "..";
  std::unique_ptr<char, decltype(&std::free)> real(realpath(nameIsStep ? Absolute.c_str() : FolderOf(Absolute).c_str(), nullptr),
                                                   &std::free);
  if (real == nullptr) return Absolute;
  const std::string folder = real.get();
  if (nameIsStep) return folder;
  return folder == "/" ? "/" + name : folder + "/" + name;
}

std::unique_ptr<TRzDeviceChangeHandler>& TheHandler() {
  static std::unique_ptr<TRzDeviceChangeHandler> handler;
  return handler;
}

}  // namespace

HRESULT ResolveShortcut(const String& Path, TLinkData& Data, bool WantIdList) {
  std::string link = FileNameToBytes(Path);
  struct stat own {};
  if (lstat(link.c_str(), &own) != 0) return LastErrnoResult();
  if (!S_ISLNK(own.st_mode)) return E_INVALIDARG;  // only a symbolic link is a shortcut here
  std::string target(4096, '\0');
  ssize_t length = readlink(link.c_str(), target.data(), target.size());
  if (length < 0) return LastErrnoResult();
  target.resize(static_cast<std::size_t>(length));
  std::string absolute = AbsoluteTarget(link, target);
  // Resolving fails for a link whose target is gone, as a shortcut to a deleted file does.
  struct stat info {};
  if (stat(absolute.c_str(), &info) != 0) return LastErrnoResult();
  absolute = NormalTarget(absolute);

  Data.pathName = FileNameToString(absolute);
  Data.w32fd.dwFileAttributes = S_ISDIR(info.st_mode) ? kAttributeDirectory : kAttributeNormal;
  Data.w32fd.nFileSize = static_cast<UInt64>(info.st_size);
  Data.w32fd.ftLastWriteTime = info.st_mtime;
  Data.w32fd.cFileName = FileNameToString(absolute.substr(absolute.find_last_of('/') + 1));
  Data.args.clear();
  Data.desc.clear();
  Data.iconPath.clear();
  Data.iconIndex = 0;
  Data.workingDir = FileNameToString(FolderOf(absolute));
  Data.showCmd = SW_SHOWNORMAL;
  Data.hotkey = 0;
  // Every field was filled.
  Data.options = {ldoUseDesc, ldoUseArgs, ldoUseIcon, ldoUseWorkDir, ldoUseHotKey, ldoUseShowCmd};
  Data.idList = nullptr;
  if (WantIdList) return PathToPidl(Data.pathName, Data.idList);
  return S_OK;
}

void ValidateDrives() {
  if (driveValidationHold != 0) return;
  PItemIDList drives = nullptr;
  OleCheck(GetSpecialFolderPidl(nullptr, csidlDrives, drives));
  IShellFolder_NRC* folder = nullptr;
  HRESULT result = GetShellFolderOfPidl(drives, folder);
  ShellMemFree(drives);
  OleCheck(result);
  DWORD attributes = SFGAO_VALIDATE;
  folder->GetAttributesOf(0, nullptr, &attributes);
  folder->_Release();
}

void DisableDriveValidation() { ++driveValidationHold; }
void EnableDriveValidation() { --driveValidationHold; }

TRzDeviceChangeHandler::TRzDeviceChangeHandler() {
  FWindowReceiver = AllocateHWnd([this](TMessage& Message) { WndProc(Message); });
  RegisterDeviceChangeWindow(FWindowReceiver);
}

TRzDeviceChangeHandler::~TRzDeviceChangeHandler() {
  UnregisterDeviceChangeWindow(FWindowReceiver);
  DeallocateHWnd(FWindowReceiver);
}

void TRzDeviceChangeHandler::Add(const void* Owner, Integer Tag, TRzDeviceChangeEvent Event) {
  FNotifyList.push_back({Owner, Tag, std::move(Event)});
}

void TRzDeviceChangeHandler::Remove(const void* Owner, Integer Tag) {
  for (auto it = FNotifyList.begin(); it != FNotifyList.end(); ++it)
    if (it->Owner == Owner && it->Tag == Tag) {
      FNotifyList.erase(it);
      return;
    }
}

void TRzDeviceChangeHandler::WndProc(TMessage& Message) {
  if (Message.Msg == WM_DEVICECHANGE) {
    // The events run after the broadcast returned, so a handler may take its time or pump.
    PostMessage(FWindowReceiver, kDeliverDeviceChange, Message.WParam, Message.LParam);
    Message.Result = DefWindowProc(FWindowReceiver, Message.Msg, Message.WParam, Message.LParam);
    return;
  }
  if (Message.Msg != kDeliverDeviceChange) {
    Message.Result = DefWindowProc(FWindowReceiver, Message.Msg, Message.WParam, Message.LParam);
    return;
  }
  if (!FActive) return;
  TMessage change = Message;
  change.Msg = WM_DEVICECHANGE;
  // A copy: an event may add or remove entries while the others still get their call.
  std::vector<TEntry> entries = FNotifyList;
  for (auto& entry : entries) {
    try {
      entry.Event(this, change);
    } catch (Exception&) {
      HandleLoopException(nullptr);
    }
  }
}

TRzDeviceChangeHandler* DeviceChangeHandler() {
  auto& handler = TheHandler();
  if (!handler) handler = std::make_unique<TRzDeviceChangeHandler>();
  return handler.get();
}

bool IsNetworkDriveConnected(Char) { return true; }
