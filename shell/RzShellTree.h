#pragma once
// TRzCustomShellTree: a tree of the shell namespace under a base folder (the desktop when empty).
// Nodes are filled from the folders' enumerations when they are first expanded, sorted in the
// folders' own name order, and refreshed against the file system by a sorted difference that
// keeps unchanged nodes (their expansion and loaded subtrees) as they are. The selected node's
// folder is SelectedFolder; setting it opens the levels on the way. Every node the tree makes
// carries a TRzShellTreeData; nodes an application adds itself are left alone.

#include <map>
#include <unordered_set>
#include <vector>

#include "platform/system/StringList.h"
#include "shell/RzBusyScopes.h"
#include "shell/RzShellItemData.h"
#include "shell/RzShellLocator.h"
#include "shell/RzTreeVw.h"

class TImageList;
class TTimer;
class TRzChangeHandlerThread;
class TRzCustomShellList;
class TRzCustomShellCombo;

enum TRzShellTreeOption {
  stoAutoFill, stoVirtualFolders, stoDesignInteractive, stoDefaultKeyHandling, stoContextMenus,
  stoDynamicRefresh, stoIncludeNonFolders, stoOleDrag, stoOleDrop, stoShowHidden, stoFilesCanBeFolders
};
using TRzShellTreeOptions = Set<TRzShellTreeOption>;
const TRzShellTreeOptions kDefaultShellTreeOptions{stoAutoFill,     stoVirtualFolders, stoDefaultKeyHandling,
                                                  stoContextMenus, stoDynamicRefresh, stoOleDrag,
                                                  stoOleDrop,      stoShowHidden};

// AllowAdd starts true.
using TRzShAddItemEvent = TMethodEvent<void(TObject* Sender, IShellFolder_NRC* ParentIShf, PCItemIDList ParentAbsIdList,
                                            PCItemIDList ItemRelIdList, Integer Attribs, bool& AllowAdd)>;
using TRzShTreeInsertItemEvent = TMethodEvent<void(TObject* Sender, TTreeNode* Node)>;
using TRzShTreeDeleteItemEvent = TMethodEvent<void(TObject* Sender, TTreeNode* Node, TRzShellTreeData* TreeData)>;

class TRzCustomShellTree : public TRzCustomTreeView {
  PUBLISHED_CLASS(TRzCustomShellTree)
  explicit TRzCustomShellTree(TComponent* AOwner);
  ~TRzCustomShellTree() override;

  // ---- properties -----------------------------------------------------------------------------
  TRzShellLocator* BaseFolder() const { return FBaseFolder.get(); }
  void SetBaseFolder(TRzShellLocator* Value);
  TRzShellLocator* SelectedFolder() const { return FSelectedFolder.get(); }
  void SetSelectedFolder(TRzShellLocator* Value);
  // The selected node's file-system path; "" when there is none.
  String SelectedPathName();
  void SetSelectedPathName(const String& Value);
  // The selected node's data; nullptr when it is no shell node.
  TRzShellTreeData* SelectedItem();
  // The list that shows the selected folder and moves the tree when it opens a folder.
  TRzCustomShellList* ShellList() const { return FShellList; }
  void SetShellList(TRzCustomShellList* Value);
  // The combo that follows the selected folder; set through the combo's ShellTree.
  TRzCustomShellCombo* ShellCombo() const { return FShellCombo; }
  TRzShellTreeOptions Options() const { return FOptions; }
  // Takes effect at once: the drop target and the watching of shown folders follow.
  void SetOptions(TRzShellTreeOptions Value);

  // ---- operations -----------------------------------------------------------------------------
  // Rebuilds the tree from BaseFolder and selects SelectedFolder again.
  void FillItems();
  // Brings the loaded part of the tree (from Node; the root when nullptr) in line with the file
  // system, keeping the selection or its nearest surviving ancestor.
  void RefreshNodes(TTreeNode* Node = nullptr);
  TRzShellTreeData* GetDataFromNode(TTreeNode* Node) const;
  TRzShellTreeData* GetShellTreeData(Integer Index) const { return GetDataFromNode(Items()->Item(Index)); }
  // The child of BaseNode whose item the parent folder compares equal to IdList; with no
  // BaseNode, the first top-level shell node.
  TTreeNode* FindNodeWithIdList(TTreeNode* BaseNode, PCItemIDList IdList);
  // Runs a refresh the watcher asked for now rather than when its delay ends.
  void Synchronize();
  // Selects the ancestor Levels above the selection (at most the root).
  void GoUp(Integer Levels);
  // Sorts Node's children in their folder's order; the whole tree for nullptr.
  void SortNode(TTreeNode* Node);
  // Records the combo that follows the tree (none unlinks).
  void LinkShellCombo(TRzCustomShellCombo* Combo);
  // Runs a context-menu command on Node: a verb ("copy", "cut", "paste", "delete") or a command
  // offset (MAKEINTRESOURCE style); the shell's answer, 1 for the root or a node of no item.
  HRESULT DoCommandForNode(TTreeNode* Node, const char* Cmd);
  // The drop effects the shell allows for Node's item (copy 1, move 2, link 4; 7 when it cannot tell).
  DWORD GetDragDropAttributesForNode(TTreeNode* Node);
  // The tree's drop-target steps, with the platform's arguments (screen points).
  virtual HRESULT OleDragEnter(IDataObject_NRC* DataObject, DWORD KeyState, TPoint Point, DWORD& Effect);
  virtual HRESULT OleDragOver(DWORD KeyState, TPoint Point, DWORD& Effect);
  virtual HRESULT OleDragLeave();
  virtual HRESULT OleDrop(IDataObject_NRC* DataObject, DWORD KeyState, TPoint Point, DWORD& Effect);
  // Makes a new folder in the selected one and shows it, its name edited when EditNow; false,
  // after a message, when none could be made.
  bool CreateNewFolder(bool EditNow);

  TRzShAddItemEvent OnAddItem;
  TRzShTreeInsertItemEvent OnInsertItem;
  TRzShTreeDeleteItemEvent OnDeleteItem;
  TNotifyEvent OnFillStart;
  TNotifyEvent OnFillComplete;
  // The help text of the context-menu command under the mouse ("" for Send To and submenus).
  TMethodEvent<void(TObject* Sender, const String& Hint)> OnPopupHint;

  void Dispatch(TMessage& Message) override;

protected:
  // Adds a child of ParentNode (a root for nullptr) for RelIdList of Folder when the options and
  // OnAddItem accept it; S_OK also when it is not accepted, the attribute query's failure else.
  virtual HRESULT AddShellNode(IShellFolder_NRC* Folder, PCItemIDList ParentAbsIdList, PCItemIDList RelIdList,
                               TTreeNode* ParentNode);
  virtual bool DoAddItem(IShellFolder_NRC* Folder, PCItemIDList ParentAbsIdList, DWORD Attributes,
                         PCItemIDList RelIdList);
  // Node's children from Folder; with no node, the root node for the base folder and its children.
  virtual void FillNode(IShellFolder_NRC* Folder, TTreeNode* Node);
  virtual void DoInsertItem(TTreeNode* Node);
  virtual void PopulateNode(TTreeNode* Node);
  virtual void DoFillStart();
  virtual void DoFillComplete();
  // A mount came or went: the drives are checked again and the tree refreshed.
  virtual void DeviceChange(TMessage& Message);
  // Shows Node's shell context menu at Point (client coordinates) and runs the chosen command.
  virtual void ProcessMenu(TTreeNode* Node, TPoint Point);
  // Drops Node on entry Index of the Send To submenu last shown.
  virtual void ProcessSendTo(TTreeNode* Node, Integer Index);
  void DoNodeContextMenu(TTreeNode* Node, TPoint& Pos, TPopupMenu*& Menu) override;
  // Scrolls near the edges and opens a node the pointer rests on (client coordinates).
  virtual void OleDragScroll(TPoint Point);
  // The window shell calls may show their messages over: the form's, none while errors are quiet.
  HWND OwnerWindow();

  TTreeNode* FDragNode = nullptr;                      // the node being dragged
  IDataObject_NRC* FIDataObject = nullptr;             // the running drag's data
  IDropTarget_NRC* FIDropTarget = nullptr;             // the tree's registered drop target
  IDataObject_NRC* FILastDropDataObject = nullptr;     // the data dragged over the tree
  DWORD FInitialDropKeyState = 0;
  Cardinal FLastAutoScrollTick = 0;
  TPoint FLastAutoOpenPos;                             // where the pointer began to rest
  Cardinal FLastAutoOpenTick = 0;

  bool CanExpand(TTreeNode* Node) override;
  // Opens each folder of the branch once, nearest the top first: a link to a folder opened
  // already is shown, with its expander for the user, but not opened again. A folder gone since
  // it was listed leaves the tree; those that cannot be opened for another reason stay closed and
  // are named in one box at the end.
  void ExpandBranch(TTreeNode* Node) override;
  bool CanEdit(TTreeNode* Node) override;
  void Edit(TTreeNode* Node, String Text) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void Change(TTreeNode* Node) override;
  void Delete(TTreeNode* Node) override;
  void GetImageIndex(TTreeNode* Node) override;
  void GetSelectedIndex(TTreeNode* Node) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  void Paint() override;
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // The tree's own messages: a watched folder changed; the rows in view changed.
  static constexpr UINT kChangeNotify = WM_USER + 101, kWatchShown = WM_USER + 104;
  // Tells the linked list and combo of the selected node.
  void SelectionToLinks();
  void BaseFolderChanged();
  void SelectedFolderChanged();
  void SelectIdList(PCItemIDList IdList);
  DWORD EnumFlags() const;
  // Whether Node's folder is one of the folders above it (a link to "." or to a parent): opening
  // it would show the same folders again, without end.
  bool LeadsAbove(TTreeNode* Node);
  void RefreshNode(TTreeNode* Node, TTreeNode*& Remembered);
  void EndMenu(IContextMenu_NRC* ContextMenu, HMENU Menu);
  // The deferred work: Tag says which (kTimerRefresh); a newer request replaces an older one.
  void StartTimer(NativeInt Tag, Cardinal Milliseconds);
  void TimerExpired();
  void Rename(TTreeNode* Node, TRzShellTreeData* Data, const String& Name);
  bool MenuMessage(TMessage& Message);
  void RegisterDropTarget();
  void RevokeDropTarget();
  // Watches the folders whose children the tree shows, while stoDynamicRefresh is on and the
  // window exists; otherwise stops watching.
  void WatchShownFolders();
  // The same with every watch made again: a folder deleted and made anew under its old name is
  // watched, not the one that went.
  void WatchAfresh();
  void StopWatching();
  // The rows in view, top to bottom.
  std::vector<TTreeNode*> NodesOnScreen();
  // The nodes whose folders a refresh needs to hear from, most wanted first.
  std::vector<TTreeNode*> FoldersToWatch();
  void BeginDrag(TTreeNode* Node, TMouseButton Button);
  void DoOleDrag(TMouseButton Button);
  TTreeNode* DropNodeAt(TPoint Client, IDropTarget_NRC*& Target);

  std::unique_ptr<TRzShellLocator> FBaseFolder;
  std::unique_ptr<TRzShellLocator> FSelectedFolder;
  TRzShellTreeOptions FOptions = kDefaultShellTreeOptions;
  TImageList* FSystemImages = nullptr;  // shares the system's small icons
  bool FQuickSelect = false;
  Integer FIgnoreChanges = 0;
  Integer FIgnoreErrors = 0;
  bool FEatExpand = false;
  TTreeNode* FLastNode = nullptr;
  // Refreshes wait while the tree works with nodes across a possible message loop (its menu, a
  // drag, a box); one asked for meanwhile runs after.
  TRefreshHolds FRefresh;
  // How the last listing of a folder ended: a folder that could not be listed stays closed, and
  // expand-all tells one that is gone from one that cannot be read.
  HRESULT FListingResult = S_OK;
  // Inside expand-all, which brings the watch up to date once, after its walk.
  Integer FExpandingBranch = 0;
  // The next change notification is the tree's own doing (a rename, a new folder).
  bool FIgnoreNextChangeNotify = false;
  TTimer* FTimer = nullptr;
  TRzChangeHandlerThread* FChangeHandlerThread = nullptr;
  std::map<String, Integer> FWatched;          // the folders watched, with their slots
  std::vector<TTreeNode*> FWatchedOnScreen;    // the rows in view when the watch was last set
  IContextMenu_NRC* FActiveContextMenu = nullptr;  // the menu being tracked, not owned
  TStringList* FSendTo = nullptr;                   // the Send To entries, made when first shown
  // The data of the nodes the tree made (an application's nodes carry data of their own).
  std::unordered_set<TRzShellTreeData*> FOwnData;
  TRzCustomShellList* FShellList = nullptr;
  TRzCustomShellCombo* FShellCombo = nullptr;
  // Inside a key's handling: the list follows the selection only once the keys rest.
  Integer FKeyDepth = 0;
};

// The shell tree with its properties published.
class TRzShellTree : public TRzCustomShellTree {
  PUBLISHED_CLASS(TRzShellTree)
  explicit TRzShellTree(TComponent* AOwner) : TRzCustomShellTree(AOwner) {}
};
