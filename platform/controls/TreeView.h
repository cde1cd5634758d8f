#pragma once
// TTreeView with its node model: TTreeNodes (the tree's node store) and TTreeNode.
//
// Nodes are owned by the TTreeNodes of one tree view. The view keeps the selection, the drop
// target and the scroll position; nodes ask it when they are shown, selected or changed.
// Setting Selected in code goes through the same veto as a user's click: OnChanging may refuse,
// OnChange follows. Expanding and collapsing (by user or code) ask OnExpanding/OnCollapsing
// first. Every deleted node (Delete, Clear, DeleteChildren) is announced in OnDeletion, children
// before their parent, while its Data is still there to be freed. The rows scroll by whole rows
// vertically and by pixels sideways, each bar shown while its content does not fit. Typed
// characters are the tree's own (they search the nodes in view, IncrementalSearch.h), never a
// mnemonic of another control.
//
// A node's picture or label pressed with the left or right button and moved beyond the drag
// distance with the button held is told to the control itself as the native tree tells its
// owner, through CN_NOTIFY (TVN_BEGINDRAG, TVN_BEGINRDRAG: an NMTREEVIEW with the node in
// itemNew and the press point in ptDrag), so a descendant can start its own drag in Dispatch.
// A left press is told as NM_CLICK before it selects; a right press (which selects with
// RightClickSelect) as NM_RCLICK when it goes up without having dragged; a non-zero answer to
// NM_RCLICK takes the context menu.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/controls/Controls.h"
#include "platform/controls/IncrementalSearch.h"
#include "platform/controls/ItemNotify.h"
#include "platform/system/Exceptions.h"

FG_DECLARE_EXCEPTION(ETreeViewError, Exception);

// Row height by message, as code written for the native control sets it: wParam = the height in
// pixels (-1: back to the height from the font and images); the result is the previous height.
enum : UINT { TV_FIRST = 0x1100, TVM_SETITEMHEIGHT = TV_FIRST + 27, TVM_GETITEMHEIGHT = TV_FIRST + 28 };

class TCustomTreeView;
class TTreeNode;
class TTreeNodes;
class TCustomImageList;
class TCustomEdit;
class TLabelEditor;

enum : UINT { TVN_FIRST = 0u - 400u, TVN_BEGINDRAG = TVN_FIRST - 56, TVN_BEGINRDRAG = TVN_FIRST - 57 };
// Which members of an item are meant (mask).
enum : UINT { TVIF_PARAM = 0x4, TVIF_HANDLE = 0x10 };
// A node is its own item handle; lParam carries it too.
using HTREEITEM = TTreeNode*;
struct TVITEM {
  UINT mask = 0;
  HTREEITEM hItem = nullptr;
  LPARAM lParam = 0;
};
struct NMTREEVIEW {
  NMHDR hdr;
  UINT action = 0;
  TVITEM itemOld;
  TVITEM itemNew;
  TPoint ptDrag;
};

enum TSortType { stNone, stData, stText, stBoth };
enum TNodeAttachMode { naAdd, naAddFirst, naAddChild, naAddChildFirst, naInsert };
enum THitTest { htAbove, htBelow, htNowhere, htOnItem, htOnButton, htOnIcon, htOnIndent, htOnLabel,
                htOnRight, htOnStateIcon, htToLeft, htToRight };
using THitTests = Set<THitTest>;

// Negative: Node1 first; 0: no order between them (sorting keeps their order); positive: Node2 first.
using TTVCompare = Integer (*)(TTreeNode* Node1, TTreeNode* Node2, NativeInt Data);

class TTreeNode {
public:
  TTreeNode(const TTreeNode&) = delete;
  TTreeNode& operator=(const TTreeNode&) = delete;

  TTreeNodes* Owner() const { return FOwner; }
  TCustomTreeView* TreeView() const;
  TTreeNode* Parent() const { return FParent; }
  Integer Level() const;
  // The position among its siblings.
  Integer Index() const;
  // The position in the whole tree, counted depth first.
  Integer AbsoluteIndex() const;
  Integer Count() const { return static_cast<Integer>(FChildren.size()); }
  // Child Index; ETreeViewError when there is none.
  TTreeNode* Item(Integer Index) const;

  String Text() const { return FText; }
  // A sorting tree moves the node to its new place among its siblings.
  void SetText(const String& Value);
  void* Data() const { return FData; }
  void SetData(void* Value) { FData = Value; }
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value);
  Integer SelectedIndex() const { return FSelectedIndex; }
  void SetSelectedIndex(Integer Value);
  // The picture of StateImages before the node's image; 0 and -1 show none (the state list's
  // first picture is never shown).
  Integer StateIndex() const { return FStateIndex; }
  void SetStateIndex(Integer Value);
  Integer OverlayIndex() const { return FOverlayIndex; }
  void SetOverlayIndex(Integer Value);
  // Marked for a pending cut: the picture is drawn faded.
  bool Cut() const { return FCut; }
  void SetCut(bool Value);

  // True when the node has children or was told it has (a "+" shown before children are added).
  bool HasChildren() const { return FHasChildren || !FChildren.empty(); }
  void SetHasChildren(bool Value);
  bool Expanded() const { return FExpanded; }
  void SetExpanded(bool Value);
  // Expands (collapses) with the events; Recursive does the same to every descendant.
  void Expand(bool Recursive);
  void Collapse(bool Recursive);
  // True when every ancestor is expanded.
  bool IsVisible() const;
  // Expands the ancestors and scrolls the node into view.
  void MakeVisible();
  // The node's row (or only its text when TextOnly) in client coordinates; empty when not shown.
  TRect DisplayRect(bool TextOnly) const;
  // Starts label editing (after OnEditing); false when refused or ReadOnly.
  bool EditText();
  // Ends label editing: Cancel keeps the old text, else OnEdited sees the new one first.
  void EndEdit(bool Cancel);

  bool Selected() const;
  void SetSelected(bool Value);
  bool Focused() const;
  void SetFocused(bool Value);
  bool DropTarget() const;
  void SetDropTarget(bool Value);

  TTreeNode* GetFirstChild() const { return FChildren.empty() ? nullptr : FChildren.front(); }
  TTreeNode* GetLastChild() const { return FChildren.empty() ? nullptr : FChildren.back(); }
  TTreeNode* GetNextSibling() const;
  TTreeNode* GetPrevSibling() const;
  // The next (previous) node depth first, across levels.
  TTreeNode* GetNext() const;
  TTreeNode* GetPrev() const;
  // The next (previous) node a user sees (through expanded nodes only).
  TTreeNode* GetNextVisible() const;
  TTreeNode* GetPrevVisible() const;
  bool HasAsParent(const TTreeNode* Value) const;

  void Delete();
  void DeleteChildren();
  // Sorts the children (and theirs when Recurse) by OnCompare or by text without regard to case.
  void AlphaSort(bool Recurse = false);
  // Sorts the children with Compare (nullptr: as AlphaSort).
  void CustomSort(TTVCompare Compare, NativeInt Data, bool Recurse = false);

private:
  friend class TTreeNodes;
  friend class TCustomTreeView;
  explicit TTreeNode(TTreeNodes* Owner) : FOwner(Owner) {}
  ~TTreeNode();
  std::vector<TTreeNode*>& Siblings() const;
  // Tells the nodes of List from From on where they now stand, after List was sorted or had a
  // node put in or taken out there.
  static void Renumber(const std::vector<TTreeNode*>& List, std::size_t From);
  void Changed();

  TTreeNodes* FOwner;
  TTreeNode* FParent = nullptr;
  std::vector<TTreeNode*> FChildren;
  String FText;
  void* FData = nullptr;
  Integer FImageIndex = -1;
  Integer FSelectedIndex = -1;
  Integer FStateIndex = -1;
  Integer FOverlayIndex = -1;
  bool FHasChildren = false;
  bool FExpanded = false;
  bool FCut = false;
  Integer FTextWidth = -1;  // measured in the view's font when first needed
  // Where the node last stood among its siblings, so that stepping from sibling to sibling costs
  // no search. Trusted only while the sibling list holds the node there: a stale value is
  // searched for and set again.
  mutable Integer FIndex = 0;
  // The node's row when the view last laid out its rows; trusted only while that row holds it.
  Integer FRow = -1;
};

class TTreeNodes : public TPersistent {
public:
  explicit TTreeNodes(TCustomTreeView* Owner);
  ~TTreeNodes() override;
  TCustomTreeView* Owner() const { return FOwner; }

  // All nodes of the tree.
  Integer Count() const;
  // Node Index counted depth first; ETreeViewError when there is none.
  TTreeNode* Item(Integer Index) const;
  TTreeNode* GetFirstNode() const { return FRoots.empty() ? nullptr : FRoots.front(); }

  // Adds as the last sibling of Sibling (a root when Sibling is nullptr).
  TTreeNode* Add(TTreeNode* Sibling, const String& S) { return AddObject(Sibling, S, nullptr); }
  TTreeNode* AddObject(TTreeNode* Sibling, const String& S, void* Ptr);
  TTreeNode* AddFirst(TTreeNode* Sibling, const String& S) { return AddObjectFirst(Sibling, S, nullptr); }
  TTreeNode* AddObjectFirst(TTreeNode* Sibling, const String& S, void* Ptr);
  // Adds as the last child of Parent (a root when Parent is nullptr).
  TTreeNode* AddChild(TTreeNode* Parent, const String& S) { return AddChildObject(Parent, S, nullptr); }
  TTreeNode* AddChildObject(TTreeNode* Parent, const String& S, void* Ptr);
  TTreeNode* AddChildFirst(TTreeNode* Parent, const String& S) { return AddChildObjectFirst(Parent, S, nullptr); }
  TTreeNode* AddChildObjectFirst(TTreeNode* Parent, const String& S, void* Ptr);
  // Inserts before Sibling (as the last root when Sibling is nullptr).
  TTreeNode* Insert(TTreeNode* Sibling, const String& S) { return InsertObject(Sibling, S, nullptr); }
  TTreeNode* InsertObject(TTreeNode* Sibling, const String& S, void* Ptr);

  void Delete(TTreeNode* Node);
  void Clear();
  // Holds back repainting and scroll-bar updates until the matching EndUpdate.
  void BeginUpdate();
  void EndUpdate();
  bool Updating() const { return FUpdateCount > 0; }

private:
  friend class TTreeNode;
  friend class TCustomTreeView;
  TTreeNode* Attach(TTreeNode* Relative, const String& S, void* Ptr, TNodeAttachMode Mode);
  void CheckOwn(const TTreeNode* Node) const;
  void Remove(TTreeNode* Node);
  std::vector<TTreeNode*>& ChildList(TTreeNode* Parent) { return Parent ? Parent->FChildren : FRoots; }

  TCustomTreeView* FOwner;
  std::vector<TTreeNode*> FRoots;
  Integer FUpdateCount = 0;
};

using TTVChangingEvent = TMethodEvent<void(TObject* Sender, TTreeNode* Node, bool& AllowChange)>;
using TTVChangedEvent = TMethodEvent<void(TObject* Sender, TTreeNode* Node)>;
using TTVExpandingEvent = TMethodEvent<void(TObject* Sender, TTreeNode* Node, bool& AllowExpansion)>;
using TTVCollapsingEvent = TMethodEvent<void(TObject* Sender, TTreeNode* Node, bool& AllowCollapse)>;
using TTVExpandedEvent = TMethodEvent<void(TObject* Sender, TTreeNode* Node)>;
using TTVEditingEvent = TMethodEvent<void(TObject* Sender, TTreeNode* Node, bool& AllowEdit)>;
using TTVEditedEvent = TMethodEvent<void(TObject* Sender, TTreeNode* Node, String& S)>;
using TTVCompareEvent =
    TMethodEvent<void(TObject* Sender, TTreeNode* Node1, TTreeNode* Node2, Integer Data, Integer& Compare)>;

class TCustomTreeView : public TCustomControl {
  PUBLISHED_CLASS(TCustomTreeView)
  explicit TCustomTreeView(TComponent* AOwner);
  ~TCustomTreeView() override;

  TTreeNodes* Items() const { return FNodes.get(); }
  TTreeNode* Selected() const { return FSelected; }
  // Goes through OnChanging (which may refuse) and OnChange; the node is made visible.
  void SetSelected(TTreeNode* Value);
  TTreeNode* DropTarget() const { return FDropTarget; }
  void SetDropTarget(TTreeNode* Value);
  // The first node in view.
  TTreeNode* TopItem();
  void SetTopItem(TTreeNode* Value);

  Integer Indent() const { return FIndent; }
  void SetIndent(Integer Value);
  // The row height: the one set (0: from the font and the images).
  Integer ItemHeight();
  void SetItemHeight(Integer Value);
  bool ShowLines() const { return FShowLines; }
  void SetShowLines(bool Value);
  bool ShowRoot() const { return FShowRoot; }
  void SetShowRoot(bool Value);
  bool ShowButtons() const { return FShowButtons; }
  void SetShowButtons(bool Value);
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  bool RightClickSelect() const { return FRightClickSelect; }
  void SetRightClickSelect(bool Value) { FRightClickSelect = Value; }
  // A node the user selects expands, and the one left collapses (unless it holds the new one or
  // Ctrl is down).
  bool AutoExpand() const { return FAutoExpand; }
  void SetAutoExpand(bool Value) { FAutoExpand = Value; }
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  TCustomImageList* StateImages() const { return FStateImages; }
  void SetStateImages(TCustomImageList* Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  // Text and Both keep siblings in order as they are added or renamed and sort the tree now.
  TSortType SortType() const { return FSortType; }
  void SetSortType(TSortType Value);

  TTreeNode* GetNodeAt(Integer X, Integer Y);
  THitTests GetHitTestInfoAt(Integer X, Integer Y);
  // Sorts the roots (and every level when Recurse).
  void AlphaSort(bool Recurse = true);
  void CustomSort(TTVCompare Compare, NativeInt Data, bool Recurse = true);
  void FullExpand();
  void FullCollapse();
  bool IsEditing() const { return FEditNode != nullptr; }

  void WndProc(TMessage& Message) override;
  void Dispatch(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;

  TTVChangingEvent OnChanging;
  TTVChangedEvent OnChange;
  TTVExpandingEvent OnExpanding;
  TTVExpandedEvent OnExpanded;
  TTVCollapsingEvent OnCollapsing;
  TTVExpandedEvent OnCollapsed;
  TTVExpandedEvent OnDeletion;
  TTVCompareEvent OnCompare;
  TTVEditingEvent OnEditing;
  TTVEditedEvent OnEdited;
  // Asked as each node is painted, so images can follow state kept elsewhere.
  TTVExpandedEvent OnGetImageIndex;
  TTVExpandedEvent OnGetSelectedIndex;

protected:
  // The steps behind the events, for descendants to extend: each fires its event.
  // Before the selection moves to Node (nullptr: to no node); false refuses.
  virtual bool CanChange(TTreeNode* Node);
  // After the selection moved.
  virtual void Change(TTreeNode* Node);
  virtual bool CanExpand(TTreeNode* Node);
  // After Node expanded.
  virtual void Expand(TTreeNode* Node);
  // Expands Node and everything below it, depth first: the keypad's "*" and TTreeNode::Expand(true).
  virtual void ExpandBranch(TTreeNode* Node);
  virtual bool CanCollapse(TTreeNode* Node);
  // After Node collapsed.
  virtual void Collapse(TTreeNode* Node);
  // Before label editing starts; the editor (EditControl) already holds the node's text.
  virtual bool CanEdit(TTreeNode* Node);
  // A label edit ended with Text (not cancelled): OnEdited may change it, then the node takes it.
  virtual void Edit(TTreeNode* Node, String Text);
  // Node is about to go; its Data is still there.
  virtual void Delete(TTreeNode* Node);
  virtual void GetImageIndex(TTreeNode* Node);
  virtual void GetSelectedIndex(TTreeNode* Node);
  // The label editor, while a label is edited.
  TCustomEdit* EditControl() const;

  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void Paint() override;
  void Resize() override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  friend class TTreeNode;
  friend class TTreeNodes;
  // The nodes a user sees, top to bottom.
  const std::vector<TTreeNode*>& Rows();
  Integer RowOf(const TTreeNode* Node);
  Integer VisibleRows();
  void SetTopRow(Integer Row);
  void SetScrollX(Integer X);
  void ScrollIntoView(TTreeNode* Node);
  void Scroll(Integer Bar, Word Code);
  void LayoutChanged();
  void FontChanged();
  void UpdateScrollBars();
  // Where the node's icons start and its text starts, in client coordinates.
  Integer NodeLeft(const TTreeNode* Node);
  Integer TextLeft(const TTreeNode* Node);
  Integer TextWidth(TTreeNode* Node);
  bool HasStateImage(const TTreeNode* Node) const;
  // The right edge of the widest row a user sees, unscrolled.
  Integer ContentWidth();
  void PaintNode(TTreeNode* Node, Integer Y);
  void PaintLines(TTreeNode* Node, Integer Y);
  void PaintImage(TTreeNode* Node, Integer X, Integer Y, bool Selected);
  bool ChangeExpanded(TTreeNode* Node, bool Expand);
  void SelectNode(TTreeNode* Node);
  // A selection by mouse or key: AutoExpand acts on it.
  void UserSelect(TTreeNode* Node, bool KeepOldExpanded);
  void NodeDeleting(TTreeNode* Node);
  Integer CompareNodes(TTreeNode* Node1, TTreeNode* Node2);
  void SortChildren(std::vector<TTreeNode*>& List, TTVCompare Compare, NativeInt Data, bool Recurse);
  // Puts Node into the sorted List after the nodes that do not come after it; its position.
  std::size_t InsertSorted(std::vector<TTreeNode*>& List, TTreeNode* Node);
  void KeyNavigate(Word Key);
  void TypeSelect(Char Key);
  void MouseAt(TMouseButton Button, Integer X, Integer Y, bool Double, bool Ctrl);
  void MouseMoved(TShiftState Shift, Integer X, Integer Y);
  bool StartEdit(TTreeNode* Node);
  void FinishEdit(bool Cancel);

  std::unique_ptr<TTreeNodes> FNodes;
  TTreeNode* FSelected = nullptr;
  TTreeNode* FDropTarget = nullptr;
  std::vector<TTreeNode*> FRows;
  bool FRowsValid = false;
  Integer FTopRow = 0;
  Integer FScrollX = 0;
  bool FUpdatingBars = false;
  Integer FIndent = 19;
  Integer FItemHeight = 0;
  bool FShowLines = true;
  bool FShowRoot = true;
  bool FShowButtons = true;
  bool FHideSelection = true;
  bool FReadOnly = false;
  bool FRightClickSelect = false;
  bool FAutoExpand = false;
  TCustomImageList* FImages = nullptr;
  TCustomImageList* FStateImages = nullptr;
  TBorderStyle FBorderStyle = bsSingle;
  TSortType FSortType = stNone;
  TTreeNode* FEditNode = nullptr;
  TLabelEditor* FEditor = nullptr;  // the label editor, a child made on first use
  TItemPress<TTreeNode> FPress;     // pressed, and not yet dragged
  TIncrementalSearch FSearch;
};

class TTreeView : public TCustomTreeView {
  PUBLISHED_CLASS(TTreeView)
  explicit TTreeView(TComponent* AOwner) : TCustomTreeView(AOwner) {}
};
