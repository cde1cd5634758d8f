// The shell combo: its properties, links with the tree and the list, choosing and going up.

#include "shell/RzShellCombo.h"

#include "platform/classes/Properties.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/ImageList.h"
#include "platform/system/Exceptions.h"
#include "platform/system/NumberText.h"
#include "shell/RzBusyScopes.h"
#include "shell/RzShellCtrls.h"
#include "shell/RzShellList.h"
#include "shell/RzShellTree.h"

using Rz::TRzImageComboBoxItem;

namespace {
// Initializing this constant is what registers the option names; they stand in the order of the
// enumerators.
const bool kEnumNames = [] {
  RegisterEnum<TRzShellComboOption>({u"scoAutofill", u"scoNonFilesystemAncestors"});
  return true;
}();
}  // namespace

const TClassInfo& TRzCustomShellCombo::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TRzCustomShellCombo, Rz::TRzCustomImageComboBox>(u"TRzCustomShellCombo").Build();
  return info;
}

const TClassInfo& TRzShellCombo::StaticClassInfo() {
  static const TClassInfo info = [] {
    using C = TRzShellCombo;
    // The defaults given for Options and AutoDropDownCount repeat the initial values of FOptions
    // and FAutoDropDownCount, so a change to one needs the same change to the other.
    TClassBuilder<C, TRzCustomShellCombo> b(u"TRzShellCombo");
    b.Property(u"ShellTree", &C::ShellTree, &C::SetShellTree);
    b.Property(u"ShellList", &C::ShellList, &C::SetShellList);
    b.Property(u"Options", &C::Options, &C::SetOptions).Default(kDefaultShellComboOptions);
    b.Property(u"AutoDropDownCount", &C::AutoDropDownCount, &C::SetAutoDropDownCount).Default(true);
    b.Property(u"ItemIndent", &C::ItemIndent, &C::SetItemIndent).Default(12);
    b.Property(u"DropDownCount", &C::DropDownCount, &C::SetDropDownCount).Default(8);
    b.Property(u"Sorted", &C::Sorted, &C::SetSorted).Default(false);
    b.Property(u"OnDeleteItem", &C::OnDeleteItem);
    b.Property(u"OnDrawItem", &C::OnDrawItem);
    b.Property(u"OnMeasureItem", &C::OnMeasureItem);
    b.Property(u"OnSelEndOk", &C::OnSelEndOk);
    b.Property(u"OnSelEndCancel", &C::OnSelEndCancel);
    Rz::PublishFrameProperties(b);
    return b.Build();
  }();
  return info;
}

TRzCustomShellCombo::TRzCustomShellCombo(TComponent* AOwner)
    : Rz::TRzCustomImageComboBox(AOwner), FSelectedFolder(std::make_unique<TRzShellLocator>()) {
  FSystemImages = new TImageList(this);
  // Sharing is set before the handle arrives, because the handle is the system's own image list
  // and must not be destroyed with this component.
  FSystemImages->SetShareImages(true);
  FSystemImages->SetHandle(GetSystemImageList(0));
  SetImages(FSystemImages);
  // A choice, GoUp and a selection in the linked tree all just set FSelectedFolder; this event
  // brings them together in FolderChanged.
  FSelectedFolder->OnChange = [this](TObject*) { FolderChanged(); };
  DeviceChangeHandler()->Add(this, 0, [this](TRzDeviceChangeHandler*, TMessage& Message) { DeviceChange(Message); });
}

// The entries' data goes now; the entries themselves go with the image combo.
TRzCustomShellCombo::~TRzCustomShellCombo() {
  // Both callbacks hold this object's address, so they are taken off before anything is torn down.
  DeviceChangeHandler()->Remove(this, 0);
  FSelectedFolder->OnChange = nullptr;
  // This cannot wait for the base destructor, where a virtual call no longer reaches this class's
  // DoDeleteItem. Data attached by the application is not in FOwnData and is left alone, and the
  // cleared pointer keeps freed data out of the base's sight.
  for (Integer i = 0; i < Count(); ++i)
    if (TRzImageComboBoxItem* entry = ImageComboItem(i)) {
      if (TRzShellComboData* data = OwnData(entry->Data())) {
        FOwnData.erase(data);
        delete data;
        entry->SetData(nullptr);
      }
    }
}

// ---- links ----------------------------------------------------------------------------------

void TRzCustomShellCombo::SetShellTree(TRzCustomShellTree* Value) {
  if (Value == FShellTree || (Value != nullptr && FShellList != nullptr)) return;
  if (FShellTree != nullptr) FShellTree->LinkShellCombo(nullptr);
  // FShellTree must be set before the selection is taken over, as TreeNodeSelected does nothing
  // without it. FreeNotification makes the tree's destruction reach Notification, which clears the
  // pointer.
  FShellTree = Value;
  if (Value == nullptr) return;
  Value->FreeNotification(this);
  Value->LinkShellCombo(this);
  // The combo names what the tree already shows, or will show once its window is there.
  if (TTreeNode* selected = Value->Selected()) {
    TreeNodeSelected(selected);
  } else {
    PCItemIDList shown = Value->SelectedFolder()->IdList();
    FSelectedFolder->SetIdList(shown != nullptr ? shown : Value->BaseFolder()->IdList());
  }
}

void TRzCustomShellCombo::SetShellList(TRzCustomShellList* Value) {
  if (Value == FShellList || (Value != nullptr && FShellTree != nullptr)) return;
  if (FShellList != nullptr) FShellList->LinkShellCombo(nullptr);
  FShellList = Value;
  if (Value == nullptr) return;
  Value->FreeNotification(this);
  Value->LinkShellCombo(this);
  // The combo names what the list already shows.
  if (Value->Folder()->IdList() != nullptr) FSelectedFolder->SetIdList(Value->Folder()->IdList());
}

void TRzCustomShellCombo::Notification(TComponent* AComponent, TOperation Operation) {
  Rz::TRzCustomImageComboBox::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FShellTree) FShellTree = nullptr;
  if (AComponent == FShellList) FShellList = nullptr;
}

// The linked control goes to the new folder first; its own change comes back here ignored.
void TRzCustomShellCombo::FolderChanged() {
  if (FIgnoreChanges > 0) return;
  // A count and not a flag, because the scopes nest: FillItems raises it again, and changes stay
  // ignored until the outer scope ends.
  TRaised ignoring(FIgnoreChanges);
  if (FShellTree != nullptr) FShellTree->SelectedFolder()->SetIdList(FSelectedFolder->IdList());
  else if (FShellList != nullptr) FShellList->Folder()->SetIdList(FSelectedFolder->IdList());
  FillItems();
}

void TRzCustomShellCombo::TreeNodeSelected(TTreeNode* Node) {
  if (Node == nullptr || !Node->Selected() || FShellTree == nullptr) return;
  if (TRzShellTreeData* data = FShellTree->GetDataFromNode(Node)) FSelectedFolder->SetIdList(data->AbsoluteIdList());
}

void TRzCustomShellCombo::Synchronize(bool ApplyToGroup) {
  if (!ApplyToGroup) return;
  if (FShellTree != nullptr) FShellTree->Synchronize();
  if (FShellList != nullptr) FShellList->Synchronize(false);
}

// ---- entries --------------------------------------------------------------------------------

bool TRzCustomShellCombo::DoAddItem(IShellFolder_NRC*, PCItemIDList, Integer, DWORD, PCItemIDList) { return true; }

TRzShellComboData* TRzCustomShellCombo::OwnData(void* Data) const {
  // The pointer is looked up by its address alone and not read, because a void pointer tells
  // nothing of its type. Foreign data and nullptr both give nullptr.
  return FOwnData.count(Data) != 0 ? static_cast<TRzShellComboData*>(Data) : nullptr;
}

TRzShellComboData* TRzCustomShellCombo::GetShellComboData(Integer Index) {
  TRzImageComboBoxItem* entry = ImageComboItem(Index);
  if (entry == nullptr || entry->Data() == nullptr) return nullptr;
  TRzShellComboData* data = OwnData(entry->Data());
  if (data == nullptr) throw EInvalidCast(u"Entry " + IntToStr(Index) + u" of the shell combo carries data of its own, not a shell folder's");
  return data;
}

void TRzCustomShellCombo::DoDeleteItem(void* Item) {
  if (auto* entry = dynamic_cast<TRzImageComboBoxItem*>(static_cast<TObject*>(Item))) {
    // The event comes first, while the handler can still read the entry's folder data.
    OnDeleteItem(this, entry);
    if (TRzShellComboData* data = OwnData(entry->Data())) {
      FOwnData.erase(data);
      delete data;
      entry->SetData(nullptr);
    }
  }
  Rz::TRzCustomImageComboBox::DoDeleteItem(Item);
}

void TRzCustomShellCombo::SelEndOk() {
  Rz::TRzCustomImageComboBox::SelEndOk();
  const Integer index = ItemIndex();
  if (index < 0 || index >= Count()) return;
  // The new folder makes FolderChanged refill the box, which can free data along with its entry,
  // so data must not be used after this call.
  if (TRzShellComboData* data = GetShellComboData(index)) FSelectedFolder->SetIdList(data->AbsoluteIdList());
}

// Back through the chain to the first entry less deep than Levels above the current one.
void TRzCustomShellCombo::GoUp(Integer Levels) {
  const Integer current = ItemIndex();
  if (current < 0) return;
  const Integer depth = ImageComboItem(current)->IndentLevel();
  // From an entry at indent 4, GoUp(1) passes entries of indent 4 or more and stops at 3, its
  // parent; GoUp(2) stops at 2. Siblings in between share an indent and are passed over too.
  // Asking for more levels than there are ends at entry 0, the desktop.
  Integer i = current;
  while (i > 0 && ImageComboItem(i)->IndentLevel() >= depth - Levels + 1) --i;
  if (i == current) return;
  if (TRzShellComboData* data = GetShellComboData(i)) FSelectedFolder->SetIdList(data->AbsoluteIdList());
}

// ---- window, loading, devices ---------------------------------------------------------------

HWND TRzCustomShellCombo::OwnerWindow() { return GetOwnerFormHandle(this); }

void TRzCustomShellCombo::DropDown() {
  if (FAutoDropDownCount && ItemHeight() > 0) {
    // With a screen 1080 high, the combo's lower edge at 400 and items of 16, (1080 - 400 - 1) /
    // 16 gives 42 whole rows. The count is set before the base opens the list, and an item height
    // of 0 is kept out of the division.
    const Integer bottom = ClientToScreen(TPoint(0, Height())).Y;
    SetDropDownCount((Screen->Height() - bottom - 1) / ItemHeight());
  }
  Rz::TRzCustomImageComboBox::DropDown();
}

void TRzCustomShellCombo::CreateWnd() {
  Rz::TRzCustomImageComboBox::CreateWnd();
  // The entries live only as long as the window: DestroyWnd clears them and, with scoAutofill, a
  // new window fills them again. During loading the fill is left to Loaded.
  if (!ComponentState().Contains(csLoading) && FOptions.Contains(scoAutofill)) FillItems();
}

void TRzCustomShellCombo::DestroyWnd() {
  // Clearing goes first, while the window that shows the entries still exists.
  ClearItems();
  Rz::TRzCustomImageComboBox::DestroyWnd();
}

void TRzCustomShellCombo::Loaded() {
  Rz::TRzCustomImageComboBox::Loaded();
  if (!FOptions.Contains(scoAutofill)) return;
  // The linked control's answer to its new folder is ignored, so the box is not filled a second
  // time.
  TRaised ignoring(FIgnoreChanges);
  FillItems();
  if (FShellTree != nullptr) {
    FShellTree->SelectedFolder()->SetIdList(FSelectedFolder->IdList());
    FShellTree->RefreshNodes();
  } else if (FShellList != nullptr) {
    FShellList->Folder()->SetIdList(FSelectedFolder->IdList());
  }
}

void TRzCustomShellCombo::DeviceChange(TMessage& Message) {
  if (Message.WParam != DBT_DEVICEARRIVAL && Message.WParam != DBT_DEVICEREMOVECOMPLETE) return;
  // The drives are validated once here and validation then stays off during the fill. It must be
  // turned on again on both ways out.
  ValidateDrives();
  DisableDriveValidation();
  try {
    FillItems();
  } catch (...) {
    EnableDriveValidation();
    throw;
  }
  EnableDriveValidation();
}

// The icons' background follows the combo's colour while it paints.
void TRzCustomShellCombo::Dispatch(TMessage& Message) {
  if (Message.Msg != WM_PAINT || Images() == nullptr) {
    Rz::TRzCustomImageComboBox::Dispatch(Message);
    return;
  }
  const TColor background = Images()->BkColor();
  // The combo's own image list wraps the system's shared one, so the old background must come back
  // even when painting throws.
  Images()->SetBkColor(Color());
  try {
    Rz::TRzCustomImageComboBox::Dispatch(Message);
  } catch (...) {
    Images()->SetBkColor(background);
    throw;
  }
  Images()->SetBkColor(background);
}
