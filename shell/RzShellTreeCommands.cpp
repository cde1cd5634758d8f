// The shell tree's commands: the shell's verbs on a node, the verb keys, renaming in place and
// new folders.
#include "platform/classes/ComObj.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Menus.h"
#include "shell/RzBusyScopes.h"
#include "shell/RzShellCombo.h"
#include "shell/RzShellCtrls.h"
#include "shell/RzShellKeys.h"
#include "shell/RzShellList.h"
#include "shell/RzShellTree.h"

namespace {
enum TDefKey { dkSelectAll, dkDelete, dkCopy, dkCut, dkPaste, dkRefresh, dkRename };
// A name set from the tree is a name within its folder.
constexpr DWORD kSetNameFlags = 0x20;
}  // namespace

HRESULT TRzCustomShellTree::DoCommandForNode(TTreeNode* Node, const char* Cmd) {
  TRzShellTreeData* data = GetDataFromNode(Node);
  if (data == nullptr || Node->Parent() == nullptr || data->ParentIShf() == nullptr) return 1;
  PCItemIDList items[1] = {data->RelativeIdList()};
  IContextMenu_NRC* menu = nullptr;
  OleCheck(data->ParentIShf()->GetUIObjectOf(OwnerWindow(), 1, items, IContextMenu_NRC::IID, nullptr,
                                             reinterpret_cast<void**>(&menu)));
  HRESULT result;
  try {
    result = InvokeContextCommand(OwnerWindow(), menu, Cmd);
  } catch (...) {
    menu->_Release();
    throw;
  }
  menu->_Release();
  RefreshNodes();
  return result;
}

void TRzCustomShellTree::KeyDown(Word& Key, TShiftState Shift) {
  TRzCustomTreeView::KeyDown(Key, Shift);
  if (Key == 0 || IsEditing() || !FOptions.Contains(stoDefaultKeyHandling)) return;
  const TShortCut shortcut = ShortCut(Key, Shift);
  const Word key = std::exchange(Key, 0);
  const auto& keys = InitDefKeys();
  auto is = [&](TDefKey Entry) { return keys[Entry].shortcut != 0 && keys[Entry].shortcut == shortcut; };
  TTreeNode* selected = Selected();
  if (is(dkRename)) {
    if (selected != nullptr) selected->EditText();
  } else if (is(dkRefresh)) {
    RefreshNodes();
  } else if (is(dkCut)) {
    DoCommandForNode(selected, "cut");
  } else if (is(dkCopy)) {
    DoCommandForNode(selected, "copy");
  } else if (is(dkPaste)) {
    DoCommandForNode(selected, "paste");
  } else if (is(dkDelete) || keys[dkDelete].shortcut == ShortCut(key, Shift - TShiftState{ssShift})) {
    DoCommandForNode(selected, "delete");
  } else {
    Key = key;
  }
}

// The editor shows the name for editing, which may differ from the caption.
bool TRzCustomShellTree::CanEdit(TTreeNode* Node) {
  TRzShellTreeData* data = GetDataFromNode(Node);
  if (data == nullptr) return TRzCustomTreeView::CanEdit(Node);
  if (!data->Editable() || !TRzCustomTreeView::CanEdit(Node)) return false;
  String name;
  GetPidlDisplayName(data->ParentIShf(), data->RelativeIdList(), nkForEditing, name);
  EditControl()->SetText(name);
  return true;
}

void TRzCustomShellTree::Edit(TTreeNode* Node, String Text) {
  // A refused name shows a box, and the node is used after it.
  TRefreshHold hold(FRefresh, this);
  TRzShellTreeData* data = GetDataFromNode(Node);
  if (data == nullptr) {
    TRzCustomTreeView::Edit(Node, Text);
    return;
  }
  String before;
  GetPidlDisplayName(data->ParentIShf(), data->RelativeIdList(), nkForEditing, before);
  Text = EditedName(before, Text);
  if (OnEdited.Assigned()) OnEdited(this, Node, Text);
  // A name left as it was leaves the folder alone.
  if (Text != before) {
    THourglass hourglass;
    TRaised ignoring(FIgnoreChanges);
    Rename(Node, data, Text);
  }
}

// A name the folder refuses leaves the caption as it was.
void TRzCustomShellTree::Rename(TTreeNode* Node, TRzShellTreeData* Data, const String& Name) {
  PItemIDList renamed = nullptr;
  if (Failed(Data->ParentIShf()->SetNameOf(OwnerWindow(), Data->RelativeIdList(), Name.c_str(),
                                           kSetNameFlags, &renamed)))
    return;
  // A refused name sends no notice, and must not swallow the next one.
  FIgnoreNextChangeNotify = true;
  if (renamed != nullptr) {
    // The subtree's lists and folders were worked out from the old name.
    for (TTreeNode* n = Node->GetFirstChild(); n != nullptr && n->HasAsParent(Node); n = n->GetNext())
      if (TRzShellTreeData* below = GetDataFromNode(n)) below->Flush();
    Data->SetRelativeIdList(renamed);
    ShellMemFree(renamed);
    FSelectedFolder->SetIdList(Data->AbsoluteIdList());
    if (FShellCombo != nullptr) FShellCombo->SelectedFolder()->SetIdList(Data->AbsoluteIdList());
    // The linked list shows the selected folder, which may be this one or lie below it.
    TTreeNode* selected = Selected();
    if (FShellList != nullptr && selected != nullptr && (selected == Node || selected->HasAsParent(Node)))
      FShellList->TreeNodeSelected(selected);
  }
  String caption;
  GetPidlDisplayName(Data->ParentIShf(), Data->RelativeIdList(), nkInFolder, caption);
  Node->SetText(caption);
  SortNode(Node->Parent());
}

bool TRzCustomShellTree::CreateNewFolder(bool EditNow) {
  String name;
  const bool desktop = FSelectedFolder->IdList() == nullptr;
  FIgnoreNextChangeNotify = true;
  if (!CreateNewFolderIn(OwnerWindow(), SelectedPathName(), name)) {
    FIgnoreNextChangeNotify = false;
    return false;
  }
  // The shell takes a moment to show a new folder.
  SleepWithHourglass(desktop ? 2100 : 1000);
  RefreshNodes();
  TTreeNode* selected = Selected();
  if (selected == nullptr) return true;
  PopulateNode(selected);
  selected->Expand(false);
  if (EditNow)
    for (TTreeNode* child = selected->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
      if (child->Text() == name) {
        child->EditText();
        break;
      }
  return true;
}
