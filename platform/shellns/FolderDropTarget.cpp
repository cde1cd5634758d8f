// Reading the dragged paths from a data object, choosing the effect and carrying it out.

#include "platform/shellns/FolderDropTarget.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/controls/Clipbrd.h"
#include "platform/controls/ControlMessages.h"
#include "platform/controls/Controls.h"
#include "platform/controls/MenuWindow.h"
#include "platform/shellns/Failures.h"
#include "platform/shellns/FileUris.h"
#include "platform/shellns/ItemMoves.h"
#include "platform/shellns/PathWithin.h"
#include "platform/shellns/ShellFolder.h"
#include "platform/shellns/ShellItem.h"
#include "platform/system/CodePages.h"

namespace shellns {
namespace {

namespace fs = std::filesystem;

// The global block of a format, copied out; nullopt when the data object does not offer it.
std::optional<std::string> BlockOf(IDataObject* Data, CLIPFORMAT Format) {
  FORMATETC request;
  request.cfFormat = Format;
  request.tymed = TYMED_HGLOBAL;
  STGMEDIUM medium;
  if (Data->QueryGetData(&request) != S_OK || Data->GetData(&request, &medium) != S_OK) return std::nullopt;
  std::optional<std::string> bytes;
  if (const void* memory = GlobalLock(medium.hGlobal)) {
    bytes.emplace(static_cast<const char*>(memory), GlobalSize(medium.hGlobal));
    GlobalUnlock(medium.hGlobal);
  }
  ReleaseStgMedium(&medium);
  return bytes;
}

DWORD ReadDword(const std::string& Block, std::size_t At) {
  DWORD value = 0;
  if (At + 4 <= Block.size()) std::memcpy(&value, Block.data() + At, 4);
  return value;
}

// A list at an offset of the block, checked to end inside it; nullptr otherwise.
PCItemIDList ListAt(const std::string& Block, std::size_t At) {
  for (std::size_t pos = At; pos + 2 <= Block.size();) {
    Word cb = 0;
    std::memcpy(&cb, Block.data() + pos, 2);
    if (cb == 0) return reinterpret_cast<PCItemIDList>(Block.data() + At);
    if (cb < 2) return nullptr;
    pos += cb;
  }
  return nullptr;
}

std::vector<std::string> PathsOfIdListArray(const std::string& Block) {
  std::vector<std::string> paths;
  const DWORD count = ReadDword(Block, 0);
  PCItemIDList parent = ListAt(Block, ReadDword(Block, 4));
  if (parent == nullptr || count > Block.size() / 4) return {};
  for (DWORD i = 0; i < count; ++i) {
    PCItemIDList item = ListAt(Block, ReadDword(Block, 8 + 4 * std::size_t{i}));
    if (item == nullptr) return {};
    PItemIDList absolute = JoinLists({parent, item});
    std::optional<std::string> path = ItemListPath(absolute);
    CoTaskMemFree(absolute);
    if (!path) return {};
    paths.push_back(std::move(*path));
  }
  return paths;
}

// CF_HDROP: a header whose first word is the list's offset, then zero-ended paths in the ANSI
// code page (the wide form is not made in this process).
std::vector<std::string> PathsOfHDrop(const std::string& Block) {
  std::vector<std::string> paths;
  for (std::size_t at = ReadDword(Block, 0); at < Block.size() && Block[at] != '\0';) {
    const std::size_t end = Block.find('\0', at);
    if (end == std::string::npos) return {};
    paths.push_back(UTF8Encode(AnsiToString(std::string_view(Block).substr(at, end - at))));
    at = end + 1;
  }
  return paths;
}

std::optional<dev_t> DeviceOf(const std::string& Path) {
  struct stat info {};
  if (lstat(Path.c_str(), &info) != 0) return std::nullopt;
  return info.st_dev;
}

// A name in Folder not yet taken: the source's own, else "stem (n)ext".
fs::path FreeName(const fs::path& Folder, const fs::path& Source) {
  const fs::path name = Source.filename();
  std::error_code ignored;
  if (!fs::exists(fs::symlink_status(Folder / name, ignored))) return Folder / name;
  for (int n = 2;; ++n) {
    fs::path candidate = Folder / (name.stem().string() + " (" + std::to_string(n) + ")" + name.extension().string());
    if (!fs::exists(fs::symlink_status(candidate, ignored))) return candidate;
  }
}

std::error_code PlaceAt(const fs::path& Source, const fs::path& Target, DWORD Effect) {
  std::error_code error;
  switch (Effect) {
    case DROPEFFECT_LINK: fs::create_symlink(Source, Target, error); break;
    case DROPEFFECT_MOVE: error = MoveItem(Source, Target); break;
    default: fs::copy(Source, Target, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error); break;
  }
  return error;
}

// A name taken between the look for a free one and the drop itself is passed over for the next.
std::error_code Transfer(const fs::path& Source, const fs::path& Folder, DWORD Effect) {
  std::error_code error;
  for (int tries = 0; tries < 100; ++tries) {
    error = PlaceAt(Source, FreeName(Folder, Source), Effect);
    if (error != std::errc::file_exists) break;
  }
  return error;
}

// What the box of a failed drop says, by the effect: "%s" stands for the items not done.
String DropFailure(DWORD Effect, const std::string& Folder) {
  switch (Effect) {
    case DROPEFFECT_MOVE: return ActionOnItem(u"Cannot move %s into", Folder);
    case DROPEFFECT_LINK: return ActionOnItem(u"Cannot make a link to %s in", Folder);
    default: return ActionOnItem(u"Cannot copy %s into", Folder);
  }
}

class TFolderDropTarget final : public TShellDropTarget {
public:
  explicit TFolderDropTarget(std::string Path) : FFolder(std::move(Path)) {}

  HRESULT DragEnter(IDataObject* Data, DWORD KeyState, TPoint, DWORD* Effect) override {
    if (Effect == nullptr) return E_INVALIDARG;
    FPaths = DraggedPaths(Data);
    *Effect = Choose(KeyState, *Effect);
    return S_OK;
  }
  HRESULT DragOver(DWORD KeyState, TPoint, DWORD* Effect) override {
    if (Effect == nullptr) return E_INVALIDARG;
    *Effect = Choose(KeyState, *Effect);
    return S_OK;
  }
  HRESULT DragLeave() override {
    FPaths.clear();
    return S_OK;
  }
  HRESULT Drop(IDataObject* Data, DWORD KeyState, TPoint Point, DWORD* Effect) override {
    if (Effect == nullptr) return E_INVALIDARG;
    FPaths = DraggedPaths(Data);
    DWORD effect = Choose(KeyState, *Effect);
    // A drag with the right button asks what to do; the keys' choice is the menu's default.
    if (effect != DROPEFFECT_NONE && (KeyState & MK_RBUTTON)) effect = Ask(Point, Reach(*Effect).Possible, effect);
    std::vector<TItemFailure> failures;
    if (effect != DROPEFFECT_NONE)
      for (const std::string& path : FPaths) {
        // A folder copied into itself would copy its own copy without end; a link to it is no copy.
        if (effect != DROPEFFECT_LINK && IsWithin(FFolder, path))
          failures.push_back({path, IntoItself(path), HResultFromWin32(ERROR_INVALID_PARAMETER)});
        else if (const std::error_code error = Transfer(path, FFolder, effect))
          failures.push_back({path, FailureReason(FromError(error)), FromError(error)});
      }
    // The box is owned by the window dropped on, as the right button's menu is.
    ReportItemFailures(WindowFromPoint(Point), DropFailure(effect, FFolder.string()), failures, FPaths.size());
    FPaths.clear();
    *Effect = failures.empty() ? effect : DROPEFFECT_NONE;
    return S_OK;
  }

private:
  ~TFolderDropTarget() override = default;

  // Which of the Allowed effects can take place here: none for an item dropped on itself or a
  // dragged item that is gone, no move for items already in the folder (whatever link leads
  // there); and whether all items lie on the folder's mount. A folder dropped below itself is
  // taken, to be refused with why when dropped.
  struct TReach {
    DWORD Possible = DROPEFFECT_NONE;
    bool OneMount = true;
  };
  TReach Reach(DWORD Allowed) const {
    const auto folderDevice = DeviceOf(FFolder);
    if (FPaths.empty() || !folderDevice) return {};
    TReach reach;
    bool alreadyHere = true;
    const auto folder = IdentityOf(FFolder);
    for (const std::string& path : FPaths) {
      const fs::path source(path);
      if (source.lexically_normal() == FFolder.lexically_normal()) return {};
      const auto device = DeviceOf(path);
      if (!device) return {};
      reach.OneMount = reach.OneMount && *device == *folderDevice;
      alreadyHere = alreadyHere && IdentityOf(source.parent_path()) == folder;
    }
    reach.Possible = Allowed & (DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
    if (alreadyHere) reach.Possible &= ~DWORD(DROPEFFECT_MOVE);
    return reach;
  }

  DWORD Choose(DWORD KeyState, DWORD Allowed) const {
    const TReach reach = Reach(Allowed);
    if (reach.Possible == DROPEFFECT_NONE) return DROPEFFECT_NONE;
    const bool control = (KeyState & MK_CONTROL) != 0, shift = (KeyState & MK_SHIFT) != 0;
    DWORD wanted = control && shift ? DROPEFFECT_LINK
                   : control        ? DROPEFFECT_COPY
                   : shift          ? DROPEFFECT_MOVE
                   : reach.OneMount ? DROPEFFECT_MOVE
                                    : DROPEFFECT_COPY;
    if ((Allowed & wanted) == 0)
      for (DWORD fallback : {DROPEFFECT_COPY, DROPEFFECT_MOVE, DROPEFFECT_LINK})
        if (Allowed & fallback) {
          wanted = fallback;
          break;
        }
    return (reach.Possible & wanted) != 0 ? wanted : DROPEFFECT_NONE;
  }

  // The menu of a right-button drop at a screen point: the Possible effects, the Default one in
  // bold, and Cancel. The effect picked; none for Cancel or Escape.
  static DWORD Ask(TPoint Screen, DWORD Possible, DWORD Default) {
    constexpr UINT kCancel = 0x100;
    struct TEntry {
      DWORD Effect;
      const Char* Caption;
    };
    HMENU menu = CreatePopupMenu();
    for (const TEntry& entry : {TEntry{DROPEFFECT_MOVE, u"&Move here"}, TEntry{DROPEFFECT_COPY, u"&Copy here"},
                                TEntry{DROPEFFECT_LINK, u"Create &link here"}})
      if (Possible & entry.Effect) AppendMenu(menu, MF_STRING, entry.Effect, entry.Caption);
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, kCancel, u"Cancel");
    SetMenuDefaultItem(menu, Default, 0);
    const Integer picked = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, Screen.X, Screen.Y, 0,
                                          WindowFromPoint(Screen), nullptr);
    DestroyMenu(menu);
    return picked == static_cast<Integer>(kCancel) ? DROPEFFECT_NONE : static_cast<DWORD>(picked);
  }

  fs::path FFolder;
  std::vector<std::string> FPaths;
};

}  // namespace

std::vector<std::string> DraggedPaths(IDataObject* Data) {
  if (Data == nullptr) return {};
  if (auto block = BlockOf(Data, ShellIdListFormat())) return PathsOfIdListArray(*block);
  // Other programs' drags name their files by URI.
  if (auto block = BlockOf(Data, RegisterClipboardFormat(UTF8ToString(kUriListMime)))) return PathsOfUriList(*block);
  if (auto block = BlockOf(Data, CF_HDROP)) return PathsOfHDrop(*block);
  return {};
}

HRESULT TShellDropTarget::QueryInterface(const TGUID& Iid, void** Object) {
  if (Object == nullptr) return E_INVALIDARG;
  if (Iid == IUnknown::IID || Iid == IDropTarget::IID) {
    *Object = static_cast<IDropTarget*>(this);
    _AddRef();
    return S_OK;
  }
  *Object = nullptr;
  return E_NOINTERFACE;
}

CLIPFORMAT ShellIdListFormat() {
  static const CLIPFORMAT format = RegisterClipboardFormat(u"Shell IDList Array");
  return format;
}

IDropTarget* CreateFolderDropTarget(const std::string& Path) { return new TFolderDropTarget(Path); }

}  // namespace shellns
