// What the file system and the shell say about a typed path: a folder to open, a shortcut to
// follow, a file that may be returned.

#include <cerrno>
#include <memory>
#include <unistd.h>

#include "platform/classes/ComObj.h"
#include "platform/system/FileNameText.h"
#include "platform/system/FileUtils.h"
#include "shell/RzShellDialogSteps.h"
#include "shell/RzShellUtils.h"

namespace {

struct TPidlFree {
  void operator()(ITEMIDLIST* List) const { ShellMemFree(List); }
};
using TOwnedPidl = std::unique_ptr<ITEMIDLIST, TPidlFree>;

// The desktop folder, released when it goes.
class TDesktop {
public:
  TDesktop() { GetDesktopFolder(FFolder); }
  ~TDesktop() {
    if (FFolder) FFolder->_Release();
  }
  TDesktop(const TDesktop&) = delete;
  TDesktop& operator=(const TDesktop&) = delete;
  IShellFolder_NRC* operator->() const { return FFolder; }
  explicit operator bool() const { return FFolder != nullptr; }

private:
  IShellFolder_NRC* FFolder = nullptr;
};

// The shell's list for Path with its folder attribute; null when the shell does not know Path.
// The whole path is parsed: a cut one could name another folder.
TOwnedPidl ParseShellPath(IRzOpenSaveFormSide& Side, const TDesktop& Desktop, const String& Path, DWORD& Attributes) {
  const TRzPathSyntax& syntax = Side.PathSyntax();
  String name = Path;
  if (name.size() > syntax.RootLength(name) && name.back() == syntax.Separator()) name.pop_back();
  Attributes = SFGAO_FOLDER;
  PItemIDList list = nullptr;
  Cardinal eaten = 0;
  const HRESULT result = Desktop->ParseDisplayName(Side.OwnerWindow(), nullptr, name.c_str(), &eaten, &list, &Attributes);
  TOwnedPidl owned(list);
  if (Failed(result)) return nullptr;
  return owned;
}

// Read-only by its attributes, or because this process may not write it.
bool IsReadOnlyFile(const String& Path) {
  const Integer attributes = FileGetAttr(Path);
  if (attributes == faInvalid) return false;
  if (attributes & faReadOnly) return true;
  return access(FileNameToBytes(Path).c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS);
}

}  // namespace

bool OpenIfFolder(IRzOpenSaveFormSide& Side, const String& Path) {
  TDesktop desktop;
  if (!desktop) return false;
  DWORD attributes = 0;
  TOwnedPidl list = ParseShellPath(Side, desktop, Path, attributes);
  if (!list || (attributes & SFGAO_FOLDER) == 0 || FileExists(Path)) return false;
  void* bound = nullptr;
  OleCheck(desktop->BindToObject(list.get(), nullptr, IShellFolder::IID, &bound));
  static_cast<IShellFolder_NRC*>(bound)->_Release();
  Side.BrowseTo(list.get());
  Side.SelectAllEditText();
  return true;
}

bool BrowseToFolder(IRzOpenSaveFormSide& Side, const String& Folder) {
  TDesktop desktop;
  if (!desktop) return false;
  DWORD attributes = 0;
  TOwnedPidl list = ParseShellPath(Side, desktop, Folder, attributes);
  if (!list) return false;
  Side.BrowseTo(list.get());
  return true;
}

String ResolveLinkTarget(IRzOpenSaveFormSide& Side, const String& Path) {
  if (!Side.PathSyntax().MayBeShortcut(Path)) return Path;
  TLinkData link;
  if (Failed(ResolveShortcut(Path, link, false)) || link.pathName.empty()) return Path;
  return link.pathName;
}

bool CheckFile(IRzOpenSaveFormSide& Side, const String& Path) {
  const TRzOpenSaveOptions options = Side.Options();
  if (FileExists(Path)) {
    if (options.Contains(osoNoReadOnlyReturn) && IsReadOnlyFile(Path)) {
      ShowOpenSaveRefusal(Side, omReadOnly, Path);
      return false;
    }
    if (options.Contains(osoOverwritePrompt)) return ShowOpenSaveRefusal(Side, omReplace, Path) == mrYes;
    return true;
  }
  if (options.Contains(osoFileMustExist)) {
    ShowOpenSaveRefusal(Side, omNotFound, Path);
    return false;
  }
  if (options.Contains(osoCreatePrompt))
    return ShowOpenSaveRefusal(Side, omCreate, ExtractNamePart(Side.PathSyntax(), Path)) == mrYes;
  return true;
}
