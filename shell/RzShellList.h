#pragma once
// TRzCustomShellList: a list view of the items of one shell folder (Folder). Items are listed in
// one pass and their captions, column texts and icons produced only when the view asks for them;
// a refresh compares the shown items with a new listing as two sorted lists, so that unchanged
// items keep their place and selection. The folder is watched for changes (debounced), files
// are filtered by masks, items open, rename in place, drag and take drops like the shell's own.
// The columns are the folder's own where it describes them. A linked shell tree or combo follows
// the folder and is followed.

#include <set>
#include <vector>

#include "shell/RzBusyScopes.h"
#include "shell/RzListVw.h"
#include "shell/RzShellItemData.h"
#include "shell/RzShellLocator.h"
#include "shell/RzShellTree.h"

class TImageList;
class TTimer;
class TRzChangeHandlerThread;
class TRzCustomShellCombo;

enum TRzShellListOption {
  sloAutoFill, sloNonFilesystemAncestors, sloDesignInteractive, sloDefaultKeyHandling, sloContextMenus,
  sloDontChangeFolder, sloDontGoBelowBase, sloDynamicRefresh, sloHideFoldersWhenLinkedToTree, sloOleDrag,
  sloOleDrop, sloFolderContextMenu, sloShowHidden, sloFilesCanBeFolders
};
using TRzShellListOptions = Set<TRzShellListOption>;
const TRzShellListOptions kDefaultShellListOptions{sloAutoFill,     sloNonFilesystemAncestors, sloDefaultKeyHandling,
                                                  sloContextMenus, sloDynamicRefresh,         sloOleDrag,
                                                  sloOleDrop,      sloFolderContextMenu,      sloShowHidden,
                                                  sloFilesCanBeFolders};

enum TRzCustomShellList_LCS { lcsNone, lcsShellDetails, lcsDefault };

using TRzShListDeleteItemEvent = TMethodEvent<void(TObject* Sender, TListItem* Node, TRzShellListData* ListData)>;
// Handled starts false; a handler that sets it keeps the default command from running.
using TRzShDblClickOpenEvent = TMethodEvent<void(TObject* Sender, bool& Handled)>;

class TRzCustomShellList : public TRzCustomListView, public IRzShellListDataOwner {
  PUBLISHED_CLASS(TRzCustomShellList)
  explicit TRzCustomShellList(TComponent* AOwner);
  ~TRzCustomShellList() override;

  // ---- properties -----------------------------------------------------------------------------
  TRzShellLocator* Folder() const { return FFolder.get(); }
  void SetFolder(TRzShellLocator* Value) { FFolder->Assign(Value); }
  // Masks separated by ";" ("*.txt;*.LOG"); "", "*" and "*.*" show every file. Folders always show.
  String FileFilter() const { return FFileFilter; }
  void SetFileFilter(const String& Value);
  TRzShellListOptions Options() const { return FOptions; }
  void SetOptions(TRzShellListOptions Value);
  // 1-based column; negative sorts descending, 0 leaves the list in its listing order.
  Integer SortColumn() const { return FSortColumn; }
  void SetSortColumn(Integer Value);
  TRzShellListData* SelectedItem() { return GetDataFromItem(Selected()); }
  IShellFolder_NRC* _IShellFolder() const { return FIShf; }
  TRzCustomShellTree* ShellTree() const { return FShellTree; }
  TRzCustomShellCombo* ShellCombo() const { return FShellCombo; }

  // ---- operations -----------------------------------------------------------------------------
  // Rebuilds the list from Folder.
  void FillItems();
  // Brings the list up to date with the folder, touching only added, removed or changed items.
  void RefreshItems();
  // Shows the folder Levels above the current one (the linked tree or combo go there).
  void GoUp(Integer Levels);
  void OpenItem(TListItem* Item);
  void OpenSelectedItems();
  // Makes a new folder in Folder, its name edited when EditNow; false when none could be made.
  bool CreateNewFolder(bool EditNow);
  void SelectAll() override;
  // The number of selected items that are shell items.
  Integer ShellSelCount();
  void SortList();
  // Runs a refresh the watcher asked for now, in the linked controls too when ApplyToGroup.
  void Synchronize(bool ApplyToGroup);
  // Runs a context-menu command (a verb such as "delete", or a command offset) on one item, on
  // the selection, or on the folder itself (which raises when the folder has no menu; a command
  // that fails has told the user why).
  HRESULT DoCommandForItem(TListItem* Item, const char* Cmd);
  HRESULT DoCommandForAllSelected(const char* Cmd);
  void DoCommandForFolder(const char* Cmd);
  // Copy 1, move 2, link 4 as the folder allows them for one item or the selected items (0 for
  // none, or for an item that is no shell item); a failing query raises.
  DWORD GetDragDropAttributesForItem(TListItem* Item);
  DWORD GetDragDropAttributesForAllSelected();
  // An interface of the folder's for the selected shell items (E_FAIL for none), or for one item
  // (E_INVALIDARG for an item that is no shell item); the caller releases it.
  virtual HRESULT GetUIObjectOfSelected(const TGUID& IID, void*& Obj);
  virtual HRESULT GetUIObjectOfItem(TListItem* Item, const TGUID& IID, void*& Obj);
  // Shows Item's shell context menu at Point (client coordinates) and runs the choice on Item.
  virtual void ProcessMenu(TListItem* Item, TPoint Point);
  // Drops the selected items on Send To entry Index (of the entries listed when the submenu
  // last opened).
  virtual void ProcessSendTo(Integer Index);
  TRzShellListData* GetDataFromItem(TListItem* Item) const;
  // The list's drop-target steps, with the platform's arguments (screen points).
  virtual HRESULT OleDragEnter(IDataObject_NRC* DataObject, DWORD KeyState, TPoint Point, DWORD& Effect);
  virtual HRESULT OleDragOver(DWORD KeyState, TPoint Point, DWORD& Effect);
  virtual HRESULT OleDragLeave();
  virtual HRESULT OleDrop(IDataObject_NRC* DataObject, DWORD KeyState, TPoint Point, DWORD& Effect);
  // Raises EInvalidCast when the item carries data of another kind.
  TRzShellListData* GetShellListData(Integer Index) const;

  // ---- links ----------------------------------------------------------------------------------
  // The tree selected Node: the list shows its folder.
  void TreeNodeSelected(TTreeNode* Node);
  void LinkShellTree(TRzCustomShellTree* Tree);
  void LinkShellCombo(TRzCustomShellCombo* Combo);

  TRzShAddItemEvent OnAddItem;
  TRzShListDeleteItemEvent OnDeleteItem;
  TRzShDblClickOpenEvent OnDblClickOpen;
  TNotifyEvent OnFillComplete;
  TNotifyEvent OnFillStart;
  TNotifyEvent OnFolderChanged;
  TMethodEvent<void(TObject* Sender, const String& Hint)> OnPopupHint;

  void Dispatch(TMessage& Message) override;

  // IRzShellListDataOwner
  IShellFolder_NRC* ListFolder() override { return FIShf; }
  PCItemIDList ListFolderIdList() override { return FIShfPidl; }
  IShellDetails_NRC* ListShellDetails() override { return FIShellDetails; }
  bool ListFilesCanBeFolders() override { return FOptions.Contains(sloFilesCanBeFolders); }

protected:
  virtual bool DoAddItem(IShellFolder_NRC* Folder, PCItemIDList ParentAbsIdList, DWORD Attributes,
                         PCItemIDList RelIdList);
  virtual void FillFolder(IShellFolder_NRC* Folder, PCItemIDList AbsIdList);
  virtual void BuildFilterLookup();
  virtual bool PassesFilter(const String& Name, DWORD Attributes);
  virtual void FreeFilterLookup();
  // True when the default action is to run (OnDblClickOpen did not handle it).
  virtual bool DoDblClickOpen();
  virtual void DoFillComplete();
  virtual void DoFillStart();
  virtual void DoFolderChanged();
  virtual void StartMonitoring();
  virtual void DeviceChange(TMessage& Message);
  // Shows the selection's shell context menu at Point (screen coordinates) and runs the choice.
  virtual void ProcessMenuForAllSelected(TPoint Point);
  // Shows the folder's own menu at Point (screen coordinates) and runs the choice; New Folder
  // makes the folder with its name open for editing.
  void ProcessFolderMenu(TPoint Point);
  void DoContextPopup(TPoint MousePos, bool& Handled) override;

  bool CanEdit(TListItem* Item) override;
  void Edit(TListItem* Item, String Text) override;
  void Delete(TListItem* Item) override;
  void ColClick(TListColumn* Column) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void InsertItem(TListItem* Item) override;
  void DoItemContextMenu(TListItem* Item, TPoint& Pos, TPopupMenu*& Menu) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // The window shell calls may show their messages over.
  HWND OwnerWindow();
  // Scrolls a line towards an edge the pointer is near, at most every 100 ms (client coordinates).
  virtual void OleDragScroll(TPoint Point);

  IDropTarget_NRC* FIDropTarget = nullptr;          // the list's registered drop target
  IDataObject_NRC* FILastDropDataObject = nullptr;  // the data dragged over the list
  DWORD FInitialDropKeyState = 0;
  Cardinal FLastAutoScrollTick = 0;

private:
  void FolderChanged();
  DWORD EnumFlags() const;
  bool AcceptItem(PCItemIDList FolderAbsIdList, PCItemIDList RelIdList, DWORD& Attributes);
  void AddNewShellItem(PItemIDList RelIdList);
  void AddHandedOver(TRzShellListData* Data, DWORD Attributes);
  void ClearItems();
  void UpdateColumns();
  void SaveColumnWidths();
  void LookUpShellDetails();
  void ReleaseShellDetails();
  void BuildDefaultColumns();
  void BuildDetailColumns();
  void RegisterDropTarget();
  void RevokeDropTarget();
  struct TDropSpot;
  TDropSpot DropSpotAt(TPoint Client);
  // The drop target of the folder shown (none when it takes no drops); the caller releases it.
  IDropTarget_NRC* FolderDropTarget();
  void DisplayInfo(LVITEM& Item);
  void NavigateTo(PCItemIDList AbsIdList);
  void RunDefaultCommand(const std::vector<PCItemIDList>& Items);
  std::vector<PCItemIDList> SelectedRelIdLists();
  HRESULT UIObjectOf(const std::vector<PCItemIDList>& Items, const TGUID& IID, void*& Obj);
  DWORD DragDropAttributesOf(const std::vector<PCItemIDList>& Items);
  // The shell context menu of Items at a screen point; the rename command edits RenameItem.
  void TrackShellMenu(const std::vector<PCItemIDList>& Items, TPoint Screen, bool CanRename, TListItem* RenameItem);
  void SendItemsTo(Integer Index, const std::vector<PCItemIDList>& Items);
  // A change settled, or a refresh held back may run: the linked controls first, then the list
  // leaves its folder if it is gone, or is brought up to date.
  void TimerExpired();
  // When the list's folder is gone, moves to its nearest existing parent; false when it is there.
  bool LeaveRemovedFolder();
  void ChangeNotified();
  void DeferredEdit();
  void RightButtonReleased(TMessage& Message);
  void BeginDrag(TMouseButton Button);
  void Rename(TListItem* Item, TRzShellListData* Data, const String& Name);
  void RenameAsked(TListItem* Item);
  bool FolderIsReadOnly();

  TRzCustomShellList_LCS FLastColState = lcsNone;
  bool FLastFolderWasDir = false;
  IShellFolder_NRC* FIShf = nullptr;
  PItemIDList FIShfPidl = nullptr;
  IShellDetails_NRC* FIShellDetails = nullptr;  // the folder's detail columns, or none
  std::unique_ptr<TRzShellLocator> FFolder;
  TRzShellListOptions FOptions = kDefaultShellListOptions;
  String FFileFilter;
  std::unique_ptr<std::set<String>> FFilterLookupTable;  // upper-cased names that pass
  std::vector<String> FFilterExtensions;
  TTimer* FTimer = nullptr;
  TRzCustomShellTree* FShellTree = nullptr;
  TRzCustomShellCombo* FShellCombo = nullptr;
  IContextMenu_NRC* FActiveContextMenu = nullptr;
  Integer FSortColumn = 1;
  Integer FIgnoreChanges = 0;
  bool FIgnoreNextChangeNotify = false;
  TRzChangeHandlerThread* FChangeHandlerThread = nullptr;
  String FDeferredEditName;
  // The right-button release that ends a right-button drag must not open a menu.
  bool FSkipRButtonUp = false;
  // Refreshes wait while the list works with its items across a possible message loop (its menu,
  // a drag, a box while a folder is listed); one asked for meanwhile runs after.
  TRefreshHolds FRefresh;
  bool FDragging = false;  // this list's own drag runs
  // The hand-over to InsertItem while an item is added.
  TRzShellListData* FCurrentItemData = nullptr;
  DWORD FCurrentItemFlags = 0;
  bool FDeletingItems = false;
  // The Enter that ends a caption edit reaches the list as a character too; it opens nothing.
  bool FEatEditEnter = false;
  TImageList* FSmallImages = nullptr;
  TImageList* FLargeImages = nullptr;
  TStringList* FSendTo = nullptr;
  // The data of the items the list made (an application's items carry data of their own).
  std::set<TRzShellListData*> FOwnData;
};

class TRzShellList : public TRzCustomShellList {
  PUBLISHED_CLASS(TRzShellList)
  explicit TRzShellList(TComponent* AOwner) : TRzCustomShellList(AOwner) {}

private:
  // The linked control decides the folder; only a list on its own keeps one.
  bool IsFolderStored() const { return ShellTree() == nullptr && ShellCombo() == nullptr; }
};
