// The shell list: filling from the folder, items handed over to the view with their texts and
// icons produced on demand, sorting and the mask filter.
#include "shell/RzShellList.h"

#include "platform/classes/ComObj.h"
#include "platform/classes/Properties.h"
#include "platform/classes/Timer.h"
#include "platform/graphics/ImageList.h"
#include "platform/shellns/ShellFileInfo.h"
#include "platform/system/FileUtils.h"
#include "platform/system/StringUtils.h"
#include "shell/RzBusyScopes.h"
#include "shell/RzChangeHandlerThread.h"
#include "shell/RzShellCombo.h"
#include "shell/RzShellCtrls.h"

// Fills a list view from one shell folder, and sorts, filters and labels its items. A change of
// the locator reaches FolderChanged, which passes it to a linked tree or combo and calls
// FillItems; FillFolder then lists the folder, AcceptItem picks the items and AddHandedOver passes
// each one's data to InsertItem through FCurrentItemData. Texts and icons come later, from
// DisplayInfo. FOwnData records which data objects belong to the list, and the methods here that
// use an item's data go through GetDataFromItem, which checks it. FIgnoreChanges keeps changes the
// list causes itself from starting another fill.
const TClassInfo& TRzCustomShellList::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TRzCustomShellList, TRzCustomListView>(u"TRzCustomShellList").Build();
  return info;
}

const TClassInfo& TRzShellList::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassBuilder<TRzShellList, TRzCustomShellList> b(u"TRzShellList");
    PublishRzListViewProperties(b);
    // A linked tree or combo supplies the folder, so IsFolderStored lets it be stored only for a
    // list without either.
    b.Property(u"Folder", &TRzShellList::Folder, &TRzShellList::SetFolder).Stored(&TRzShellList::IsFolderStored);
    b.Property(u"FileFilter", &TRzShellList::FileFilter, &TRzShellList::SetFileFilter);
    // The same constant initializes FOptions; the two have to agree, or a list left at its
    // defaults would come back with other options.
    b.Property(u"Options", &TRzShellList::Options, &TRzShellList::SetOptions).Default(kDefaultShellListOptions);
    b.Property(u"OnAddItem", &TRzShellList::OnAddItem);
    b.Property(u"OnDeleteItem", &TRzShellList::OnDeleteItem);
    b.Property(u"OnDblClickOpen", &TRzShellList::OnDblClickOpen);
    b.Property(u"OnFillComplete", &TRzShellList::OnFillComplete);
    b.Property(u"OnFillStart", &TRzShellList::OnFillStart);
    b.Property(u"OnFolderChanged", &TRzShellList::OnFolderChanged);
    b.Property(u"OnPopupHint", &TRzShellList::OnPopupHint);
    return b.Build();
  }();
  return info;
}

namespace {
// The initializer is run for its side effect, the registration. The names must stand in the order
// of the enum's values.
const bool kEnumNames = [] {
  RegisterEnum<TRzShellListOption>(
      {u"sloAutoFill", u"sloNonFilesystemAncestors", u"sloDesignInteractive", u"sloDefaultKeyHandling",
       u"sloContextMenus", u"sloDontChangeFolder", u"sloDontGoBelowBase", u"sloDynamicRefresh",
       u"sloHideFoldersWhenLinkedToTree", u"sloOleDrag", u"sloOleDrop", u"sloFolderContextMenu", u"sloShowHidden",
       u"sloFilesCanBeFolders"});
  return true;
}();

// File system, folder, file-system ancestor, removable, stream, hidden, share, link, ghosted, slow.
constexpr DWORD kAcceptAttributes = 0x724BC000u;
// A starting value; FillFolder replaces it with the number of items it has listed.
constexpr Integer kDefaultAllocBy = 256;
// Items in their folder's order for one column: the low word of its answer, signed; negated for
// a descending column. Items of other kinds and failed comparisons are equal.
Integer CompareShellItems(LPARAM Item1, LPARAM Item2, LPARAM List) {
  auto* list = reinterpret_cast<TRzCustomShellList*>(List);
  TRzShellListData* a = list->GetDataFromItem(reinterpret_cast<TListItem*>(Item1));
  TRzShellListData* b = list->GetDataFromItem(reinterpret_cast<TListItem*>(Item2));
  if (a == nullptr || b == nullptr || list->_IShellFolder() == nullptr) return 0;
  // SortColumn is 1-based and signed, the folder's columns are 0-based: both 3 and -3 ask for
  // column 2. SortList keeps 0 from getting here.
  const Integer column = std::abs(list->SortColumn()) - 1;
  const HRESULT hr = list->_IShellFolder()->CompareIDs(column, a->RelativeIdList(), b->RelativeIdList());
  if (Failed(hr)) return 0;
  // The cast to 16 bits brings the sign back: a low word of 0xFFFF becomes -1.
  const Integer result = static_cast<SmallInt>(hr & 0xFFFF);
  return list->SortColumn() < 0 ? -result : result;
}
}  // namespace

TRzCustomShellList::TRzCustomShellList(TComponent* AOwner)
    : TRzCustomListView(AOwner), FFolder(std::make_unique<TRzShellLocator>()) {
  SetFillLastColumn(false);
  // Any change of the locator, by SetFolder or by code that edits Folder directly, arrives at
  // FolderChanged.
  FFolder->OnChange = [this](TObject*) { FolderChanged(); };
  FTimer = new TTimer(this);
  FTimer->SetEnabled(false);
  FTimer->OnTimer = [this](TObject*) { TimerExpired(); };
  FSmallImages = new TImageList(this);
  // The handles belong to the system's image lists, which the whole process uses; sharing keeps
  // these components from destroying them.
  FSmallImages->SetShareImages(true);
  FSmallImages->SetHandle(GetSystemImageList(0));
  FLargeImages = new TImageList(this);
  FLargeImages->SetShareImages(true);
  FLargeImages->SetHandle(GetSystemImageList(1));
  SetSmallImages(FSmallImages);
  SetLargeImages(FLargeImages);
  SetAllocBy(kDefaultAllocBy);
  // FSortColumn already starts at 1, so this sets the header's column and direction and returns
  // before any sorting.
  SetSortColumn(1);
  // The handler holds a callback to this object, so the destructor has to remove it.
  DeviceChangeHandler()->Add(this, 0, [this](TRzDeviceChangeHandler*, TMessage& Message) { DeviceChange(Message); });
}

TRzCustomShellList::~TRzCustomShellList() {
  // The sources of outside calls, device messages, the watcher and the drop target, are shut off
  // before the state they would use is released.
  DeviceChangeHandler()->Remove(this, 0);
  delete FChangeHandlerThread;
  FChangeHandlerThread = nullptr;
  RevokeDropTarget();
  if (FILastDropDataObject != nullptr) FILastDropDataObject->_Release();
  // Has to happen in this destructor: the item data is freed by this class's Delete, which virtual
  // calls no longer reach once the base destructor runs. The folder and its id list are still
  // there for OnDeleteItem handlers.
  ClearItems();
  ReleaseShellDetails();
  // FFolder itself is destroyed after this body, and must not call back into a half-destroyed
  // list.
  FFolder->OnChange = nullptr;
  if (FIShf != nullptr) FIShf->_Release();
  ShellMemFree(FIShfPidl);
  delete FSendTo;
}

HWND TRzCustomShellList::OwnerWindow() { return GetOwnerFormHandle(this); }

// ---- properties -------------------------------------------------------------------------------

void TRzCustomShellList::SetFileFilter(const String& Value) {
  if (Value == FFileFilter) {
    if (Value.empty()) FFilterExtensions.clear();
    return;
  }
  FFileFilter = Value;
  FFilterExtensions.clear();
  // Splits at ";" and drops empty parts. "*.txt;;*.LOG" gives two masks: the second part starts
  // and ends at 6 and is skipped. For the last part find returns npos, which min cuts to the
  // text's length, so start ends up beyond it and the loop stops.
  for (size_t start = 0; start <= Value.size();) {
    const size_t end = std::min(Value.find(u';', start), Value.size());
    if (end > start) FFilterExtensions.push_back(Value.substr(start, end - start));
    start = end + 1;
  }
  // While loading, or without sloAutoFill, the new masks are only kept and take effect at a later
  // fill.
  if (!ComponentState().Contains(csLoading) && FOptions.Contains(sloAutoFill)) FillItems();
}

void TRzCustomShellList::SetOptions(TRzShellListOptions Value) {
  const TRzShellListOptions old = FOptions;
  FOptions = Value;
  // FOptions is already set here; the steps below act on a live window and are left out while
  // there is none.
  if (ComponentState().Contains(csLoading) || !HandleAllocated()) return;
  if (Value.Contains(sloOleDrop)) RegisterDropTarget();
  else RevokeDropTarget();
  // The watcher is started or ended only when its option really changes, so setting other options
  // does not disturb it.
  if (old.Contains(sloDynamicRefresh) != Value.Contains(sloDynamicRefresh)) {
    if (Value.Contains(sloDynamicRefresh)) StartMonitoring();
    else {
      delete FChangeHandlerThread;
      FChangeHandlerThread = nullptr;
    }
  }
  if (old.Contains(sloHideFoldersWhenLinkedToTree) != Value.Contains(sloHideFoldersWhenLinkedToTree) ||
      old.Contains(sloShowHidden) != Value.Contains(sloShowHidden))
    RefreshItems();
}

void TRzCustomShellList::SetSortColumn(Integer Value) {
  // The header is set before the test for an unchanged value, so it is right even when no sort
  // follows. -3 marks header column 2 as descending; 0 gives column -1, no sorted column.
  SetHeaderSortColumn(std::abs(Value) - 1);
  SetHeaderSortDirection(Value >= 0 ? sdAscending : sdDescending);
  if (Value == FSortColumn) return;
  FSortColumn = Value;
  SortList();
}

// The cast alone proves nothing, as an application may store its own pointer in an item. The
// pointer is only looked up in FOwnData, not followed, and data the list did not make gives null.
TRzShellListData* TRzCustomShellList::GetDataFromItem(TListItem* Item) const {
  if (Item == nullptr || Item->Data() == nullptr) return nullptr;
  auto* data = static_cast<TRzShellListData*>(Item->Data());
  return FOwnData.count(data) != 0 ? data : nullptr;
}

TRzShellListData* TRzCustomShellList::GetShellListData(Integer Index) const {
  TListItem* item = Items()->Item(Index);
  TRzShellListData* data = GetDataFromItem(item);
  // An item without any data gives null; only foreign data raises.
  if (data == nullptr && item->Data() != nullptr) throw EInvalidCast(u"Invalid class typecast");
  return data;
}

Integer TRzCustomShellList::ShellSelCount() {
  Integer count = 0;
  for (TListItem* item = GetNextItem(nullptr, sdAll, {isSelected}); item != nullptr;
       item = GetNextItem(item, sdAll, {isSelected}))
    if (GetDataFromItem(item) != nullptr) ++count;
  return count;
}

void TRzCustomShellList::SelectAll() {
  Items()->BeginUpdate();
  TRzCustomListView::SelectAll();
  Items()->EndUpdate();
}

void TRzCustomShellList::FolderChanged() {
  if (FIgnoreChanges == 0) {
    // Setting the folder of the linked control can bring the change back here; the raised counter
    // stops that round from filling again.
    TRaised ignoring(FIgnoreChanges);
    // With both linked, the tree is told and the combo is not.
    if (FShellTree != nullptr) FShellTree->SelectedFolder()->SetIdList(FFolder->IdList());
    else if (FShellCombo != nullptr) FShellCombo->SelectedFolder()->SetIdList(FFolder->IdList());
    FillItems();
  }
  // Outside the test, so OnFolderChanged fires even for a change that was ignored above.
  DoFolderChanged();
}

// ---- filling ----------------------------------------------------------------------------------

DWORD TRzCustomShellList::EnumFlags() const {
  return SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | (FOptions.Contains(sloShowHidden) ? DWORD(SHCONTF_INCLUDEHIDDEN) : DWORD(0));
}

void TRzCustomShellList::ClearItems() {
  // Clearing the selection and deleting items sets off notifications; with the counter raised, a
  // folder change among them starts no fill.
  TRaised ignoring(FIgnoreChanges);
  Items()->BeginUpdate();
  ClearSelection();
  Items()->Clear();
  Items()->EndUpdate();
}

void TRzCustomShellList::FillItems() {
  // Without a window there is nothing to fill. During a caption edit or a hold the fill is put
  // off, since it would delete the item in use.
  if (!HandleAllocated() || FRefresh.Wait(IsEditing())) return;
  {
    THourglass hourglass;
    ClearItems();
    Items()->BeginUpdate();
    // The reference got here is released on both ways out; FillFolder adds one of its own for
    // FIShf.
    IShellFolder_NRC* folder = nullptr;
    try {
      if (Succeeded(GetShellFolderOfPidl(FFolder->IdList(), folder)) && folder != nullptr) {
        BuildFilterLookup();
        FillFolder(folder, FFolder->IdList());
        FreeFilterLookup();
      }
    } catch (...) {
      FreeFilterLookup();
      if (folder != nullptr) folder->_Release();
      Items()->EndUpdate();
      throw;
    }
    if (folder != nullptr) folder->_Release();
    Items()->EndUpdate();
  }
  // Items were added in listing order, so sorting comes before the focus goes to the first one.
  SortList();
  if (Items()->Count() > 0) SetItemFocused(Items()->Item(0));
  // A distance far beyond any real one, to bring the icon views back to their top left corner.
  if (ViewStyle() == vsIcon || ViewStyle() == vsSmallIcon) Scroll(-0x7FFF, -0x7FFF);
  // Started anew after each fill, because the folder to watch may be another one now.
  if (FOptions.Contains(sloDynamicRefresh)) StartMonitoring();
}

void TRzCustomShellList::FillFolder(IShellFolder_NRC* Folder, PCItemIDList AbsIdList) {
  // The box about a folder that cannot be listed runs the message loop: no other fill or refresh
  // may start meanwhile.
  TRefreshHold hold(FRefresh, this);
  Items()->BeginUpdate();
  DoFillStart();
  // Keeps the system from showing its own box for a drive without a disk; the old mode is put back
  // in finish.
  const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
  PItemIDList oldPidl = FIShfPidl;
  FIShfPidl = CopyPidl(nullptr, AbsIdList);
  // Owns the listed data until it is handed over; whatever is still in here at the end is deleted
  // by finish.
  std::vector<TRzShellListData*> collected;
  IEnumIDList_NRC* enumerator = nullptr;
  // Runs after success and failure alike, so each OnFillStart gets its OnFillComplete. That event
  // comes before FillItems has sorted the list.
  auto finish = [&] {
    for (TRzShellListData* data : collected) delete data;
    if (enumerator != nullptr) enumerator->_Release();
    Items()->EndUpdate();
    SetErrorMode(oldMode);
    DoFillComplete();
  };
  try {
    // Added before the old folder is released: when both are the same object, the release could
    // otherwise destroy it.
    Folder->_AddRef();
    if (FIShf != nullptr) FIShf->_Release();
    FIShf = Folder;
    // Needs the new FIShf, and goes before the items because InsertItem sizes their column texts
    // by the detail columns.
    LookUpShellDetails();
    UpdateColumns();
    if (Succeeded(Folder->EnumObjects(OwnerWindow(), EnumFlags(), &enumerator)) && enumerator != nullptr) {
      collected.reserve(500);
      PItemIDList item = nullptr;
      Cardinal fetched = 0;
      HRESULT hr;
      // The folder is listed completely before the first item goes into the view, so the count is
      // known for SetAllocBy.
      while ((hr = enumerator->Next(1, &item, &fetched)) == S_OK && fetched == 1) {
        auto* data = new TRzShellListData(this);
        data->SetRelativeIdList(item);
        collected.push_back(data);
      }
      // S_FALSE is the normal end. The two failure codes named here also count as an end and keep
      // what was collected; any other failure raises.
      if (hr != S_FALSE && hr != E_FAIL && hr != static_cast<HRESULT>(0x80070103)) OleCheck(hr);
      SetAllocBy(static_cast<Integer>(collected.size()));
      // A reference to the vector's slot, so that the exchange below really empties it.
      for (TRzShellListData*& data : collected) {
        DWORD attributes = 0;
        // A refused item stays in collected and is deleted by finish.
        if (!AcceptItem(FIShfPidl, data->RelativeIdList(), attributes)) continue;
        // The slot is emptied before the call. If adding throws, AddHandedOver or the item's
        // deletion takes care of the data, and finish must not delete it again.
        AddHandedOver(std::exchange(data, nullptr), attributes);
      }
    }
  } catch (...) {
    ShellMemFree(FIShfPidl);
    FIShfPidl = oldPidl;
    finish();
    throw;
  }
  ShellMemFree(oldPidl);
  finish();
}

bool TRzCustomShellList::AcceptItem(PCItemIDList FolderAbsIdList, PCItemIDList RelIdList, DWORD& Attributes) {
  // In and out: on the way in the attributes asked for, on the way out those the item has.
  Attributes = kAcceptAttributes;
  PCItemIDList items[1] = {RelIdList};
  // An item whose attributes cannot be read is left out without an error.
  if (FIShf == nullptr || Failed(FIShf->GetAttributesOf(1, items, &Attributes))) return false;
  // Without sloNonFilesystemAncestors an item must be in the file system or lead to something that
  // is.
  if (!FOptions.Contains(sloNonFilesystemAncestors) && (Attributes & (SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR)) == 0)
    return false;
  if (FOptions.Contains(sloHideFoldersWhenLinkedToTree) && FShellTree != nullptr &&
      IsFolderItem(Attributes, FOptions.Contains(sloFilesCanBeFolders)))
    return false;
  return DoAddItem(FIShf, FolderAbsIdList, Attributes, RelIdList);
}

bool TRzCustomShellList::DoAddItem(IShellFolder_NRC* Folder, PCItemIDList ParentAbsIdList, DWORD Attributes,
                                   PCItemIDList RelIdList) {
  bool allow = true;
  // The table exists only while real masks apply. Folders skip the costly name query, as masks do
  // not concern them.
  if (FFilterLookupTable && !IsFolderItem(Attributes, FOptions.Contains(sloFilesCanBeFolders))) {
    String name;
    // The display name may lack the extension, so the parsing name is taken and cut down to its
    // file name, the form the table holds.
    GetPidlDisplayName(Folder, RelIdList, nkForParsing, name);
    allow = PassesFilter(ExtractFileName(name), Attributes);
  }
  // The handler can refuse an item but not bring back one the masks refused, since it is not asked
  // about those.
  if (allow && OnAddItem.Assigned())
    OnAddItem(this, Folder, ParentAbsIdList, RelIdList, static_cast<Integer>(Attributes), allow);
  return allow;
}

// The view's insertion step takes the data over (InsertItem).
void TRzCustomShellList::AddHandedOver(TRzShellListData* Data, DWORD Attributes) {
  FCurrentItemData = Data;
  FCurrentItemFlags = Attributes;
  // Entered before the item is added, because the view may ask for its text during the insertion
  // and GetDataFromItem must know the data by then.
  FOwnData.insert(Data);
  try {
    Items()->Add();
  } catch (...) {
    // Still set means InsertItem never took the data, so it is freed here. Once taken it belongs
    // to the item, and Delete frees it.
    if (FCurrentItemData != nullptr) {
      FOwnData.erase(FCurrentItemData);
      delete std::exchange(FCurrentItemData, nullptr);
    }
    throw;
  }
}

void TRzCustomShellList::InsertItem(TListItem* Item) {
  // Null for an item the application adds itself; that one goes straight to the base class.
  if (FCurrentItemData != nullptr) {
    // Cleared in the same step, so an item added from within this insertion cannot take the same
    // data.
    Item->SetData(std::exchange(FCurrentItemData, nullptr));
    // An item has one overlay, and a shared item that is also a link shows the share.
    if (FCurrentItemFlags & SFGAO_SHARE) Item->SetOverlayIndex(0);
    else if (FCurrentItemFlags & SFGAO_LINK) Item->SetOverlayIndex(1);
    if (FCurrentItemFlags & SFGAO_GHOSTED) Item->SetCut(true);
    // Column 0 is the caption, so five columns need four texts. They are added empty, which tells
    // DisplayInfo to ask the data for them.
    const Integer subItems = FIShellDetails != nullptr ? Columns()->Count() - 1 : 3;
    for (Integer i = 0; i < subItems; ++i) Item->SubItems()->Add(String());
  }
  TRzCustomListView::InsertItem(Item);
}

void TRzCustomShellList::Delete(TListItem* Item) {
  TRzShellListData* data = GetDataFromItem(Item);
  if (data == nullptr) {
    TRzCustomListView::Delete(Item);
    return;
  }
  // Called while the item still carries its data, so that a handler can use both.
  if (OnDeleteItem.Assigned()) OnDeleteItem(this, Item, data);
  // From here GetDataFromItem gives null for the item, so a display request during the base
  // deletion does not touch data about to go. The object is freed after that call, also when it
  // throws.
  Item->SetData(nullptr);
  FOwnData.erase(data);
  try {
    TRzCustomListView::Delete(Item);
  } catch (...) {
    delete data;
    throw;
  }
  delete data;
}

// Captions, column texts and icons as the view asks for them.
void TRzCustomShellList::DisplayInfo(LVITEM& Item) {
  auto* listItem = reinterpret_cast<TListItem*>(Item.lParam);
  TRzShellListData* data = GetDataFromItem(listItem);
  if (data == nullptr) return;
  if (Item.mask & LVIF_TEXT) {
    String text;
    if (Item.iSubItem == 0) {
      // The caption doubles as a cache: the first request takes the name from the data and stores
      // it, later ones find it here.
      text = listItem->Caption();
      if (text.empty()) {
        text = data->DisplayName();
        // Setting the caption measures the label it replaces, which asks for this text again.
        static bool settingCaption = false;
        if (!settingCaption) {
          settingCaption = true;
          try {
            listItem->SetCaption(text);
          } catch (...) {
            settingCaption = false;
            throw;
          }
          settingCaption = false;
        }
      }
    } else if (Item.iSubItem <= listItem->SubItems()->Count()) {
      // Text 0 belongs to column 1. A text set from outside goes before the folder's own; an empty
      // one is asked of the data.
      text = listItem->SubItems()->Strings(Item.iSubItem - 1);
      if (text.empty()) text = data->GetColText(Item.iSubItem);
    }
    if (Item.pszText != nullptr && Item.cchTextMax > 0) {
      // cchTextMax counts the closing zero: a buffer of 260 takes up to 259 characters, and longer
      // texts are cut.
      const size_t n = std::min<size_t>(text.size(), static_cast<size_t>(Item.cchTextMax - 1));
      std::copy_n(text.data(), n, Item.pszText);
      Item.pszText[n] = 0;
    }
  }
  if ((Item.mask & LVIF_IMAGE) && Item.iSubItem == 0) {
    GetImageIndex(listItem);
    Item.iImage = listItem->ImageIndex();
    // Both -1 and 0 count as no icon chosen, and the shell's icon index is used without being
    // stored in the item.
    if (Item.iImage < 1) Item.iImage = GetPidlIconIndex(data->AbsoluteIdList(), SHGFI_SMALLICON);
  }
}

void TRzCustomShellList::DoFillStart() {
  if (OnFillStart.Assigned()) OnFillStart(this);
}

void TRzCustomShellList::DoFillComplete() {
  if (OnFillComplete.Assigned()) OnFillComplete(this);
}

void TRzCustomShellList::DoFolderChanged() {
  if (OnFolderChanged.Assigned()) OnFolderChanged(this);
}

bool TRzCustomShellList::DoDblClickOpen() {
  bool handled = false;
  if (OnDblClickOpen.Assigned()) OnDblClickOpen(this, handled);
  // Turned round: the handler reports "handled", the caller wants to know whether to go on.
  return !handled;
}

// ---- the mask filter --------------------------------------------------------------------------

// The names that pass are looked up on disk once per fill, so masks follow the file system's
// own wildcard rules.
void TRzCustomShellList::BuildFilterLookup() {
  FreeFilterLookup();
  const String path = PidlToPath(FIShfPidl != nullptr ? FIShfPidl : FFolder->IdList());
  // Leaves the table null, which DoAddItem reads as no filter. An existing but empty table means
  // the opposite: no file passes.
  if (path.empty() || FFileFilter.empty() || FFileFilter == u"*" || FFileFilter == u"*.*") return;
  FFilterLookupTable = std::make_unique<std::set<String>>();
  for (const String& mask : FFilterExtensions) {
    TSearchRec rec;
    const Integer found = FindFirst(IncludeTrailingPathDelimiter(path) + mask, faAnyFile, rec);
    if (found != 0) {
      // A mask without a match is normal and the next one is tried; any other error ends the
      // search with the names found so far.
      if (found == ERROR_FILE_NOT_FOUND) continue;
      break;
    }
    do
      if ((rec.Attr & faDirectory) == 0) FFilterLookupTable->insert(AnsiUpperCase(rec.Name));
    while (FindNext(rec) == 0);
    // Only a search that FindFirst opened is closed; the failed ones have left the loop body
    // above.
    FindClose(rec);
  }
}

bool TRzCustomShellList::PassesFilter(const String& Name, DWORD Attributes) {
  if (IsFolderItem(Attributes, FOptions.Contains(sloFilesCanBeFolders))) return true;
  // Names are compared in upper case, as stored: "Notes.txt" is looked up as "NOTES.TXT". Without
  // a table a file is refused, so callers test for one first, as DoAddItem does.
  return FFilterLookupTable && FFilterLookupTable->count(AnsiUpperCase(Name)) != 0;
}

void TRzCustomShellList::FreeFilterLookup() { FFilterLookupTable.reset(); }

// ---- sorting ----------------------------------------------------------------------------------

void TRzCustomShellList::SortList() {
  // Column 0 keeps the present order; CompareShellItems would turn it into column -1.
  if (FSortColumn == 0) return;
  CustomSort(CompareShellItems, reinterpret_cast<LPARAM>(this));
}

// A handler of OnColumnClick that sets SortColumn itself takes over; otherwise the sorted
// column turns round and any other column sorts ascending.
void TRzCustomShellList::ColClick(TListColumn* Column) {
  // Remembered before the base call, in which the handler runs, to see whether it changed the
  // column.
  const Integer before = FSortColumn;
  TRzCustomListView::ColClick(Column);
  if (FSortColumn != before) return;
  const Integer chosen = Column->Index() + 1;
  // With 2 sorted, a click on the second column (index 1) gives -2 and another click 2 again; a
  // click on the third gives 3.
  SetSortColumn(std::abs(before) == chosen ? -before : chosen);
}
