// The shell tree: filling from the namespace, lazy expansion, icons, sorting, and selection by
// item-ID list.
#include "shell/RzShellTree.h"

#include <deque>
#include <set>

#include "platform/classes/ComObj.h"
#include "platform/classes/Properties.h"
#include "platform/classes/Timer.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/ImageList.h"
#include "platform/shellns/Failures.h"
#include "platform/shellns/PathWithin.h"
#include "platform/shellns/ShellFolder.h"
#include "platform/shellns/ShellFileInfo.h"
#include "shell/RzBusyScopes.h"
#include "shell/RzShellCombo.h"
#include "shell/RzShellCtrls.h"
#include "shell/RzShellList.h"

const TClassInfo& TRzCustomShellTree::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TRzCustomShellTree, TRzCustomTreeView>(u"TRzCustomShellTree").Build();
  return info;
}

const TClassInfo& TRzShellTree::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassBuilder<TRzShellTree, TRzCustomShellTree> b(u"TRzShellTree");
    PublishRzTreeViewProperties(b, 3);
    b.Property(u"ShowRoot", &TRzShellTree::ShowRoot, &TRzShellTree::SetShowRoot).Default(false);
    b.Redeclare(u"Height").Default(150);
    b.Redeclare(u"Width").Default(150);
    b.Property(u"BaseFolder", &TRzShellTree::BaseFolder, &TRzShellTree::SetBaseFolder);
    b.Property(u"Options", &TRzShellTree::Options, &TRzShellTree::SetOptions).Default(kDefaultShellTreeOptions);
    b.Property(u"OnAddItem", &TRzShellTree::OnAddItem);
    b.Property(u"OnDeleteItem", &TRzShellTree::OnDeleteItem);
    b.Property(u"OnFillComplete", &TRzShellTree::OnFillComplete);
    b.Property(u"OnFillStart", &TRzShellTree::OnFillStart);
    b.Property(u"OnInsertItem", &TRzShellTree::OnInsertItem);
    b.Property(u"OnPopupHint", &TRzShellTree::OnPopupHint);
    b.Property(u"ShellList", &TRzShellTree::ShellList, &TRzShellTree::SetShellList);
    return b.Build();
  }();
  return info;
}

namespace {
const bool kEnumNames = [] {
  RegisterEnum<TRzShellTreeOption>({u"stoAutoFill", u"stoVirtualFolders", u"stoDesignInteractive",
                                    u"stoDefaultKeyHandling", u"stoContextMenus", u"stoDynamicRefresh",
                                    u"stoIncludeNonFolders", u"stoOleDrag", u"stoOleDrop", u"stoShowHidden",
                                    u"stoFilesCanBeFolders"});
  return true;
}();

constexpr UINT kDeferredFill = WM_USER + 103;
enum : NativeInt { kTimerIdle = 0, kTimerListSelect = 1, kTimerRefresh = 2 };
// Arrow keys run through folders without making the linked list list each of them.
constexpr Cardinal kKeySelectDelay = 500;
// A burst of changes settles before the tree lists again: sooner while the user works in it.
constexpr Cardinal kRefreshDelayFocused = 400, kRefreshDelayUnfocused = 2000;
// Has-subfolder, file-system, folder, file-system ancestor, removable, hidden, share, link,
// ghosted and slow; the stream bit too where the shell knows it.
constexpr DWORD kNodeAttributes = 0xF20BC000u, kNodeAttributesWithStream = 0xF24BC000u;

// Shell nodes in their parent folder's order (the low word of its answer, signed).
Integer CompareShellNodes(TTreeNode* Node1, TTreeNode* Node2, NativeInt Tree) {
  auto* tree = reinterpret_cast<TRzCustomShellTree*>(Tree);
  TRzShellTreeData* a = tree->GetDataFromNode(Node1);
  TRzShellTreeData* b = tree->GetDataFromNode(Node2);
  if (a == nullptr || b == nullptr || a->ParentIShf() == nullptr) return 0;
  const HRESULT hr = a->ParentIShf()->CompareIDs(0, a->RelativeIdList(), b->RelativeIdList());
  return Failed(hr) ? 0 : static_cast<SmallInt>(hr & 0xFFFF);
}
}  // namespace

TRzCustomShellTree::TRzCustomShellTree(TComponent* AOwner)
    : TRzCustomTreeView(AOwner),
      FBaseFolder(std::make_unique<TRzShellLocator>()),
      FSelectedFolder(std::make_unique<TRzShellLocator>()) {
  FBaseFolder->OnChange = [this](TObject*) { BaseFolderChanged(); };
  FSelectedFolder->OnChange = [this](TObject*) { SelectedFolderChanged(); };
  SetShowRoot(false);
  SetItemHeightMargin(3);
  FTimer = new TTimer(this);
  FTimer->SetEnabled(false);
  FTimer->OnTimer = [this](TObject*) { TimerExpired(); };
  FSystemImages = new TImageList(this);
  FSystemImages->SetShareImages(true);
  FSystemImages->SetHandle(GetSystemImageList(0));
  SetImages(FSystemImages);
  DeviceChangeHandler()->Add(this, 0, [this](TRzDeviceChangeHandler*, TMessage& Message) { DeviceChange(Message); });
  SetBounds(Left(), Top(), 150, 150);
}

TRzCustomShellTree::~TRzCustomShellTree() {
  StopWatching();
  DeviceChangeHandler()->Remove(this, 0);
  RevokeDropTarget();
  if (FILastDropDataObject != nullptr) FILastDropDataObject->_Release();
  // The nodes themselves go with the platform's tree, without this class's steps: their data
  // goes now, untold.
  for (TTreeNode* node = Items()->GetFirstNode(); node != nullptr; node = node->GetNext())
    if (TRzShellTreeData* data = GetDataFromNode(node)) {
      node->SetData(nullptr);
      delete data;
    }
  FOwnData.clear();
  FBaseFolder->OnChange = nullptr;
  FSelectedFolder->OnChange = nullptr;
  delete FSendTo;
}

// ---- properties -------------------------------------------------------------------------------

void TRzCustomShellTree::SetBaseFolder(TRzShellLocator* Value) {
  if (!ComponentState().Contains(csLoading)) FBaseFolder->Assign(Value);
}

void TRzCustomShellTree::SetSelectedFolder(TRzShellLocator* Value) {
  if (ComponentState().Contains(csLoading) || FIgnoreChanges > 0) return;
  FSelectedFolder->Assign(Value);
}

String TRzCustomShellTree::SelectedPathName() {
  TRzShellTreeData* data = SelectedItem();
  return data != nullptr ? data->PathName() : String();
}

void TRzCustomShellTree::SetSelectedPathName(const String& Value) {
  if (FIgnoreChanges == 0) FSelectedFolder->SetPathName(Value);
}

TRzShellTreeData* TRzCustomShellTree::SelectedItem() { return GetDataFromNode(Selected()); }

TRzShellTreeData* TRzCustomShellTree::GetDataFromNode(TTreeNode* Node) const {
  if (Node == nullptr || Node->Data() == nullptr) return nullptr;
  auto* data = static_cast<TRzShellTreeData*>(Node->Data());
  return FOwnData.count(data) != 0 ? data : nullptr;
}

void TRzCustomShellTree::BaseFolderChanged() {
  if (ComponentState().Contains(csLoading)) return;
  {
    // No selection yet, rather than the desktop's.
    TRaised ignoring(FIgnoreChanges);
    FSelectedFolder->Clear();
  }
  if (FOptions.Contains(stoAutoFill)) {
    FQuickSelect = true;
    FillItems();
  }
}

void TRzCustomShellTree::SelectedFolderChanged() {
  if (FIgnoreChanges == 0 && Items()->Count() > 0) SelectIdList(FSelectedFolder->IdList());
}

// ---- filling ----------------------------------------------------------------------------------

DWORD TRzCustomShellTree::EnumFlags() const {
  DWORD flags = SHCONTF_FOLDERS;
  if (FOptions.Contains(stoShowHidden)) flags |= SHCONTF_INCLUDEHIDDEN;
  if (FOptions.Contains(stoIncludeNonFolders)) flags |= SHCONTF_NONFOLDERS;
  return flags;
}

void TRzCustomShellTree::FillItems() {
  if (FRefresh.Wait(IsEditing())) return;
  THourglass hourglass;
  {
    TRaised ignoring(FIgnoreChanges);
    SetSelected(nullptr);
  }
  Items()->Clear();
  IShellFolder_NRC* folder = nullptr;
  OleCheck(GetShellFolderOfPidl(FBaseFolder->IdList(), folder));
  try {
    FillNode(folder, nullptr);
    if (FSelectedFolder->IdList() != nullptr) SelectIdList(FSelectedFolder->IdList());
    else if (Items()->Count() > 0) SetSelected(Items()->Item(0));
  } catch (...) {
    folder->_Release();
    throw;
  }
  folder->_Release();
  // The root is selected as it is added, before it has its data: the links learn of it now.
  if (Selected() != nullptr && FIgnoreChanges == 0) SelectionToLinks();
  WatchAfresh();
}

void TRzCustomShellTree::FillNode(IShellFolder_NRC* Folder, TTreeNode* Node) {
  // The box about a folder that cannot be listed runs the message loop: no refresh may take the
  // node meanwhile.
  TRefreshHold hold(FRefresh, this);
  DoFillStart();
  IEnumIDList_NRC* enumerator = nullptr;
  try {
    PCItemIDList absolute = nullptr;
    if (Node != nullptr) {
      absolute = GetDataFromNode(Node)->AbsoluteIdList();
    } else {
      PItemIDList base = CopyPidl(nullptr, FBaseFolder->IdList());
      String name;
      GetAbsPidlDisplayName(base, name);
      Node = Items()->Add(nullptr, name);
      Node->SetImageIndex(GetPidlIconIndex(base, SHGFI_SMALLICON));
      Node->SetSelectedIndex(GetPidlIconIndex(base, SHGFI_SMALLICON | SHGFI_OPENICON));
      auto* data = new TRzShellTreeData(this);
      data->InitIdLists(nullptr, base);
      ShellMemFree(base);
      FOwnData.insert(data);
      Node->SetData(data);
      DoInsertItem(Node);
      absolute = data->AbsoluteIdList();
    }
    // A folder that cannot be listed now keeps its "+" so that the user can try again.
    if (const HRESULT listed = Folder->EnumObjects(OwnerWindow(), EnumFlags(), &enumerator);
        Failed(listed) || enumerator == nullptr) {
      FListingResult = Failed(listed) ? listed : E_FAIL;
      Node->SetHasChildren(true);
      enumerator = nullptr;
      DoFillComplete();
      return;
    }
    PItemIDList item = nullptr;
    Cardinal fetched = 0;
    HRESULT hr;
    while ((hr = enumerator->Next(1, &item, &fetched)) == S_OK && fetched == 1) {
      const HRESULT added = AddShellNode(Folder, absolute, item, Node);
      ShellMemFree(item);
      OleCheck(added);
    }
    if (Node->Count() == 0) Node->SetHasChildren(false);
    // The generic failure ends the listing quietly, as running out of items does.
    if (hr != S_FALSE && hr != E_FAIL && Failed(hr)) OleCheck(hr);
    SortNode(Node);
    if (Node->Parent() == nullptr) Node->Expand(false);
  } catch (...) {
    if (enumerator != nullptr) enumerator->_Release();
    DoFillComplete();
    throw;
  }
  if (enumerator != nullptr) enumerator->_Release();
  DoFillComplete();
}

HRESULT TRzCustomShellTree::AddShellNode(IShellFolder_NRC* Folder, PCItemIDList ParentAbsIdList,
                                         PCItemIDList RelIdList, TTreeNode* ParentNode) {
  if (RelIdList == nullptr) return S_OK;
  DWORD attributes = Shell32Version().MS >= 0x00060000 ? kNodeAttributesWithStream : kNodeAttributes;
  PCItemIDList items[1] = {RelIdList};
  const HRESULT hr = Folder->GetAttributesOf(1, items, &attributes);
  if (Failed(hr)) return hr;
  const bool fileSystem = (attributes & (SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR)) != 0;
  const bool folder = IsFolderItem(attributes, FOptions.Contains(stoFilesCanBeFolders));
  const bool nonFolders = FOptions.Contains(stoIncludeNonFolders);
  if (!(FOptions.Contains(stoVirtualFolders) || fileSystem) || !(nonFolders || folder) ||
      !DoAddItem(Folder, ParentAbsIdList, attributes, RelIdList))
    return S_OK;
  String name;
  GetPidlDisplayName(Folder, RelIdList, nkInFolder, name);
  TTreeNode* node = Items()->AddChild(ParentNode, name);
  const bool subfolders = (attributes & SFGAO_HASSUBFOLDER) != 0;
  node->SetHasChildren(nonFolders ? folder || subfolders : folder && subfolders);
  if (attributes & SFGAO_SHARE) node->SetOverlayIndex(0);
  else if (attributes & SFGAO_LINK) node->SetOverlayIndex(1);
  if (attributes & SFGAO_GHOSTED) node->SetCut(true);
  auto* data = new TRzShellTreeData(this);
  data->InitIdLists(GetDataFromNode(ParentNode), RelIdList);
  FOwnData.insert(data);
  node->SetData(data);
  if (node->HasChildren() && LeadsAbove(node)) node->SetHasChildren(false);
  DoInsertItem(node);
  return S_OK;
}

namespace {

// A listing that failed because the folder is no longer there (or is no folder any more).
bool IsGone(HRESULT Listing) {
  return Listing == HResultFromWin32(ERROR_FILE_NOT_FOUND) || Listing == HResultFromWin32(ERROR_PATH_NOT_FOUND);
}

// The device and inode of the folder a node shows, its links followed; none for a virtual item.
std::optional<shellns::TFileIdentity> FolderIdentity(const TRzCustomShellTree* Tree, TTreeNode* Node) {
  TRzShellTreeData* data = Tree->GetDataFromNode(Node);
  const auto path = data != nullptr ? shellns::ItemListPath(data->AbsoluteIdList()) : std::nullopt;
  return path ? shellns::IdentityOf(*path) : std::nullopt;
}

}  // namespace

bool TRzCustomShellTree::LeadsAbove(TTreeNode* Node) {
  const auto folder = FolderIdentity(this, Node);
  if (!folder) return false;
  for (TTreeNode* above = Node->Parent(); above != nullptr; above = above->Parent())
    if (FolderIdentity(this, above) == folder) return true;
  return false;
}

// Breadth first, so a folder opens where it is nearest the top, not at the end of a chain of links
// to it. Opening every path through links among folders would take as long as there are chains
// of distinct folders; opening each folder once takes as long as the folders on disk. The walk
// asks nothing on the way (a box per folder would never end on a folder whose entries come and
// go), and the rows, scroll bars and watches are brought up to date once, after it.
void TRzCustomShellTree::ExpandBranch(TTreeNode* Node) {
  std::vector<shellns::TItemFailure> unopened;
  {
    THourglass hourglass;
    TRefreshHold hold(FRefresh, this);
    TRaised quiet(FIgnoreErrors), walking(FExpandingBranch);
    Items()->BeginUpdate();
    try {
      std::set<std::pair<dev_t, ino_t>> opened;
      std::deque<TTreeNode*> waiting{Node};
      while (!waiting.empty()) {
        TTreeNode* node = waiting.front();
        waiting.pop_front();
        const auto folder = FolderIdentity(this, node);
        if (folder && !opened.emplace(folder->Device, folder->Inode).second) continue;
        FListingResult = S_OK;
        node->Expand(false);
        if (IsGone(FListingResult)) {
          node->Delete();
        } else if (Failed(FListingResult)) {
          const auto path = shellns::ItemListPath(GetDataFromNode(node)->AbsoluteIdList());
          unopened.push_back({path.value_or(UTF8Encode(node->Text())), shellns::FailureReason(FListingResult), FListingResult});
        } else {
          for (Integer i = 0; i < node->Count(); ++i) waiting.push_back(node->Item(i));
        }
      }
    } catch (...) {
      Items()->EndUpdate();
      throw;
    }
    Items()->EndUpdate();
  }
  WatchShownFolders();
  shellns::ReportItemFailures(OwnerWindow(), u"Cannot show what is in %s", unopened, unopened.size());
}

bool TRzCustomShellTree::DoAddItem(IShellFolder_NRC* Folder, PCItemIDList ParentAbsIdList, DWORD Attributes,
                                   PCItemIDList RelIdList) {
  bool allow = true;
  if (OnAddItem.Assigned())
    OnAddItem(this, Folder, ParentAbsIdList, RelIdList, static_cast<Integer>(Attributes), allow);
  return allow;
}

void TRzCustomShellTree::DoInsertItem(TTreeNode* Node) {
  FLastNode = Node;
  if (OnInsertItem.Assigned()) OnInsertItem(this, Node);
}

void TRzCustomShellTree::DoFillStart() {
  if (OnFillStart.Assigned()) OnFillStart(this);
}

void TRzCustomShellTree::DoFillComplete() {
  if (OnFillComplete.Assigned()) OnFillComplete(this);
}

// Children are listed when a node is first opened.
void TRzCustomShellTree::PopulateNode(TTreeNode* Node) {
  TRzShellTreeData* data = GetDataFromNode(Node);
  if (data == nullptr || Node->Count() > 0 || !Node->HasChildren()) return;
  if (LeadsAbove(Node)) {
    Node->SetHasChildren(false);
    return;
  }
  THourglass hourglass;
  FillNode(data->ThisIShf(), Node);
}

bool TRzCustomShellTree::CanExpand(TTreeNode* Node) {
  if (FEatExpand) return false;
  if (!TRzCustomTreeView::CanExpand(Node)) return false;
  const bool loaded = Node->Count() > 0;
  FListingResult = S_OK;
  PopulateNode(Node);
  // A folder that could not be listed stays closed, its "+" there for another try; one that is
  // gone leaves the tree at the refresh, once the caller no longer holds its node.
  if (Failed(FListingResult)) {
    if (IsGone(FListingResult) && FExpandingBranch == 0) {
      TRefreshHold hold(FRefresh, this);
      RefreshNodes();
    }
    return false;
  }
  if (!loaded && Node->Count() > 0 && FExpandingBranch == 0) WatchShownFolders();
  return true;
}

// Icons are looked up only for nodes that are drawn.
void TRzCustomShellTree::GetImageIndex(TTreeNode* Node) {
  if (TRzShellTreeData* data = GetDataFromNode(Node); data != nullptr && Node->ImageIndex() < 0)
    Node->SetImageIndex(GetPidlIconIndex(data->AbsoluteIdList(), SHGFI_SMALLICON));
  TRzCustomTreeView::GetImageIndex(Node);
}

void TRzCustomShellTree::GetSelectedIndex(TTreeNode* Node) {
  if (TRzShellTreeData* data = GetDataFromNode(Node); data != nullptr && Node->SelectedIndex() < 0)
    Node->SetSelectedIndex(GetPidlIconIndex(data->AbsoluteIdList(), SHGFI_SMALLICON | SHGFI_OPENICON));
  TRzCustomTreeView::GetSelectedIndex(Node);
}

void TRzCustomShellTree::SortNode(TTreeNode* Node) {
  const auto self = reinterpret_cast<NativeInt>(this);
  if (Node != nullptr) Node->CustomSort(CompareShellNodes, self, false);
  else CustomSort(CompareShellNodes, self, true);
}

void TRzCustomShellTree::Delete(TTreeNode* Node) {
  // The rows in view are worked out again at the next painting.
  FWatchedOnScreen.clear();
  if (TRzShellTreeData* data = GetDataFromNode(Node)) {
    if (OnDeleteItem.Assigned()) OnDeleteItem(this, Node, data);
    FOwnData.erase(data);
    Node->SetData(nullptr);
    delete data;
  }
  TRzCustomTreeView::Delete(Node);
}

// ---- selection --------------------------------------------------------------------------------

TTreeNode* TRzCustomShellTree::FindNodeWithIdList(TTreeNode* BaseNode, PCItemIDList IdList) {
  if (BaseNode == nullptr) {
    for (TTreeNode* node = Items()->GetFirstNode(); node != nullptr; node = node->GetNextSibling())
      if (GetDataFromNode(node) != nullptr) return node;
    return nullptr;
  }
  for (TTreeNode* child = BaseNode->GetFirstChild(); child != nullptr; child = child->GetNextSibling()) {
    TRzShellTreeData* data = GetDataFromNode(child);
    if (data == nullptr || data->ParentIShf() == nullptr) continue;
    const HRESULT hr = data->ParentIShf()->CompareIDs(0, data->RelativeIdList(), IdList);
    if (Succeeded(hr) && (hr & 0xFFFF) == 0) return child;
  }
  return nullptr;
}

// Opens the levels below the base folder down to IdList, adding a level the tree does not show
// yet (a hidden folder, say) when the options accept it; a level that cannot be had beeps and
// leaves the deepest node reached selected. The first items of IdList, as many as the base
// folder has, are taken to be the base folder's.
void TRzCustomShellTree::SelectIdList(PCItemIDList IdList) {
  if (FIgnoreChanges > 0) return;
  // A folder outside the base (an ancestor, another branch) cannot be a node: the tree is rooted
  // there instead, so that it shows what was asked for.
  if (!LiesUnder(IdList, FBaseFolder->IdList())) {
    FBaseFolder->SetIdList(IdList);
    return;
  }
  FQuickSelect = true;
  // A level opened on the way may show a box: the nodes held meanwhile must stay.
  TRefreshHold hold(FRefresh, this);
  TRzIdListArray base(FBaseFolder->IdList()), target(IdList);
  TTreeNode* node = FindNodeWithIdList(nullptr, nullptr);
  if (node == nullptr) return;
  Items()->BeginUpdate();
  try {
    const Integer depth = target.ItemCount(), baseDepth = base.ItemCount();
    if (depth > baseDepth) {
      node->Expand(false);
      for (Integer level = baseDepth; level < depth; ++level) {
        PItemIDList item = target.Item(level);
        TTreeNode* child = FindNodeWithIdList(node, item);
        if (child == nullptr) {
          TRzShellTreeData* data = GetDataFromNode(node);
          FLastNode = nullptr;
          const HRESULT hr = AddShellNode(data->ThisIShf(), data->AbsoluteIdList(), item, node);
          if (Failed(hr) || FLastNode == nullptr || FLastNode->Parent() != node) {
            MessageBeep(static_cast<UINT>(-1));
            break;
          }
          child = FLastNode;
        }
        node = child;
        if (level < depth - 1) node->Expand(false);
      }
    } else if (depth > 0) {
      node->Expand(false);
    }
    SetSelected(node);
  } catch (...) {
    Items()->EndUpdate();
    throw;
  }
  Items()->EndUpdate();
  if (TTreeNode* selected = Selected()) selected->MakeVisible();
}

void TRzCustomShellTree::Change(TTreeNode* Node) {
  // The linked list may show a box while it lists the folder; the tree's caller goes on with Node.
  TRefreshHold hold(FRefresh, this);
  // The selected folder is watched first.
  WatchShownFolders();
  TRzShellTreeData* data = GetDataFromNode(Node);
  if (FIgnoreChanges > 0 || ComponentState().Contains(csLoading)) {
    // Taken in quietly: the new folder does not select again.
    TRaised ignoring(FIgnoreChanges);
    if (data != nullptr) FSelectedFolder->SetIdList(data->AbsoluteIdList());
    return;
  }
  TRzCustomTreeView::Change(Node);
  if (data == nullptr) return;
  {
    TRaised ignoring(FIgnoreChanges);
    FSelectedFolder->SetIdList(data->AbsoluteIdList());
  }
  if (FShellList != nullptr && FKeyDepth > 0 && !FQuickSelect) StartTimer(kTimerListSelect, kKeySelectDelay);
  else SelectionToLinks();
  FQuickSelect = false;
}

// Before the tree has a selection (no window yet) the list starts where the tree will.
void TRzCustomShellTree::SelectionToLinks() {
  TRaised ignoring(FIgnoreChanges);
  if (FShellList != nullptr) {
    if (Selected() != nullptr) FShellList->TreeNodeSelected(Selected());
    else FShellList->Folder()->SetIdList(FSelectedFolder->IdList() != nullptr ? FSelectedFolder->IdList() : FBaseFolder->IdList());
  }
  if (FShellCombo != nullptr && Selected() != nullptr) FShellCombo->TreeNodeSelected(Selected());
}

void TRzCustomShellTree::SetShellList(TRzCustomShellList* Value) {
  if (FShellList == Value) return;
  if (FShellList != nullptr) FShellList->LinkShellTree(nullptr);
  FShellList = Value;
  if (Value == nullptr) return;
  Value->FreeNotification(this);
  Value->LinkShellTree(this);
  SelectionToLinks();
}

void TRzCustomShellTree::Notification(TComponent* AComponent, TOperation Operation) {
  TRzCustomTreeView::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FShellList) FShellList = nullptr;
  if (Operation == opRemove && AComponent == FShellCombo) FShellCombo = nullptr;
}

void TRzCustomShellTree::LinkShellCombo(TRzCustomShellCombo* Combo) {
  FShellCombo = Combo;
  if (Combo != nullptr) Combo->FreeNotification(this);
}

void TRzCustomShellTree::GoUp(Integer Levels) {
  TTreeNode* node = Selected();
  if (node == nullptr || node->Parent() == nullptr) return;
  for (Integer i = 0; i < Levels && node->Parent() != nullptr; ++i) node = node->Parent();
  FQuickSelect = true;
  SetSelected(node);
}

void TRzCustomShellTree::DeviceChange(TMessage& Message) {
  if (Message.WParam != DBT_DEVICEARRIVAL && Message.WParam != DBT_DEVICEREMOVECOMPLETE) return;
  ValidateDrives();
  // The refresh lists the drives as they are now, without validating each again.
  DisableDriveValidation();
  try {
    RefreshNodes();
  } catch (...) {
    EnableDriveValidation();
    throw;
  }
  EnableDriveValidation();
}

// ---- window and loading -----------------------------------------------------------------------

HWND TRzCustomShellTree::OwnerWindow() { return FIgnoreErrors > 0 ? nullptr : GetOwnerFormHandle(this); }

void TRzCustomShellTree::CreateWnd() {
  TRzCustomTreeView::CreateWnd();
  RegisterDropTarget();
  if (!ComponentState().Contains(csLoading) && FOptions.Contains(stoAutoFill) && Items()->Count() == 0)
    PostMessage(Handle(), kDeferredFill, 0, 0);
  else
    WatchShownFolders();
}

void TRzCustomShellTree::DestroyWnd() {
  StopWatching();
  RevokeDropTarget();
  TRzCustomTreeView::DestroyWnd();
}

void TRzCustomShellTree::Loaded() {
  // A linked combo fills the tree once it has its own folder.
  if (FOptions.Contains(stoAutoFill) && Items()->Count() == 0 && FShellCombo == nullptr) FillItems();
  FEatExpand = true;
  try {
    TRzCustomTreeView::Loaded();
  } catch (...) {
    FEatExpand = false;
    throw;
  }
  FEatExpand = false;
}

void TRzCustomShellTree::StartTimer(NativeInt Tag, Cardinal Milliseconds) {
  FTimer->SetEnabled(false);
  FTimer->SetTag(Tag);
  FTimer->SetInterval(Milliseconds);
  FTimer->SetEnabled(true);
}

void TRzCustomShellTree::Synchronize() {
  if (FTimer->Enabled()) TimerExpired();
}

void TRzCustomShellTree::TimerExpired() {
  FTimer->SetEnabled(false);
  const NativeInt tag = FTimer->Tag();
  FTimer->SetTag(kTimerIdle);
  if (tag == kTimerRefresh) RefreshNodes();
  else if (tag == kTimerListSelect) SelectionToLinks();
}

void TRzCustomShellTree::Dispatch(TMessage& Message) {
  if (MenuMessage(Message)) return;
  if (Message.Msg == CN_NOTIFY && FOptions.Contains(stoOleDrag)) {
    const auto* nm = reinterpret_cast<const NMTREEVIEW*>(Message.LParam);
    if (nm->hdr.code == TVN_BEGINDRAG || nm->hdr.code == TVN_BEGINRDRAG) {
      BeginDrag(nm->itemNew.hItem, nm->hdr.code == TVN_BEGINRDRAG ? mbRight : mbLeft);
      return;
    }
  }
  if (Message.Msg == kWatchShown) {
    WatchShownFolders();
    return;
  }
  if (Message.Msg == kChangeNotify) {
    // The tree's own change is shown already; another one is, once the burst settles (later still
    // while refreshes are held).
    if (!std::exchange(FIgnoreNextChangeNotify, false))
      StartTimer(kTimerRefresh, Focused() ? kRefreshDelayFocused : kRefreshDelayUnfocused);
    return;
  }
  if (Message.Msg == TRefreshHold::kMessage) {
    if (std::exchange(FRefresh.Pending, false)) RefreshNodes();
    return;
  }
  if (Message.Msg == WM_KEYDOWN) {
    TRaised keying(FKeyDepth);
    TRzCustomTreeView::Dispatch(Message);
    return;
  }
  if (Message.Msg == kDeferredFill) {
    if (Items()->Count() == 0) FillItems();
    return;
  }
  TRzCustomTreeView::Dispatch(Message);
}
