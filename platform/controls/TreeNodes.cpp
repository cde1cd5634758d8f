// The tree view's node model: structure, navigation, expansion and deletion.
#include <algorithm>

#include "platform/controls/TreeView.h"

// ---- TTreeNode ------------------------------------------------------------------------------

TTreeNode::~TTreeNode() {
  // Frees the children with no event and without leaving the parent's list, so a node still in a
  // tree goes through TTreeNodes::Remove, which does both first.
  for (TTreeNode* child : FChildren) delete child;
}

TCustomTreeView* TTreeNode::TreeView() const { return FOwner->Owner(); }

std::vector<TTreeNode*>& TTreeNode::Siblings() const { return FOwner->ChildList(FParent); }

Integer TTreeNode::Level() const {
  Integer level = 0;
  for (TTreeNode* p = FParent; p != nullptr; p = p->FParent) ++level;
  return level;
}

// Every step from a node to its sibling asks for the node's place, so the place is kept: it is
// checked before it is trusted, and searched for only when the list changed without renumbering.
Integer TTreeNode::Index() const {
  const auto& list = Siblings();
  // A negative FIndex becomes a huge unsigned value here, so the one bound check covers both ends.
  const auto hint = static_cast<std::size_t>(FIndex);
  if (hint < list.size() && list[hint] == this) return FIndex;
  FIndex = static_cast<Integer>(std::find(list.begin(), list.end(), this) - list.begin());
  return FIndex;
}

// From must be the lowest place whose node moved; the nodes below it keep the index they have.
void TTreeNode::Renumber(const std::vector<TTreeNode*>& List, std::size_t From) {
  for (std::size_t i = From; i < List.size(); ++i) List[i]->FIndex = static_cast<Integer>(i);
}

Integer TTreeNode::AbsoluteIndex() const {
  Integer index = 0;
  for (const TTreeNode* n = GetPrev(); n != nullptr; n = n->GetPrev()) ++index;
  return index;
}

TTreeNode* TTreeNode::Item(Integer Index) const {
  if (Index < 0 || Index >= Count())
    throw ETreeViewError(u"Tree node '%s' has no child %d", {FText, Index});
  return FChildren[static_cast<size_t>(Index)];
}

void TTreeNode::Changed() {
  if (TreeView() != nullptr) TreeView()->LayoutChanged();
}

void TTreeNode::SetText(const String& Value) {
  if (FText == Value) return;
  FText = Value;
  // A negative width makes TextWidth measure the new text the next time it is asked.
  FTextWidth = -1;
  TCustomTreeView* view = TreeView();
  if (view->SortType() == stText || view->SortType() == stBoth) {
    auto& list = Siblings();
    const auto from = static_cast<std::size_t>(Index());
    // The node leaves first, because InsertSorted needs a list already in order. With a, b, c, d,
    // renaming b to z erases place 1 and inserts at 3, so places 1 to 3 are renumbered.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    // The nodes between its old place and its new one moved by one.
    Renumber(list, std::min(from, view->InsertSorted(list, this)));
  }
  Changed();
}

// Unchanged values repaint nothing: OnGetImageIndex sets them while the node is painted.
void TTreeNode::SetImageIndex(Integer Value) {
  if (FImageIndex != Value) { FImageIndex = Value; Changed(); }
}
void TTreeNode::SetSelectedIndex(Integer Value) {
  if (FSelectedIndex != Value) { FSelectedIndex = Value; Changed(); }
}
void TTreeNode::SetStateIndex(Integer Value) {
  if (FStateIndex != Value) { FStateIndex = Value; Changed(); }
}
void TTreeNode::SetOverlayIndex(Integer Value) {
  if (FOverlayIndex != Value) { FOverlayIndex = Value; Changed(); }
}

void TTreeNode::SetCut(bool Value) {
  if (FCut != Value) { FCut = Value; Changed(); }
}

void TTreeNode::SetHasChildren(bool Value) {
  FHasChildren = Value;
  Changed();
}

void TTreeNode::SetExpanded(bool Value) {
  if (Value) Expand(false);
  else Collapse(false);
}

void TTreeNode::Expand(bool Recursive) {
  if (Recursive) TreeView()->ExpandBranch(this);
  else if (HasChildren() && !FExpanded) TreeView()->ChangeExpanded(this, true);
}

void TTreeNode::Collapse(bool Recursive) {
  // The deepest nodes close first, each with its own veto and events, and a child that refuses
  // does not stop its parent from closing.
  if (Recursive)
    for (TTreeNode* child : FChildren) child->Collapse(true);
  if (FExpanded) TreeView()->ChangeExpanded(this, false);
}

// Tells whether every ancestor is expanded; a node scrolled out of the window still counts as
// visible.
bool TTreeNode::IsVisible() const {
  for (TTreeNode* p = FParent; p != nullptr; p = p->FParent)
    if (!p->FExpanded) return false;
  return true;
}

void TTreeNode::MakeVisible() {
  // The ancestors are gathered upwards and opened from the root down. If one of them refuses to
  // open, the node has no row and ScrollIntoView leaves the position alone.
  std::vector<TTreeNode*> chain;
  for (TTreeNode* p = FParent; p != nullptr; p = p->FParent) chain.push_back(p);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Expand(false);
  TreeView()->ScrollIntoView(this);
}

bool TTreeNode::EditText() { return TreeView()->StartEdit(this); }

void TTreeNode::EndEdit(bool Cancel) {
  if (TreeView()->FEditNode == this) TreeView()->FinishEdit(Cancel);
}

bool TTreeNode::Selected() const { return TreeView()->Selected() == this; }

void TTreeNode::SetSelected(bool Value) {
  // Clearing acts just on the node that holds the selection, so passing false to another node does
  // not deselect the current one.
  if (Value) TreeView()->SetSelected(this);
  else if (Selected()) TreeView()->SetSelected(nullptr);
}

// The view has one caret: the focused node is the selected one.
bool TTreeNode::Focused() const { return Selected(); }
void TTreeNode::SetFocused(bool Value) { SetSelected(Value); }

bool TTreeNode::DropTarget() const { return TreeView()->DropTarget() == this; }

void TTreeNode::SetDropTarget(bool Value) {
  if (Value) TreeView()->SetDropTarget(this);
  else if (DropTarget()) TreeView()->SetDropTarget(nullptr);
}

TTreeNode* TTreeNode::GetNextSibling() const {
  const auto& list = Siblings();
  Integer i = Index() + 1;
  return i < static_cast<Integer>(list.size()) ? list[static_cast<size_t>(i)] : nullptr;
}

TTreeNode* TTreeNode::GetPrevSibling() const {
  Integer i = Index();
  return i > 0 ? Siblings()[static_cast<size_t>(i - 1)] : nullptr;
}

TTreeNode* TTreeNode::GetNext() const {
  if (!FChildren.empty()) return FChildren.front();
  // With no child to enter, the climb starts at the node itself and takes the first sibling found.
  // With A holding B and C, and D after A, the node after C is D.
  for (const TTreeNode* n = this; n != nullptr; n = n->FParent)
    if (TTreeNode* s = n->GetNextSibling()) return s;
  return nullptr;
}

TTreeNode* TTreeNode::GetPrev() const {
  // The mirror of GetNext: the last, deepest descendant of the previous sibling, or the parent
  // when there is none.
  TTreeNode* n = GetPrevSibling();
  if (n == nullptr) return FParent;
  while (!n->FChildren.empty()) n = n->FChildren.back();
  return n;
}

TTreeNode* TTreeNode::GetNextVisible() const {
  // Meant to start from a node in view. Children of a closed node are stepped over, and this is
  // the walk that fills the view's rows.
  if (FExpanded && !FChildren.empty()) return FChildren.front();
  for (const TTreeNode* n = this; n != nullptr; n = n->FParent)
    if (TTreeNode* s = n->GetNextSibling()) return s;
  return nullptr;
}

TTreeNode* TTreeNode::GetPrevVisible() const {
  TTreeNode* n = GetPrevSibling();
  if (n == nullptr) return FParent;
  while (n->FExpanded && !n->FChildren.empty()) n = n->FChildren.back();
  return n;
}

bool TTreeNode::HasAsParent(const TTreeNode* Value) const {
  // The node itself does not count as its own parent, so TTreeNodes::Delete compares the selection
  // with the node separately.
  for (TTreeNode* p = FParent; p != nullptr; p = p->FParent)
    if (p == Value) return true;
  return false;
}

void TTreeNode::Delete() { FOwner->Delete(this); }

// Each child goes through TTreeNodes::Delete, so a selection on the last child steps back over its
// siblings and ends on this node, with a change event at each step.
void TTreeNode::DeleteChildren() {
  while (!FChildren.empty()) FOwner->Delete(FChildren.back());
}

void TTreeNode::AlphaSort(bool Recurse) { CustomSort(nullptr, 0, Recurse); }

void TTreeNode::CustomSort(TTVCompare Compare, NativeInt Data, bool Recurse) {
  TreeView()->SortChildren(FChildren, Compare, Data, Recurse);
}

// ---- TTreeNodes -----------------------------------------------------------------------------

TTreeNodes::TTreeNodes(TCustomTreeView* Owner) : FOwner(Owner) {}

TTreeNodes::~TTreeNodes() {
  for (TTreeNode* root : FRoots) delete root;
}

Integer TTreeNodes::Count() const {
  Integer count = 0;
  // Nothing keeps the total, so this walks the whole tree; Item walks from the first node too,
  // which makes GetNext the cheaper way to visit the nodes in turn.
  for (TTreeNode* n = GetFirstNode(); n != nullptr; n = n->GetNext()) ++count;
  return count;
}

TTreeNode* TTreeNodes::Item(Integer Index) const {
  TTreeNode* n = Index >= 0 ? GetFirstNode() : nullptr;
  for (Integer i = 0; n != nullptr && i < Index; ++i) n = n->GetNext();
  if (n == nullptr) throw ETreeViewError(u"Tree has no node %d", {Index});
  return n;
}

void TTreeNodes::CheckOwn(const TTreeNode* Node) const {
  // Null passes, since callers use it for no node at all.
  if (Node != nullptr && Node->FOwner != this) throw ETreeViewError(u"Node '%s' belongs to another tree", {Node->FText});
}

TTreeNode* TTreeNodes::Attach(TTreeNode* Relative, const String& S, void* Ptr, TNodeAttachMode Mode) {
  CheckOwn(Relative);
  TTreeNode* parent = nullptr;
  // The child modes take Relative as the parent, the others as a sibling. A null Relative gives a
  // root node in either case.
  if (Mode == naAddChild || Mode == naAddChildFirst) parent = Relative;
  else if (Relative != nullptr) parent = Relative->FParent;
  auto& list = ChildList(parent);
  auto* node = new TTreeNode(this);
  node->FParent = parent;
  node->FText = S;
  node->FData = Ptr;
  TSortType sort = FOwner->SortType();
  std::size_t at = list.size();
  if (sort == stText || sort == stBoth) {
    // In a text-sorted tree the mode decides the parent alone. The node already has its parent,
    // text and data, because the comparison may hand it to OnCompare.
    at = FOwner->InsertSorted(list, node);
  } else {
    if (Mode == naAddFirst || Mode == naAddChildFirst) at = 0;
    else if (Mode == naInsert && Relative != nullptr) at = static_cast<std::size_t>(Relative->Index());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), node);
  }
  // Inserting at 2 in a list of four gives the new node index 2 and moves the old 2 and 3 to 3 and
  // 4.
  TTreeNode::Renumber(list, at);
  FOwner->LayoutChanged();
  return node;
}

TTreeNode* TTreeNodes::AddObject(TTreeNode* Sibling, const String& S, void* Ptr) {
  return Attach(Sibling, S, Ptr, naAdd);
}
TTreeNode* TTreeNodes::AddObjectFirst(TTreeNode* Sibling, const String& S, void* Ptr) {
  return Attach(Sibling, S, Ptr, naAddFirst);
}
TTreeNode* TTreeNodes::AddChildObject(TTreeNode* Parent, const String& S, void* Ptr) {
  return Attach(Parent, S, Ptr, naAddChild);
}
TTreeNode* TTreeNodes::AddChildObjectFirst(TTreeNode* Parent, const String& S, void* Ptr) {
  return Attach(Parent, S, Ptr, naAddChildFirst);
}
TTreeNode* TTreeNodes::InsertObject(TTreeNode* Sibling, const String& S, void* Ptr) {
  return Attach(Sibling, S, Ptr, naInsert);
}

void TTreeNodes::Remove(TTreeNode* Node) {
  while (!Node->FChildren.empty()) Remove(Node->FChildren.back());
  // Told while the node is still linked, with its descendants already gone, so a handler can still
  // ask for its parent and place. The index is read afterwards.
  FOwner->NodeDeleting(Node);
  auto& list = Node->Siblings();
  const auto at = static_cast<std::size_t>(Node->Index());
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
  TTreeNode::Renumber(list, at);
  TTreeNode* parent = Node->FParent;
  delete Node;
  // A parent that lost its last child shows no button any more.
  if (parent != nullptr && parent->FChildren.empty()) {
    parent->FExpanded = false;
    parent->FHasChildren = false;
  }
}

void TTreeNodes::Delete(TTreeNode* Node) {
  if (Node == nullptr) return;
  CheckOwn(Node);
  // The selection leaves a deleted branch for the nearest node that stays.
  TTreeNode* sel = FOwner->FSelected;
  if (sel != nullptr && (sel == Node || sel->HasAsParent(Node))) {
    // Chosen before Remove, as the node's links are gone after it: next sibling, then previous,
    // then parent, or null when the tree becomes empty.
    TTreeNode* next = Node->GetNextSibling();
    if (next == nullptr) next = Node->GetPrevSibling();
    if (next == nullptr) next = Node->FParent;
    FOwner->FSelected = nullptr;
    Remove(Node);
    FOwner->LayoutChanged();
    // This move cannot be refused: SelectNode reports the change without asking OnChanging.
    FOwner->SelectNode(next);
    return;
  }
  Remove(Node);
  FOwner->LayoutChanged();
}

void TTreeNodes::Clear() {
  // Unlike Delete, clearing moves no selection and raises no change event for it; NodeDeleting
  // just drops the pointer.
  BeginUpdate();
  while (!FRoots.empty()) Remove(FRoots.back());
  EndUpdate();
}

void TTreeNodes::BeginUpdate() { ++FUpdateCount; }

void TTreeNodes::EndUpdate() {
  // Calls nest, and the layout is redone when the outermost one ends. An EndUpdate without its
  // BeginUpdate is ignored and cannot take the count below zero.
  if (FUpdateCount > 0 && --FUpdateCount == 0) FOwner->LayoutChanged();
}
