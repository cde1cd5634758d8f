// The shell list's refresh: the shown items and a new listing as two sorted lists, so that only
// vanished or changed items go and new ones come at the end; and the folder watcher whose
// notifications settle through a timer before the list is refreshed.
#include "platform/classes/ComObj.h"
#include "platform/classes/Timer.h"
#include "platform/controls/Dialogs.h"
#include "platform/shellns/ChangeNotify.h"
#include "platform/shellns/DeviceChange.h"
#include "platform/system/FileUtils.h"
#include "shell/RzBusyScopes.h"
#include "shell/RzChangeHandlerThread.h"
#include "shell/RzShellCombo.h"
#include "shell/RzPidlList.h"
#include "shell/RzShellList.h"

namespace {
constexpr UINT kChangeNotify = WM_USER + 101;
constexpr Integer kDefaultAllocBy = 256;
// A burst of changes settles before the list refreshes: sooner while the user works in it.
constexpr Cardinal kRefreshDelayFocused = 400, kRefreshDelayUnfocused = 2000;
}  // namespace

void TRzCustomShellList::RefreshItems() {
  if (FRefresh.Wait(IsEditing())) return;
  // An empty list, or one whose fill for another folder was held back, is filled afresh.
  if (Items()->Count() == 0 || FIShf == nullptr || !SameItem(FIShfPidl, FFolder->IdList())) {
    FillItems();
    return;
  }
  // The box about a folder that cannot be listed runs the message loop: no other refresh may
  // start meanwhile, and the rows are read only after it.
  TRefreshHold hold(FRefresh, this);
  THourglass hourglass;
  DoFillStart();
  BuildFilterLookup();
  TRzPidlList shown;
  TRzPidlList listed;
  listed.SetCapacity(Items()->Count());
  listed.SetMalloc(ShellMalloc());
  IEnumIDList_NRC* enumerator = nullptr;
  auto finish = [&] {
    if (enumerator != nullptr) enumerator->_Release();
    FreeFilterLookup();
    Items()->EndUpdate();
    DoFillComplete();
    SetAllocBy(kDefaultAllocBy);
  };
  Items()->BeginUpdate();
  try {
    if (Succeeded(FIShf->EnumObjects(OwnerWindow(), EnumFlags(), &enumerator)) && enumerator != nullptr) {
      PItemIDList item = nullptr;
      Cardinal fetched = 0;
      while (enumerator->Next(1, &item, &fetched) == S_OK && fetched == 1) listed.Add(item);
    }
    // In a file-system folder the raw bytes compare, so a file whose size or time changed counts
    // as another item and gets a fresh one.
    shown.SetCapacity(Items()->Count());
    if (PidlToPath(FIShfPidl).empty()) shown.SetShellFolder(FIShf);
    shown.SetDuplicates(dupAccept);
    for (Integer i = 0; i < Items()->Count(); ++i)
      if (TRzShellListData* data = GetDataFromItem(Items()->Item(i)))
        shown.AddObject(const_cast<PItemIDList>(data->RelativeIdList()), Items()->Item(i));
    shown.SetSorted(true);
    for (Integer i = listed.Count() - 1; i >= 0; --i) {
      Integer at = 0;
      if (shown.Find(listed.PIDLs(i), at)) {
        shown.Delete(at);
        listed.Delete(i);
      }
    }
    for (Integer i = shown.Count() - 1; i >= 0; --i) static_cast<TListItem*>(shown.Objects(i))->Delete();
    shown.Clear();
    // The new items own their lists from here on.
    listed.SetMalloc(nullptr);
    SetAllocBy(listed.Count());
    for (Integer i = 0; i < listed.Count(); ++i) {
      PItemIDList item = listed.PIDLs(i);
      listed.SetPIDLs(i, nullptr);
      AddNewShellItem(item);
    }
  } catch (...) {
    for (Integer i = 0; i < listed.Count(); ++i) ShellMemFree(listed.PIDLs(i));
    listed.Clear();
    finish();
    throw;
  }
  finish();
}

void TRzCustomShellList::AddNewShellItem(PItemIDList RelIdList) {
  try {
    DWORD attributes = 0;
    if (!AcceptItem(FIShfPidl, RelIdList, attributes)) {
      ShellMemFree(RelIdList);
      return;
    }
    auto* data = new TRzShellListData(this);
    data->SetRelativeIdList(RelIdList);
    AddHandedOver(data, attributes);
  } catch (...) {
    ShowMessage(u"Exception in AddNewShellItem");
    throw;
  }
}

// ---- watching ---------------------------------------------------------------------------------

void TRzCustomShellList::StartMonitoring() {
  FTimer->SetEnabled(false);
  // A new watch brings no notice of what was done before it: a notice waited for to be ignored
  // may never come, and the next one would be someone else's change.
  FIgnoreNextChangeNotify = false;
  if (FChangeHandlerThread == nullptr) FChangeHandlerThread = new TRzChangeHandlerThread(Handle(), kChangeNotify);
  FChangeHandlerThread->RemoveAllMonitors();
  const String path = PidlToPath(FIShfPidl);
  Integer token = -1;
  if (!path.empty())
    FChangeHandlerThread->AddMonitorDir(path, FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME, token, false);
}

// The list's own change is shown already; another one is, once the burst settles (later still
// while refreshes are held).
void TRzCustomShellList::ChangeNotified() {
  if (std::exchange(FIgnoreNextChangeNotify, false)) return;
  FTimer->SetEnabled(false);
  FTimer->SetInterval(Focused() ? kRefreshDelayFocused : kRefreshDelayUnfocused);
  FTimer->SetEnabled(true);
}

void TRzCustomShellList::TimerExpired() {
  FTimer->SetEnabled(false);
  if (FRefresh.Wait(IsEditing())) return;
  {
    TRaised ignoring(FIgnoreChanges);
    Synchronize(true);
  }
  if (!LeaveRemovedFolder()) RefreshItems();
}

// A linked tree moves off a removed folder itself (Synchronize ran it first); a list on its own,
// or with a combo only, must not stay there: it would offer a place that no longer exists.
bool TRzCustomShellList::LeaveRemovedFolder() {
  String folder = FFolder->PathName();
  if (folder.empty() || DirectoryExists(folder) || FOptions.Contains(sloDontChangeFolder)) return false;
  while (!DirectoryExists(folder) && folder != ExtractFileDir(folder)) folder = ExtractFileDir(folder);
  PItemIDList parent = nullptr;
  if (!Succeeded(PathToPidl(folder, parent))) return false;
  NavigateTo(parent);
  ShellMemFree(parent);
  return true;
}

// The linked controls refresh first, so that all of them show the same state.
void TRzCustomShellList::Synchronize(bool ApplyToGroup) {
  if (ApplyToGroup && FShellCombo != nullptr) FShellCombo->Synchronize(false);
  if (ApplyToGroup && FShellTree != nullptr) FShellTree->Synchronize();
  if (FTimer->Enabled()) TimerExpired();
}

void TRzCustomShellList::DeviceChange(TMessage& Message) {
  if (Message.WParam != DBT_DEVICEARRIVAL && Message.WParam != DBT_DEVICEREMOVECOMPLETE) return;
  ValidateDrives();
  DisableDriveValidation();
  try {
    if (PidlToCSIDL(FFolder->IdList()) == csidlDrives) FillItems();
  } catch (...) {
    EnableDriveValidation();
    throw;
  }
  EnableDriveValidation();
}
