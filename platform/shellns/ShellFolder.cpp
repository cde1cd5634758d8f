// The folder object: binding, listing, comparing, naming, parsing and renaming.

#include "platform/shellns/ShellFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <cwctype>

#include "platform/shellns/ContextMenu.h"
#include "platform/shellns/Failures.h"
#include "platform/shellns/FolderDropTarget.h"
#include "platform/shellns/ItemMoves.h"
#include "platform/shellns/MountTable.h"
#include "platform/shellns/ProgramDropTarget.h"
#include "platform/shellns/UserFolders.h"
#include "platform/system/FileNameText.h"
#include "platform/system/Format.h"

namespace shellns {

namespace {

// Adds a slash only where one is missing, so "/" and "etc" give "/etc" rather than "//etc", and
// "/usr" and "lib" give "/usr/lib".
std::string JoinPath(const std::string& Folder, const std::string& Name) {
  return Folder.ends_with('/') ? Folder + Name : Folder + "/" + Name;
}

// Only kind and folder flag are set; name, mode, size and times keep the record's defaults. The
// desktop's home item gets its path as name afterwards, in Children.
TItemRecord VirtualRecord(TItemKind Kind) {
  TItemRecord record;
  record.Kind = Kind;
  record.IsFolderLike = true;
  return record;
}

// The mount point is passed as path and as name, because ChildPath later returns a mount's name
// unchanged as its full path. A mount point that cannot be examined gives no record, and callers
// leave it out.
std::optional<TItemRecord> MountRecord(const std::string& MountPoint, Byte Flags) {
  auto record = RecordOfPath(MountPoint, MountPoint);
  if (!record) return std::nullopt;
  record->Kind = ikMount;
  record->Flags = Flags;
  record->IsFolderLike = true;
  return record;
}

// The entries of a file-system folder, sorted by name so every listing comes in one order.
std::vector<TItemRecord> FolderEntries(const std::string& Path, DWORD Flags) {
  std::vector<TItemRecord> records;
  DIR* dir = opendir(Path.c_str());
  // An unreadable folder yields no entries here. EnumObjects opens a file-system folder itself
  // first, so that it can report the reason to the user.
  if (dir == nullptr) return records;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    // Hidden means a leading dot, as is usual on Unix; ".profile" is listed only with
    // SHCONTF_INCLUDEHIDDEN.
    if (name.starts_with('.') && (Flags & SHCONTF_INCLUDEHIDDEN) == 0) continue;
    auto record = RecordOfPath(JoinPath(Path, name), name);
    if (!record) continue;  // gone since it was listed
    // The flag to test depends on the record: a link to a directory is folder-like, so it is
    // listed with SHCONTF_FOLDERS and not with SHCONTF_NONFOLDERS.
    if ((Flags & (record->IsFolderLike ? SHCONTF_FOLDERS : SHCONTF_NONFOLDERS)) == 0) continue;
    records.push_back(std::move(*record));
  }
  closedir(dir);
  // This is plain byte order, so "B" comes before "a". The case-blind order that a view sorts by
  // comes from CompareItems.
  std::sort(records.begin(), records.end(), [](const TItemRecord& a, const TItemRecord& b) { return a.Name < b.Name; });
  return records;
}

// Compares unit by unit after lowercasing; if one text is the start of the other, the shorter
// comes first. "abc" against "ABD" gives -1 at the third letter, "ab" against "abc" gives -1 by
// length, and "ab" against "AB" gives 0.
int CompareNoCase(const String& A, const String& B) {
  std::size_t n = std::min(A.size(), B.size());
  for (std::size_t i = 0; i < n; ++i) {
    auto a = std::towlower(static_cast<wint_t>(A[i]));
    auto b = std::towlower(static_cast<wint_t>(B[i]));
    if (a != b) return a < b ? -1 : 1;
  }
  return A.size() == B.size() ? 0 : (A.size() < B.size() ? -1 : 1);
}

// Needs only operator< of the type, and avoids subtraction, which could wrap for unsigned sizes or
// overflow for times.
template <class T>
int Order(const T& A, const T& B) {
  return A < B ? -1 : (B < A ? 1 : 0);
}

// Folds the system's error numbers into the few shell results that FailureReason is asked to
// explain. Anything not listed becomes E_FAIL.
HRESULT ErrnoResult(int Error) {
  switch (Error) {
    case ENOENT: return HResultFromWin32(ERROR_FILE_NOT_FOUND);
    case ENOTDIR: return HResultFromWin32(ERROR_PATH_NOT_FOUND);
    case EACCES:
    case EPERM:
    case EROFS: return HResultFromWin32(ERROR_ACCESS_DENIED);
    case EEXIST:
    case ENOTEMPTY: return HResultFromWin32(ERROR_ALREADY_EXISTS);
    case EINVAL:
    case ENAMETOOLONG: return HResultFromWin32(ERROR_INVALID_NAME);
    default: return E_FAIL;
  }
}

// The virtual items answer to these parsing names.
constexpr std::pair<const char*, TItemKind> kVirtualNames[] = {
    {"::Computer", ikComputer}, {"::Network", ikNetwork}, {"::Trash", ikTrash}};

// Shared by all folder objects and atomic, so that concurrent calls do not lose a count.
// GetAttributesOf raises it and ShellFolderValidations reads it.
std::atomic<Integer> gValidations{0};

}  // namespace

// The desktop is the root from which absolute lists are resolved. It has both virtual children and
// a real path, so later code tests FPath as well as FKind. The caller gets the new reference.
TShellFolder* TShellFolder::CreateDesktop() {
  return new TShellFolder(fkDesktop, UserDir("DESKTOP"));
}

TShellFolder::TShellFolder(TFolderKind Kind, std::string Path) : FKind(Kind), FPath(std::move(Path)) {}

HRESULT TShellFolder::QueryInterface(const TGUID& iid, void** obj) {
  if (obj == nullptr) return E_INVALIDARG;
  // The casts matter, since the object has several interface bases at different addresses.
  // IUnknown is answered with the same pointer as IShellFolder2, so every request for it gives the
  // same identity. ParentOfLast relies on this exact pointer type when it casts back.
  if (iid == IUnknown::IID || iid == IShellFolder::IID || iid == IShellFolder2::IID)
    *obj = static_cast<IShellFolder2*>(this);
  else if (iid == IShellDetails::IID)
    *obj = static_cast<IShellDetails*>(this);
  else {
    *obj = nullptr;
    return E_NOINTERFACE;
  }
  AddReference();
  return S_OK;
}

// Home and mounts carry their full path as name, so this folder's own path plays no part. A file
// carries only its last name and needs FPath in front: in "/usr" the child "lib" becomes
// "/usr/lib". In a folder without a path it has none.
std::optional<std::string> TShellFolder::ChildPath(const TItemRecord& Child) const {
  switch (Child.Kind) {
    case ikHome:
    case ikMount: return Child.Name;
    case ikFile:
      if (FPath.empty()) return std::nullopt;
      return JoinPath(FPath, Child.Name);
    default: return std::nullopt;
  }
}

TShellFolder* TShellFolder::ChildFolder(const TItemRecord& Child) const {
  switch (Child.Kind) {
    case ikComputer: return new TShellFolder(fkComputer, "");
    case ikNetwork: return new TShellFolder(fkNetwork, "");
    case ikTrash: return new TShellFolder(fkTrash, "");
    default: break;
  }
  // Home, mounts, directories and links to directories all open as plain file-system folders.
  // Plain files end here with nullptr, which callers take as "the list cannot go deeper".
  if (!Child.IsFolderLike) return nullptr;
  auto path = ChildPath(Child);
  return path ? new TShellFolder(fkFileSystem, *path) : nullptr;
}

std::vector<TItemRecord> TShellFolder::Children(DWORD Flags) const {
  std::vector<TItemRecord> records;
  switch (FKind) {
    case fkDesktop: {
      // The virtual items count as folders, so a request for non-folders alone gets just matching
      // entries of the desktop folder. Home comes first, then Computer, Network and Trash, then
      // the real entries.
      if ((Flags & SHCONTF_FOLDERS) != 0) {
        TItemRecord home = VirtualRecord(ikHome);
        home.Name = HomeFolder();
        records.push_back(home);
        for (TItemKind kind : {ikComputer, ikNetwork, ikTrash}) records.push_back(VirtualRecord(kind));
      }
      // A desktop folder that is home itself means "no desktop folder".
      if (FPath != HomeFolder())
        for (auto& entry : FolderEntries(FPath, Flags)) records.push_back(std::move(entry));
      break;
    }
    case fkComputer:
      if ((Flags & SHCONTF_FOLDERS) != 0)
        for (const TMountEntry& mount : CurrentMounts())
          if (auto record = MountRecord(mount.MountPoint, mount.Flags)) records.push_back(std::move(*record));
      break;
    case fkFileSystem: records = FolderEntries(FPath, Flags); break;
    case fkNetwork:
    case fkTrash: break;
  }
  return records;
}

HRESULT TShellFolder::EnumObjects(HWND Owner, DWORD Flags, IEnumIDList** Enum) {
  if (Enum == nullptr) return E_INVALIDARG;
  *Enum = nullptr;
  // A folder that cannot be read is not shown as an empty one.
  if (FKind == fkFileSystem) {
    // Opened only to learn whether reading is possible; Children opens it again for the listing.
    // errno is turned into a result at once, before another call can overwrite it.
    DIR* dir = opendir(FPath.c_str());
    if (dir == nullptr) {
      const HRESULT result = ErrnoResult(errno);
      return ReportFailure(Owner, ActionOnItem(u"Cannot show what is in", FPath), FailureReason(result), result);
    }
    closedir(dir);
  }
  *Enum = CreateItemEnumerator(Children(Flags));
  return S_OK;
}

// Walks the list one item at a time, opening each child from the folder before it, and asks the
// last one for the interface. An empty list is refused, since it would name this folder itself.
HRESULT TShellFolder::BindToObject(PCItemIDList List, void*, const TGUID& Iid, void** Object) {
  if (Object == nullptr) return E_INVALIDARG;
  *Object = nullptr;
  if (IsEmptyList(List)) return E_INVALIDARG;
  TShellFolder* folder = this;
  // The loop releases whichever folder it leaves, so this object needs an extra reference too.
  // From here on exactly one reference is held to the current folder.
  AddReference();
  for (PCItemIDList at = List; !IsEmptyList(at); at = NextItem(at)) {
    auto record = ReadItem(at);
    TShellFolder* child = record ? folder->ChildFolder(*record) : nullptr;
    // The child is an object of its own and keeps nothing of its parent, so the parent can go
    // before the result is checked. On failure nothing is left to release.
    folder->_Release();
    if (child == nullptr) return E_INVALIDARG;
    folder = child;
  }
  HRESULT result = folder->QueryInterface(Iid, Object);
  // QueryInterface has added the caller's reference, so the walk's own is dropped. If the
  // interface was refused, this frees a folder that was opened on the way.
  folder->_Release();
  return result;
}

HRESULT TShellFolder::BindToStorage(PCItemIDList, void*, const TGUID&, void** Object) {
  if (Object != nullptr) *Object = nullptr;
  return E_NOTIMPL;
}

// For a list of one item the holder is this folder; for Computer, "/", "etc" it is the folder of
// "/", with Last at "etc". Last points into the caller's list and lives only as long as that does.
// The list must not be empty, and the caller releases the returned folder.
TShellFolder* TShellFolder::ParentOfLast(PCItemIDList List, PCItemIDList* Last) {
  PCItemIDList last = List;
  while (!IsEmptyList(NextItem(last))) last = NextItem(last);
  *Last = last;
  if (last == List) {
    AddReference();
    return this;
  }
  PItemIDList head = HeadOfList(List, ItemCountOf(List) - 1);
  void* parent = nullptr;
  // The result is not checked: BindToObject clears the pointer on failure, and a null pointer
  // stays null through both casts below. The first cast must name IShellFolder2, the type
  // QueryInterface stored.
  BindToObject(head, nullptr, IShellFolder2::IID, &parent);
  CoTaskMemFree(head);
  return static_cast<TShellFolder*>(static_cast<IShellFolder2*>(parent));
}

int TShellFolder::CompareItems(const TItemRecord& A, const TItemRecord& B, int Column) const {
  // Different kinds follow the order of their enum values, whatever the column. Two virtual items
  // of one kind are the same item and compare equal; mounts differ by mount point.
  if (A.Kind != B.Kind) return Order(A.Kind, B.Kind);
  if (A.Kind == ikMount) return Order(A.Name, B.Name);
  if (A.Kind != ikFile) return 0;
  // Folders come first in every column.
  if (A.IsFolderLike != B.IsFolderLike) return A.IsFolderLike ? -1 : 1;
  String nameA = UTF8ToString(A.Name), nameB = UTF8ToString(B.Name);
  int byName = CompareNoCase(nameA, nameB);
  // Names that differ only in case are different files and must not compare as equal. Byte order
  // settles them: "README" comes before "Readme".
  if (byName == 0) byName = Order(A.Name, B.Name);
  int byColumn = 0;
  if (Column == 1) byColumn = Order(A.Size, B.Size);
  else if (Column == 2) byColumn = CompareNoCase(ItemDetail(*this, A, 2), ItemDetail(*this, B, 2));
  else if (Column == 3)
    byColumn = A.ModifiedSeconds != B.ModifiedSeconds ? Order(A.ModifiedSeconds, B.ModifiedSeconds)
                                                       : Order(A.ModifiedNanoseconds, B.ModifiedNanoseconds);
  // The name breaks ties, so two files of equal size still have a fixed order. Column 0, or one
  // without a case above, sorts by name alone.
  return byColumn != 0 ? byColumn : byName;
}

HRESULT TShellFolder::CompareIDs(NativeInt Param, PCItemIDList First, PCItemIDList Second) {
  if (First == nullptr || Second == nullptr) return E_INVALIDARG;
  // The low 16 bits hold the column and the higher bits are ignored here: 0x10000003 means column
  // 3. Param is handed on whole to the deeper levels.
  int column = static_cast<int>(Param & 0xFFFF);
  // An empty list stands before any other, and two empty ones are equal. The same rule applies to
  // the remainders below, so a folder sorts before what lies inside it.
  if (IsEmptyList(First) || IsEmptyList(Second))
    return CompareResult(IsEmptyList(First) == IsEmptyList(Second) ? 0 : (IsEmptyList(First) ? -1 : 1));
  auto a = ReadItem(First), b = ReadItem(Second);
  if (!a || !b) return E_INVALIDARG;
  // Home reached directly and home reached through Computer start with items of different kinds,
  // so by kind alone they would never match. Items of the same kind skip this path lookup.
  if (FKind == fkDesktop && a->Kind != b->Kind) {
    // Home and the desktop's entries reach the file system by another route than Computer does:
    // the same folder either way is the same item.
    const auto pathA = ItemListPath(First), pathB = ItemListPath(Second);
    if (pathA && pathB && *pathA == *pathB) return CompareResult(0);
  }
  int order = CompareItems(*a, *b, column);
  if (order != 0) return CompareResult(order);
  PCItemIDList restA = NextItem(First), restB = NextItem(Second);
  if (IsEmptyList(restA) || IsEmptyList(restB))
    return CompareResult(IsEmptyList(restA) == IsEmptyList(restB) ? 0 : (IsEmptyList(restA) ? -1 : 1));
  // The first items are equal, so either one can open the folder for the rest. Each level of the
  // list takes one recursive call on a temporary child folder.
  TShellFolder* child = ChildFolder(*a);
  if (child == nullptr) return E_INVALIDARG;
  HRESULT result = child->CompareIDs(Param, restA, restB);
  child->_Release();
  return result;
}

HRESULT TShellFolder::CreateViewObject(HWND, const TGUID& Iid, void** Object) {
  if (Object == nullptr) return E_INVALIDARG;
  *Object = nullptr;
  // The details of the folder's items, and for a folder of the file system its drop target and
  // the menu of its view's empty space.
  if (Iid == IShellDetails::IID) return QueryInterface(Iid, Object);
  // Computer, Network and Trash have no path and so no drop target or menu. The desktop has one
  // and offers those of its desktop folder.
  if (FPath.empty()) return E_NOINTERFACE;
  if (Iid == IDropTarget::IID) *Object = CreateFolderDropTarget(FPath);
  else if (Iid == IContextMenu::IID) *Object = CreateFolderViewMenu(FPath);
  else return E_NOINTERFACE;
  return S_OK;
}

HRESULT TShellFolder::GetAttributesOf(Cardinal Count, PCItemIDList* Items, DWORD* InOut) {
  if (InOut == nullptr || (Count != 0 && Items == nullptr)) return E_INVALIDARG;
  // The answer is the set of attributes common to all items: if the first has A and B and the
  // second B and C, only B remains. InOut is written only at the end, so after an error it still
  // holds the request.
  DWORD request = *InOut;
  DWORD shared = request;
  for (Cardinal i = 0; i < Count; ++i) {
    if (IsEmptyList(Items[i])) return E_INVALIDARG;
    PCItemIDList last = nullptr;
    TShellFolder* parent = ParentOfLast(Items[i], &last);
    auto record = ReadItem(last);
    DWORD attributes = 0;
    bool valid = parent != nullptr && record && ItemAttributes(*parent, *record, request, attributes);
    if (parent != nullptr) parent->_Release();
    if (!valid) return HResultFromWin32(ERROR_FILE_NOT_FOUND);
    shared &= attributes;
  }
  // The mounts are read afresh at every listing, so validating has nothing more to do.
  if (Count == 0 && (request & SFGAO_VALIDATE) != 0) ++gValidations;
  *InOut = Count == 0 ? request & ~SFGAO_VALIDATE : shared;
  return S_OK;
}

HRESULT TShellFolder::GetUIObjectOf(HWND, Cardinal Count, PCItemIDList* Items, const TGUID& Iid, Cardinal*,
                                    void** Object) {
  if (Object == nullptr) return E_INVALIDARG;
  *Object = nullptr;
  // Drop targets are handled first because DropTargetOf does its own check of the count, which
  // must be one, while a menu takes any number of items above zero.
  if (Iid == IDropTarget::IID) return DropTargetOf(Count, Items, Object);
  if (Iid != IContextMenu::IID) return E_NOTIMPL;
  if (Count == 0 || Items == nullptr) return E_INVALIDARG;
  // The menu works on paths: every item must be a file or folder of the file system.
  std::vector<std::string> paths;
  for (Cardinal i = 0; i < Count; ++i) {
    auto record = ReadItem(Items[i]);
    auto path = record ? ChildPath(*record) : std::nullopt;
    if (!path) return E_INVALIDARG;
    paths.push_back(*path);
  }
  *Object = CreateItemContextMenu(std::move(paths));
  return S_OK;
}

HRESULT TShellFolder::DropTargetOf(Cardinal Count, PCItemIDList* Items, void** Object) {
  // One list holding one item: the target is looked up as a direct child, so a deeper list is
  // refused.
  if (Count != 1 || Items == nullptr || !HasOneItem(Items[0])) return E_INVALIDARG;
  auto record = ReadItem(Items[0]);
  TShellFolder* child = record ? ChildFolder(*record) : nullptr;
  if (child == nullptr) {
    // Besides folders, programs take drops: the files are handed to them.
    const auto path = record ? ChildPath(*record) : std::nullopt;
    *Object = path ? CreateProgramDropTarget(*path) : nullptr;
    return *Object != nullptr ? S_OK : E_NOINTERFACE;
  }
  // The child supplies its own drop target. Virtual folders have no path and answer E_NOINTERFACE.
  const HRESULT result = child->CreateViewObject(nullptr, IDropTarget::IID, Object);
  child->_Release();
  return result;
}

HRESULT TShellFolder::GetDisplayNameOf(PCItemIDList List, DWORD Flags, STRRET* Name) {
  if (List == nullptr || Name == nullptr) return E_INVALIDARG;
  // An empty list means the folder itself, which only the desktop can name. It gives its path for
  // parsing, but "Desktop" if SHGDN_INFOLDER is set as well.
  if (IsEmptyList(List)) {
    if (FKind != fkDesktop) return E_INVALIDARG;
    SetStrRet(Name, (Flags & SHGDN_FORPARSING) != 0 && (Flags & SHGDN_INFOLDER) == 0 ? FileNameToString(FPath) : u"Desktop");
    return S_OK;
  }
  PCItemIDList last = nullptr;
  // The name is worked out against the folder that directly holds the item, which need not be this
  // one. That folder must stay referenced until the text is made.
  TShellFolder* parent = ParentOfLast(List, &last);
  auto record = ReadItem(last);
  if (parent == nullptr || !record) {
    if (parent != nullptr) parent->_Release();
    return E_INVALIDARG;
  }
  SetStrRet(Name, ItemDisplayName(*parent, *record, Flags));
  parent->_Release();
  return S_OK;
}

// Cleans the path as text, then looks up each step and joins the items into one list.
// "/usr//lib/../bin/" leaves "usr" and "bin", and the list becomes Computer, "/", "usr", "bin".
HRESULT TShellFolder::ParsePath(const std::string& Utf8, PItemIDList* List) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // The comparison includes the end, so the text after a final slash is visited as an empty part
  // and skipped. The step to end + 1 then ends the loop.
  while (start <= Utf8.size()) {
    std::size_t end = Utf8.find('/', start);
    if (end == std::string::npos) end = Utf8.size();
    std::string part = Utf8.substr(start, end - start);
    // "." names this folder and ".." the one above, as the path reads (links are not followed).
    if (part == "..") {
      // At the root there is nothing above, so "/../etc" is read as "/etc".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  bool absolute = Utf8.starts_with('/');
  std::vector<PItemIDList> items;
  auto freeAll = [&] {
    for (PItemIDList item : items) CoTaskMemFree(item);
  };
  std::string path = absolute ? "/" : FPath;
  // Absolute paths enter through Computer and the mount "/", even when they lead into another
  // mount; its folders then appear as ordinary items below "/".
  if (absolute) {
    auto root = MountRecord("/", 0);
    if (!root) return HResultFromWin32(ERROR_PATH_NOT_FOUND);
    items.push_back(MakeItemList(VirtualRecord(ikComputer)));
    items.push_back(MakeItemList(*root));
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    path = JoinPath(path, parts[i]);
    auto record = RecordOfPath(path, parts[i]);
    if (!record) {
      freeAll();
      // Only a missing last part is a missing file. For "/usr/nope/x" the lookup stops at "nope",
      // and the path is reported as not found.
      return HResultFromWin32(i + 1 == parts.size() ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
    }
    items.push_back(MakeItemList(*record));
  }
  *List = JoinLists(std::vector<PCItemIDList>(items.begin(), items.end()));
  // JoinLists has copied the bytes, so the single items are freed on success and on failure alike.
  freeAll();
  return *List != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT TShellFolder::ParseDisplayName(HWND, void*, const WideChar* Name, Cardinal* Eaten, PItemIDList* List,
                                       DWORD* Attributes) {
  if (List == nullptr) return E_INVALIDARG;
  *List = nullptr;
  if (Name == nullptr || Name[0] == 0) return E_INVALIDARG;
  String text(Name);
  std::string utf8 = FileNameToBytes(text);
  HRESULT result = E_INVALIDARG;
  // Only the desktop takes virtual names and absolute paths, because lists of both kinds start
  // there. A file-system folder takes relative paths, and the other folders keep E_INVALIDARG.
  if (FKind == fkDesktop) {
    for (const auto& [parsingName, kind] : kVirtualNames)
      if (utf8 == parsingName) {
        *List = MakeItemList(VirtualRecord(kind));
        result = S_OK;
      }
    if (utf8.starts_with('/')) result = ParsePath(utf8, List);
  } else if (FKind == fkFileSystem && !utf8.starts_with('/')) {
    result = ParsePath(utf8, List);
  }
  if (Failed(result)) return result;
  if (Eaten != nullptr) *Eaten = static_cast<Cardinal>(text.size());
  if (Attributes != nullptr && *Attributes != 0) {
    PCItemIDList item = *List;
    // The item was parsed, so failing to read its attributes does not fail the call; it reports
    // none.
    if (Failed(GetAttributesOf(1, &item, Attributes))) *Attributes = 0;
  }
  return S_OK;
}

HRESULT RenameItem(HWND Owner, const std::string& Folder, const std::string& Name, const String& NewName) {
  // The checks run on the bytes the file system will see. With a NAME_MAX of 255, 200 letters of
  // two bytes each make 400 bytes and are refused, though the text has only 200 characters.
  std::string newName = FileNameToBytes(NewName);
  const String what = ActionOnItem(u"Cannot rename", Name) + u" to \"" + NameInMessage(NewName) + u"\"";
  auto refuse = [&](const String& Why) { return ReportFailure(Owner, what, Why, HResultFromWin32(ERROR_INVALID_NAME)); };
  if (newName.empty()) return refuse(u"A name cannot be empty.");
  if (newName == "." || newName == "..") return refuse(u"\".\" and \"..\" stand for the folder and its parent.");
  if (newName.find('/') != std::string::npos) return refuse(u"A name cannot contain \"/\".");
  if (newName.size() > NAME_MAX)
    return refuse(Format(u"A name may be %d bytes long at most; this one has %d.", {NAME_MAX, Integer(newName.size())}));
  // An unchanged name is a success without touching the disk; otherwise the item would collide
  // with itself and be reported as taken.
  if (newName == Name) return S_OK;
  // Never replace another item silently: a taken name fails as it does everywhere in the shell.
  if (const int error = RenameNoReplace(JoinPath(Folder, Name), JoinPath(Folder, newName)); error != 0) {
    const HRESULT result = ErrnoResult(error);
    return ReportFailure(Owner, what,
                         error == EEXIST ? String(u"An item of that name is already in the folder.") : FailureReason(result),
                         result);
  }
  return S_OK;
}

HRESULT TShellFolder::SetNameOf(HWND Owner, PCItemIDList List, const WideChar* Name, DWORD, PItemIDList* NewList) {
  if (NewList != nullptr) *NewList = nullptr;
  if (!HasOneItem(List) || Name == nullptr) return E_INVALIDARG;
  auto record = ReadItem(List);
  // Only entries of a real folder can be renamed. Home, mounts and the virtual items are refused
  // without a message.
  if (!record || record->Kind != ikFile || FPath.empty()) return E_INVALIDARG;
  if (const HRESULT renamed = RenameItem(Owner, FPath, record->Name, Name); renamed != S_OK) return renamed;
  if (NewList != nullptr) {
    const std::string newName = FileNameToBytes(Name);
    // The record is read again under the new name, because the old list still carries the old one
    // and no longer finds the item.
    auto renamed = RecordOfPath(JoinPath(FPath, newName), newName);
    if (!renamed) return HResultFromWin32(ERROR_FILE_NOT_FOUND);
    *NewList = MakeItemList(*renamed);
  }
  return S_OK;
}

HRESULT TShellFolder::EnumSearches(IUnknown** Enum) {
  if (Enum != nullptr) *Enum = nullptr;
  return E_NOTIMPL;
}

HRESULT TShellFolder::GetDefaultColumn(DWORD, Cardinal* Sort, Cardinal* Display) {
  if (Sort != nullptr) *Sort = 0;
  if (Display != nullptr) *Display = 0;
  return S_OK;
}

HRESULT TShellFolder::GetDefaultColumnState(Cardinal Column, SHCOLSTATEF* State) {
  const TDetailColumn* column = DetailColumn(Column);
  if (State == nullptr || column == nullptr) return E_INVALIDARG;
  *State = column->State;
  return S_OK;
}

HRESULT TShellFolder::GetDetailsOf(PCItemIDList List, Cardinal Column, SHELLDETAILS* Details) {
  const TDetailColumn* column = DetailColumn(Column);
  if (Details == nullptr || column == nullptr) return E_INVALIDARG;
  Details->fmt = column->Format;
  Details->cxChar = column->Width;
  // No list at all asks for the column's heading. An empty list is different: it names no item and
  // is refused below.
  if (List == nullptr) {
    SetStrRet(&Details->str, column->Heading);
    return S_OK;
  }
  PCItemIDList last = nullptr;
  TShellFolder* parent = IsEmptyList(List) ? nullptr : ParentOfLast(List, &last);
  auto record = parent != nullptr ? ReadItem(last) : std::nullopt;
  if (!record) {
    if (parent != nullptr) parent->_Release();
    return E_INVALIDARG;
  }
  SetStrRet(&Details->str, ItemDetail(*parent, *record, Column));
  parent->_Release();
  return S_OK;
}

}  // namespace shellns

// Counts the calls to GetAttributesOf that had no items and asked for SFGAO_VALIDATE, over all
// folders since the start.
Integer ShellFolderValidations() { return shellns::gValidations.load(); }
