#pragma once
// The data the shell tree, list and combo keep per item, with the folder test and the attribute
// query the tree and the list share.

#include "shell/RzShellUtils.h"

// The attribute requests: copy, move, link, rename, delete, the display bits, file-system
// ancestor, folder, file system and stream; the tree's also asks whether there are sub-folders.
constexpr DWORD kTreeItemAttributeRequest = 0xF04FC037u;
constexpr DWORD kListItemAttributeRequest = 0x704FC037u;

// Whether an item with these attributes is shown as a folder: it must carry the folder bit, and
// unless files may count as folders the stream bit must be clear (so archives the namespace
// opens as folders count as files).
bool IsFolderItem(DWORD Attributes, bool FilesCanBeFolders);

// The attributes of one item of Parent, asked with Request. On a removable drive the read-only
// bit is not asked. When the folder cannot answer, the request itself comes back: callers get
// every bit they asked for rather than none.
DWORD ShellItemAttributes(IShellFolder_NRC* Parent, PCItemIDList RelativeList, const String& PathName, DWORD Request);

// ---- the item data --------------------------------------------------------------------------------
// One object per displayed item remembers where the item lives in the namespace. The lists and
// folder references a data object holds are its own: it frees and releases them. Lists handed
// out are the object's (valid until the next change); folders handed out carry no reference for
// the caller. A null or empty absolute list is the desktop.

// One node of the shell tree: its list relative to the parent node's folder, its absolute list
// and its own folder, both worked out when first asked for and kept.
class TRzShellTreeData {
public:
  explicit TRzShellTreeData(TObject* Owner) : FOwner(Owner) {}
  ~TRzShellTreeData();
  TRzShellTreeData(const TRzShellTreeData&) = delete;
  TRzShellTreeData& operator=(const TRzShellTreeData&) = delete;

  // With a parent List is relative to the parent's folder; without one (a root) List is
  // absolute. Copies are kept.
  void InitIdLists(TRzShellTreeData* Parent, PCItemIDList List);
  TObject* Owner() const { return FOwner; }
  TRzShellTreeData* Parent() const { return FParent; }
  PCItemIDList RelativeIdList() const { return FRelPidl; }
  // A rename's new relative list: the caches start again from it.
  void SetRelativeIdList(PCItemIDList List);
  PCItemIDList AbsoluteIdList();
  // The parent node's folder; a root asks the namespace for the folder above it (none when
  // there is none).
  IShellFolder_NRC* ParentIShf();
  // The node's own folder; the desktop for the desktop (raises EOleSysError when even that fails).
  IShellFolder_NRC* ThisIShf();
  DWORD Attributes();
  // Whether the parent folder lets the item be renamed (never for a root or the desktop).
  bool Editable();
  String PathName();
  // A mount point, "/" included (what the tree watches with its subtree).
  bool IsRootDir();
  // Drops the worked-out absolute list and folder; a root keeps its absolute list, which is the
  // one thing it was given.
  void Flush();
  HRESULT GetIDropTarget(HWND Window, IDropTarget_NRC*& DropTarget);

  void* Data = nullptr;  // the application's

private:
  TObject* FOwner;
  TRzShellTreeData* FParent = nullptr;
  PItemIDList FRelPidl = nullptr;
  PItemIDList FAbsPidl = nullptr;
  IShellFolder_NRC* FThisIshf = nullptr;
  IShellFolder_NRC* FParentIShf = nullptr;  // a root's only
};

// What a shell list gives the data of its items: the folder on show, that folder's absolute
// list, its detail-column source (none for the default columns) and whether items that are
// both folder and file count as folders.
class IRzShellListDataOwner {
public:
  virtual IShellFolder_NRC* ListFolder() = 0;
  virtual PCItemIDList ListFolderIdList() = 0;
  virtual IShellDetails_NRC* ListShellDetails() = 0;
  virtual bool ListFilesCanBeFolders() = 0;

protected:
  ~IRzShellListDataOwner() = default;
};

// One item of the shell list, with its display name and column texts kept once asked for.
class TRzShellListData {
public:
  explicit TRzShellListData(IRzShellListDataOwner* Owner) : FOwner(Owner) {}
  ~TRzShellListData();
  TRzShellListData(const TRzShellListData&) = delete;
  TRzShellListData& operator=(const TRzShellListData&) = delete;

  IRzShellListDataOwner* Owner() const { return FOwner; }
  PCItemIDList RelativeIdList() const { return FRelPidl; }
  // Takes List itself (the item frees it from now on) and forgets what it had worked out.
  void SetRelativeIdList(PItemIDList List);
  PCItemIDList AbsoluteIdList();
  DWORD Attributes();
  bool Editable() { return (Attributes() & SFGAO_CANRENAME) != 0; }
  bool IsFileSystem() { return (Attributes() & SFGAO_FILESYSTEM) != 0; }
  bool IsFolder() { return IsFolderItem(Attributes(), FOwner->ListFilesCanBeFolders()); }
  // Whether the folder still knows the item.
  bool IsValid();
  // Shortcuts are symbolic links here.
  bool IsLnkShortcut() { return (Attributes() & SFGAO_LINK) != 0; }
  String DisplayName();
  String PathName() { return PidlToPath(AbsoluteIdList()); }
  String FileName();
  String Size();
  String FileType();
  String Modified();
  // The text of a list column: none for the name column; the folder's own detail columns when
  // the list shows them, else size, type and modification time.
  String GetColText(Integer Column);
  // Forgets the absolute list, the display name and the column texts.
  void Flush();

  void* Data = nullptr;  // the application's

private:
  void FillTexts();

  IRzShellListDataOwner* FOwner;
  PItemIDList FAbsPidl = nullptr;
  PItemIDList FRelPidl = nullptr;
  String FDisplayName;
  bool FDataValid = false;
  String FSize, FType, FModified;
};

// One entry of the shell combo: a folder by its parent folder and its list within it.
class TRzShellComboData {
public:
  explicit TRzShellComboData(TObject* Owner) : FOwner(Owner) {}
  ~TRzShellComboData();
  TRzShellComboData(const TRzShellComboData&) = delete;
  TRzShellComboData& operator=(const TRzShellComboData&) = delete;

  // Copies both lists and holds ParentFolder (may be none) with a reference.
  void InitIdLists(IShellFolder_NRC* ParentFolder, PCItemIDList ParentList, PCItemIDList RelList);
  TObject* Owner() const { return FOwner; }
  PCItemIDList ParentIdList() const { return FParentPidl; }
  IShellFolder_NRC* ParentIShf() const { return FIShfParent; }
  PCItemIDList RelativeIdList() const { return FRelPidl; }
  PCItemIDList AbsoluteIdList() const { return FAbsPidl; }
  // The entry's own folder, bound on first use; raises EOleSysError when it cannot be had.
  IShellFolder_NRC* ThisIShf();

  void* Data = nullptr;  // the application's

private:
  TObject* FOwner;
  IShellFolder_NRC* FIShfParent = nullptr;
  PItemIDList FParentPidl = nullptr;
  PItemIDList FRelPidl = nullptr;
  PItemIDList FAbsPidl = nullptr;
  IShellFolder_NRC* FThisIshf = nullptr;
};
