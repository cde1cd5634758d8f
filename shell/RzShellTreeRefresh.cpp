// The shell tree's refresh: each loaded node's children compared with its folder's listing as
// two sorted lists, so that only the nodes of vanished items go and the new items' nodes come;
// the others keep their caption, data, expansion and loaded subtree.
#include "shell/RzBusyScopes.h"
#include "shell/RzShellTree.h"

void TRzCustomShellTree::RefreshNodes(TTreeNode* Node) {
  if (FRefresh.Wait(IsEditing())) return;
  TTreeNode* root = FindNodeWithIdList(nullptr, nullptr);
  TRzShellTreeData* rootData = GetDataFromNode(root);
  // An empty tree, or one whose fill for a new base folder was held back, is filled afresh.
  if (Items()->GetFirstNode() == nullptr ||
      (rootData != nullptr && !SameItem(rootData->AbsoluteIdList(), FBaseFolder->IdList()))) {
    FillItems();
    return;
  }
  if (Node == nullptr) Node = root;
  if (Node == nullptr) return;
  THourglass hourglass;
  DoFillStart();
  TTreeNode* remembered = Selected();
  {
    TRaised ignoring(FIgnoreChanges);
    SetSelected(nullptr);
  }
  Items()->BeginUpdate();
  try {
    RefreshNode(Node, remembered);
  } catch (...) {
    Items()->EndUpdate();
    DoFillComplete();
    throw;
  }
  Items()->EndUpdate();
  if (remembered != nullptr) {
    FQuickSelect = true;
    SetSelected(remembered);
  }
  WatchAfresh();
  DoFillComplete();
}

void TRzCustomShellTree::RefreshNode(TTreeNode* Node, TTreeNode*& Remembered) {
  // A node never opened has nothing loaded to compare.
  if (Node->HasChildren() && Node->Count() == 0) return;
  const bool hadNone = Node->Count() == 0;
  TRzShellTreeData* data = GetDataFromNode(Node);
  if (data == nullptr) return;
  IShellFolder_NRC* folder = nullptr;
  try {
    folder = data->ThisIShf();
  } catch (const Exception&) {
    return;
  }
  if (folder == nullptr) return;

  TRzPidlList shown;
  shown.SetCapacity(Node->Count());
  shown.SetShellFolder(folder);
  shown.SetDuplicates(dupAccept);
  for (TTreeNode* child = Node->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    if (TRzShellTreeData* childData = GetDataFromNode(child))
      shown.AddObject(const_cast<PItemIDList>(childData->RelativeIdList()), child);
  shown.SetSorted(true);

  TRzPidlList listed;
  listed.SetCapacity(Node->Count());
  listed.SetMalloc(ShellMalloc());
  // A folder that cannot be listed any more loses all its shell children.
  IEnumIDList_NRC* enumerator = nullptr;
  if (Succeeded(folder->EnumObjects(nullptr, EnumFlags(), &enumerator)) && enumerator != nullptr) {
    PItemIDList item = nullptr;
    Cardinal fetched = 0;
    while (enumerator->Next(1, &item, &fetched) == S_OK && fetched == 1) listed.Add(item);
    enumerator->_Release();
  }

  for (Integer i = listed.Count() - 1; i >= 0; --i) {
    Integer at = 0;
    if (shown.Find(listed.PIDLs(i), at)) {
      shown.Delete(at);
      listed.Delete(i);
    }
  }
  for (Integer i = shown.Count() - 1; i >= 0; --i) {
    auto* gone = static_cast<TTreeNode*>(shown.Objects(i));
    if (Remembered != nullptr && (Remembered == gone || Remembered->HasAsParent(gone))) Remembered = gone->Parent();
    gone->Delete();
  }
  for (Integer i = 0; i < listed.Count(); ++i) AddShellNode(folder, data->AbsoluteIdList(), listed.PIDLs(i), Node);
  if (listed.Count() > 0) SortNode(Node);
  // A folder that gains its first sub-folder shows its expander by itself; the root has none
  // and opens, as it does when the tree is filled.
  if (hadNone && Node->Parent() == nullptr) Node->Expand(false);

  for (TTreeNode* child = Node->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    RefreshNode(child, Remembered);
}
