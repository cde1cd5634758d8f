// The items' context menu: which commands it offers, and what each does to the file system.

#include "platform/shellns/ContextMenu.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/controls/Clipbrd.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/InputQuery.h"
#include "platform/controls/MenuWindow.h"
#include "platform/shellns/Failures.h"
#include "platform/shellns/FileUris.h"
#include "platform/shellns/ItemMoves.h"
#include "platform/shellns/PathWithin.h"
#include "platform/shellns/Programs.h"
#include "platform/shellns/RefCounted.h"
#include "platform/shellns/ShellFolder.h"
#include "platform/shellns/Trash.h"
#include "platform/system/FileNameText.h"
#include "platform/system/OsError.h"

namespace shellns {

namespace {

namespace fs = std::filesystem;

struct TCommand {
  Cardinal Offset;
  const char* Verb;
  const char16_t* Caption;
  const char* Help;
};

constexpr TCommand kCommands[] = {
    {cmdOpen, "open", u"&Open", "Opens the item with its program."},
    {cmdCut, "cut", u"Cu&t", "Moves the item when it is pasted."},
    {cmdCopy, "copy", u"&Copy", "Copies the item when it is pasted."},
    {cmdPaste, "paste", u"&Paste", "Puts the cut or copied items into this folder."},
    {cmdNewFolder, "newfolder", u"New &Folder", "Creates a new folder in this folder."},
    {cmdDelete, "delete", u"&Delete", "Moves the item to the trash."},
    {cmdRename, "rename", u"Rena&me", "Renames the item."},
    {cmdProperties, "properties", u"P&roperties", "Shows the item's properties."},
};

const TCommand* CommandByOffset(Cardinal Offset) {
  for (const TCommand& command : kCommands)
    if (command.Offset == Offset) return &command;
  return nullptr;
}

const TCommand* CommandByVerb(const char* Verb) {
  for (const TCommand& command : kCommands)
    if (strcasecmp(command.Verb, Verb) == 0) return &command;
  return nullptr;
}

Word ClipboardFormat(const char* Mime) { return RegisterClipboardFormat(UTF8ToString(Mime)); }

// Cut and copy put the items on the desktop's clipboard, where other programs' paste finds them
// too: as the file managers' copied-files text (which tells a cut) and as a URI list.
HRESULT PutOnClipboard(const std::vector<std::string>& Paths, bool Cut) {
  const std::string copied = CopiedFilesText({Paths, Cut}), list = UriList(Paths);
  TClipboard* clipboard = Clipboard();
  clipboard->Open();
  try {
    clipboard->SetBuffer(ClipboardFormat(kCopiedFilesMime), copied.data(), static_cast<Integer>(copied.size()));
    clipboard->SetBuffer(ClipboardFormat(kUriListMime), list.data(), static_cast<Integer>(list.size()));
  } catch (...) {
    clipboard->Close();
    throw;
  }
  clipboard->Close();
  return S_OK;
}

bool IsFolder(const std::string& Path) {
  struct stat info {};
  return stat(Path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Why Path cannot be handed to a program, or "" when it can: a link to nothing or in a loop, or
// an item that is neither file nor folder (a pipe, a socket, a device), on which an opener would
// wait for ever.
String Unopenable(const std::string& Path) {
  struct stat info {};
  if (stat(Path.c_str(), &info) != 0) {
    const int error = errno;
    struct stat own {};
    if (error == ELOOP) return u"Its links lead round in a loop.";
    if (error == ENOENT && lstat(Path.c_str(), &own) == 0 && S_ISLNK(own.st_mode))
      return u"It is a link to an item that does not exist.";
    return FailureReason(FromErrno(error));
  }
  if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
    return u"It is neither a file nor a folder (a pipe, a socket or a device); no program opens it.";
  return u"";
}

// Hands the file to the desktop's opener and reaps it in the background.
std::optional<TItemFailure> OpenWithDesktop(const std::string& Path) {
  if (const String why = Unopenable(Path); !why.empty())
    return TItemFailure{Path, why, HResultFromWin32(ERROR_CANT_RESOLVE_FILENAME)};
  if (const int failed = StartProgram({"xdg-open", Path}); failed != 0)
    return TItemFailure{Path, FailureReason(FromErrno(failed)), FromErrno(failed)};
  return std::nullopt;
}

std::optional<TItemFailure> TrashItem(const std::string& Path) {
  const HRESULT result = FromErrno(MoveToTrash(Path));
  if (Succeeded(result)) return std::nullopt;
  return TItemFailure{Path, FailureReason(result), result};
}

// Puts a cut (moved) or copied item at To; a name taken, before or during the move, refuses it.
std::error_code PasteItem(const fs::path& From, const fs::path& To, bool Cut) {
  if (Cut) return MoveItem(From, To);
  // A copied folder would merge into one already there.
  std::error_code error;
  if (fs::exists(fs::symlink_status(To, error))) return std::make_error_code(std::errc::file_exists);
  fs::copy(From, To, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
  return error;
}

// Pastes the clipboard's items into Folder; those that cannot be pasted are named in one box with
// why, and the rest are pasted.
HRESULT Paste(HWND Owner, const std::string& Folder) {
  TShellClipboard clipboard = ShellClipboard();
  std::vector<TItemFailure> failures;
  for (const std::string& source : clipboard.Paths) {
    // A folder copied into itself would copy its own copy without end, whatever link leads there.
    if (IsWithin(Folder, source)) {
      failures.push_back({source, IntoItself(source), HResultFromWin32(ERROR_INVALID_PARAMETER)});
      continue;
    }
    const fs::path target = fs::path(Folder) / fs::path(source).filename();
    const std::error_code error = PasteItem(source, target, clipboard.Cut);
    if (error == std::errc::file_exists)
      failures.push_back({source, ActionOnItem(u"An item named", target) + u" is already in the folder.",
                          HResultFromWin32(ERROR_ALREADY_EXISTS)});
    else if (error)
      failures.push_back({source, FailureReason(FromError(error)), FromError(error)});
  }
  // Moved items are no longer where the clipboard says: a second paste would find nothing.
  if (clipboard.Cut && failures.empty()) Clipboard()->Clear();
  return ReportItemFailures(Owner, ActionOnItem(u"Cannot paste %s into", Folder), failures, clipboard.Paths.size());
}

HRESULT NewFolder(const std::string& Folder) {
  for (int i = 1; i <= 50; ++i) {
    std::string name = i == 1 ? "New Folder" : "New Folder (" + std::to_string(i) + ")";
    if (mkdir((Folder + "/" + name).c_str(), 0777) == 0) return S_OK;
    if (errno != EEXIST) return FromErrno(errno);
  }
  return HResultFromWin32(ERROR_ALREADY_EXISTS);
}

HRESULT Rename(HWND Owner, const std::string& Path) {
  const fs::path path(Path);
  String name = FileNameToString(path.filename().string());
  if (!InputQuery(u"Rename", u"New name:", name)) return S_FALSE;
  return RenameItem(Owner, path.parent_path().string(), path.filename().string(), name);
}

HRESULT ShowProperties(HWND Owner, const std::string& Path) {
  fs::path path(Path);
  auto record = RecordOfPath(Path, path.filename().string());
  if (!record) return HResultFromWin32(ERROR_FILE_NOT_FOUND);
  String text = u"Name: " + NameInMessage(UTF8ToString(record->Name)) + u"\nType: " + ItemTypeName(*record) +
                u"\nLocation: " + NameInMessage(UTF8ToString(path.parent_path().string()));
  if (!record->IsFolderLike) text += u"\nSize: " + UTF8ToString(std::to_string(record->Size)) + u" bytes";
  MessageBox(Owner, text, u"Properties", MB_OK | MB_ICONINFORMATION);
  return S_OK;
}

class TItemContextMenu final : public TRefCounted, public IContextMenu {
public:
  // A folder's view menu (Background) serves the folder at Paths[0] from the empty space of its
  // view: only what adds to the folder or tells about it, never cut or delete of the folder itself.
  TItemContextMenu(std::vector<std::string> Paths, bool Background)
      : FPaths(std::move(Paths)), FBackground(Background) {}

  HRESULT QueryInterface(const TGUID& iid, void** obj) override {
    if (obj == nullptr) return E_INVALIDARG;
    *obj = nullptr;
    if (iid != IUnknown::IID && iid != IContextMenu::IID) return E_NOINTERFACE;
    *obj = static_cast<IContextMenu*>(this);
    AddReference();
    return S_OK;
  }
  SHELLNS_REFCOUNTED_UNKNOWN()

  HRESULT QueryContextMenu(void* Menu, Cardinal IndexMenu, Cardinal CmdFirst, Cardinal CmdLast,
                           Cardinal Flags) override {
    auto* menu = static_cast<HMENU>(Menu);
    Cardinal at = IndexMenu, highest = 0;
    auto add = [&](Cardinal Offset, UINT State = MF_ENABLED) {
      const TCommand* command = CommandByOffset(Offset);
      if (CmdFirst + Offset > CmdLast) return;
      InsertMenu(menu, at++, MF_BYPOSITION | MF_STRING | State, CmdFirst + Offset, command->Caption);
      highest = std::max(highest, Offset);
    };
    auto separator = [&] { InsertMenu(menu, at++, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr); };
    if (FBackground) {
      add(cmdPaste, ShellClipboard().Paths.empty() ? MF_GRAYED : MF_ENABLED);
      separator();
      add(cmdNewFolder);
      separator();
      add(cmdProperties);
      return static_cast<HRESULT>(highest + 1);
    }
    add(cmdOpen);
    SetMenuDefaultItem(menu, CmdFirst + cmdOpen, 0);
    if (Flags & CMF_DEFAULTONLY) return static_cast<HRESULT>(highest + 1);
    separator();
    // Send To: a sub-menu holding one grayed placeholder, which the control fills when it opens.
    HMENU sendTo = CreatePopupMenu();
    AppendMenu(sendTo, MF_STRING | MF_GRAYED, 0, u"(empty)");
    InsertMenu(menu, at++, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(sendTo), u"Se&nd To");
    separator();
    add(cmdCut);
    add(cmdCopy);
    bool oneFolder = FPaths.size() == 1 && IsFolder(FPaths[0]);
    if (oneFolder) add(cmdPaste);
    separator();
    if (oneFolder) add(cmdNewFolder);
    add(cmdDelete);
    if (Flags & CMF_CANRENAME) add(cmdRename);
    separator();
    add(cmdProperties);
    return static_cast<HRESULT>(highest + 1);
  }

  HRESULT InvokeCommand(CMINVOKECOMMANDINFO* Info) override {
    if (Info == nullptr) return E_INVALIDARG;
    auto verb = reinterpret_cast<NativeUInt>(Info->lpVerb);
    const TCommand* command = (verb >> 16) == 0 ? CommandByOffset(static_cast<Cardinal>(verb))
                                                : CommandByVerb(Info->lpVerb);
    if (command == nullptr) return E_INVALIDARG;
    return Run(command->Offset, Info->hwnd);
  }

  HRESULT GetCommandString(NativeUInt Command, Cardinal Type, Cardinal*, char* Name, Cardinal MaxLength) override {
    const TCommand* command = CommandByOffset(static_cast<Cardinal>(Command));
    if (command == nullptr) return E_INVALIDARG;
    if (Type == GCS_VALIDATEA) return S_OK;
    const char* text = Type == GCS_VERBA ? command->Verb : Type == GCS_HELPTEXTA ? command->Help : nullptr;
    if (text == nullptr || Name == nullptr || MaxLength == 0) return E_INVALIDARG;
    std::strncpy(Name, text, MaxLength - 1);
    Name[MaxLength - 1] = 0;
    return S_OK;
  }

private:
  ~TItemContextMenu() override = default;

  HRESULT Run(Cardinal Offset, HWND Owner) {
    switch (Offset) {
      case cmdOpen: return ForEach(Owner, u"Cannot open %s", OpenWithDesktop);
      case cmdCut:
      case cmdCopy: return PutOnClipboard(FPaths, Offset == cmdCut);
      case cmdPaste: return Paste(Owner, FPaths[0]);
      case cmdNewFolder: return Reported(Owner, u"Cannot make a new folder in", NewFolder(FPaths[0]));
      case cmdDelete: return ForEach(Owner, u"Cannot move to the trash %s", TrashItem);
      case cmdRename: return Rename(Owner, FPaths[0]);
      case cmdProperties: return ShowProperties(Owner, FPaths[0]);
      default: return E_INVALIDARG;
    }
  }

  // Each item in turn; those that fail are named in one box with why.
  HRESULT ForEach(HWND Owner, const String& What, std::optional<TItemFailure> (*Action)(const std::string&)) {
    std::vector<TItemFailure> failures;
    for (const std::string& path : FPaths)
      if (auto failed = Action(path)) failures.push_back(std::move(*failed));
    return ReportItemFailures(Owner, What, failures, FPaths.size());
  }

  HRESULT Reported(HWND Owner, const String& What, HRESULT Result) {
    if (!Failed(Result)) return Result;
    return ReportFailure(Owner, ActionOnItem(What, FPaths[0]), FailureReason(Result), Result);
  }

  std::vector<std::string> FPaths;
  bool FBackground;
};

}  // namespace

IContextMenu* CreateItemContextMenu(std::vector<std::string> Paths) {
  return new TItemContextMenu(std::move(Paths), false);
}

IContextMenu* CreateFolderViewMenu(const std::string& Path) { return new TItemContextMenu({Path}, true); }

TShellClipboard ShellClipboard() {
  TClipboard* clipboard = Clipboard();
  if (std::optional<TCopiedFiles> copied = ParseCopiedFiles(clipboard->GetBuffer(ClipboardFormat(kCopiedFilesMime))))
    return {std::move(copied->Paths), copied->Cut};
  return {PathsOfUriList(clipboard->GetBuffer(ClipboardFormat(kUriListMime))), false};
}

}  // namespace shellns
