// The tree view control: layout of the visible rows, painting, scrolling, selection, expansion
// and sorting, and the user's mouse and keys.
#include <algorithm>

#include "platform/classes/Properties.h"
#include "platform/controls/LabelEditor.h"
#include "platform/controls/ListModel.h"
#include "platform/controls/StdCtrlsText.h"
#include "platform/controls/TreeView.h"
#include "platform/graphics/ImageList.h"
#include "platform/system/StringUtils.h"

const TClassInfo& TCustomTreeView::StaticClassInfo() {
  // The base registers no properties of its own, so a descendant decides which of them to publish,
  // as TTreeView does below.
  static const TClassInfo info = TClassBuilder<TCustomTreeView, TCustomControl>(u"TCustomTreeView").Build();
  return info;
}

const TClassInfo& TTreeView::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TTreeView, TCustomTreeView>(u"TTreeView")
          .Property(u"AutoExpand", &TTreeView::AutoExpand, &TTreeView::SetAutoExpand)
          .Default(false)
          .Property(u"BorderStyle", &TTreeView::BorderStyle, &TTreeView::SetBorderStyle)
          .Default(bsSingle)
          .Property(u"HideSelection", &TTreeView::HideSelection, &TTreeView::SetHideSelection)
          .Default(true)
          .Property(u"Images", &TTreeView::Images, &TTreeView::SetImages)
          .Property(u"Indent", &TTreeView::Indent, &TTreeView::SetIndent)
          .Default(19)
          .Property(u"ReadOnly", &TTreeView::ReadOnly, &TTreeView::SetReadOnly)
          .Default(false)
          .Property(u"RightClickSelect", &TTreeView::RightClickSelect, &TTreeView::SetRightClickSelect)
          .Default(false)
          .Property(u"ShowButtons", &TTreeView::ShowButtons, &TTreeView::SetShowButtons)
          .Default(true)
          .Property(u"ShowLines", &TTreeView::ShowLines, &TTreeView::SetShowLines)
          .Default(true)
          .Property(u"ShowRoot", &TTreeView::ShowRoot, &TTreeView::SetShowRoot)
          .Default(true)
          .Property(u"SortType", &TTreeView::SortType, &TTreeView::SetSortType)
          .Default(stNone)
          .Property(u"StateImages", &TTreeView::StateImages, &TTreeView::SetStateImages)
          .Property(u"OnChange", &TTreeView::OnChange)
          .Property(u"OnChanging", &TTreeView::OnChanging)
          .Property(u"OnCollapsed", &TTreeView::OnCollapsed)
          .Property(u"OnCollapsing", &TTreeView::OnCollapsing)
          .Property(u"OnCompare", &TTreeView::OnCompare)
          .Property(u"OnDeletion", &TTreeView::OnDeletion)
          .Property(u"OnEdited", &TTreeView::OnEdited)
          .Property(u"OnEditing", &TTreeView::OnEditing)
          .Property(u"OnExpanded", &TTreeView::OnExpanded)
          .Property(u"OnExpanding", &TTreeView::OnExpanding)
          .Property(u"OnGetImageIndex", &TTreeView::OnGetImageIndex)
          .Property(u"OnGetSelectedIndex", &TTreeView::OnGetSelectedIndex)
          .Build();
  return info;
}

namespace {
const bool kEnumNames = [] {
  // The names carry no values and count by position, so a new TSortType value needs its name at
  // the matching place.
  RegisterEnum<TSortType>({u"stNone", u"stData", u"stText", u"stBoth"});
  return true;
}();

// Kept on each side of the text: TextWidth adds it twice and PaintNode shifts the text by it once.
constexpr Integer kTextPadding = 2;
// Odd, so that the button has a middle pixel for its signs, with 4 pixels on either side.
constexpr Integer kButtonSize = 9;
// Asks a veto event; unassigned, it allows.
bool Allows(const TTVChangingEvent& Event, TObject* Sender, TTreeNode* Node) {
  bool allow = true;
  if (Event.Assigned()) Event(Sender, Node, allow);
  return allow;
}
}  // namespace

TCustomTreeView::TCustomTreeView(TComponent* AOwner)
    : TCustomControl(AOwner), FNodes(std::make_unique<TTreeNodes>(this)) {
  // Being csOpaque, the control has to cover its whole client area itself, which Paint does before
  // it draws a row.
  SetControlStyle(TControlStyle{csCaptureMouse, csDoubleClicks, csOpaque, csClickEvents});
  FStyle |= WS_TABSTOP;
  FExStyle |= WS_EX_CLIENTEDGE;
  SetTabStop(true);
  SetColor(clWindow);
  SetParentColor(false);
  SetBounds(Left(), Top(), 121, 97);
}

TCustomTreeView::~TCustomTreeView() {
  // Handlers free node data in OnDeletion; an owner being torn down may no longer take calls.
  if (Owner() != nullptr && Owner()->ComponentState().Contains(csDestroying)) OnDeletion = nullptr;
  Destroying();  // nothing takes the focus back while the nodes go
  // Done here and not left to the node list's destructor, which frees the nodes without
  // OnDeletion.
  FNodes->Clear();
}

void TCustomTreeView::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.Style |= WS_TABSTOP;
  // The border is worked out from FBorderStyle each time a window is created; SetBorderStyle
  // changes a live one.
  if (FBorderStyle == bsSingle) Params.ExStyle |= WS_EX_CLIENTEDGE;
  else Params.ExStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
}

void TCustomTreeView::CreateWnd() {
  TCustomControl::CreateWnd();
  UpdateScrollBars();
  // A node selected before there were bars was placed in an area they now take part of.
  if (FSelected != nullptr) ScrollIntoView(FSelected);
}

// ---- properties ---------------------------------------------------------------------------

void TCustomTreeView::SetIndent(Integer Value) {
  if (Value < 0 || Value == FIndent) return;
  FIndent = Value;
  Invalidate();
}

Integer TCustomTreeView::ItemHeight() {
  // A height that was set wins. Otherwise the row fits the tallest of the font and the two image
  // lists: a font height of 13 gives 15, and 16-pixel images raise that to 16.
  if (FItemHeight > 0) return FItemHeight;
  Integer h = ListFontHeight(Font()) + 2;
  if (FImages != nullptr) h = std::max(h, FImages->Height());
  if (FStateImages != nullptr) h = std::max(h, FStateImages->Height());
  return h;
}

void TCustomTreeView::SetItemHeight(Integer Value) {
  // Zero, and anything below it, returns to the automatic height of ItemHeight.
  FItemHeight = std::max<Integer>(Value, 0);
  LayoutChanged();
}

void TCustomTreeView::SetShowLines(bool Value) { FShowLines = Value; Invalidate(); }
void TCustomTreeView::SetShowRoot(bool Value) { FShowRoot = Value; Invalidate(); }
void TCustomTreeView::SetShowButtons(bool Value) { FShowButtons = Value; Invalidate(); }
void TCustomTreeView::SetHideSelection(bool Value) { FHideSelection = Value; Invalidate(); }

void TCustomTreeView::SetImages(TCustomImageList* Value) {
  // The old list is released before the new one is registered, so assigning the same list again
  // leaves it registered.
  if (FImages != nullptr) FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (Value != nullptr) Value->FreeNotification(this);
  LayoutChanged();
}

void TCustomTreeView::SetStateImages(TCustomImageList* Value) {
  if (FStateImages != nullptr) FStateImages->RemoveFreeNotification(this);
  FStateImages = Value;
  if (Value != nullptr) Value->FreeNotification(this);
  LayoutChanged();
}

void TCustomTreeView::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  // A list being freed elsewhere is forgotten here, so that no later measuring or painting reaches
  // it.
  if (Operation != opRemove) return;
  if (AComponent == FImages) FImages = nullptr;
  if (AComponent == FStateImages) FStateImages = nullptr;
}

void TCustomTreeView::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  // The style bit alone does not redraw the frame; FrameChanged makes the window take it up, and
  // the layout follows because the client area changed size.
  SetExStyle(Value == bsSingle ? (ExStyle() | WS_EX_CLIENTEDGE) : (ExStyle() & ~static_cast<DWORD>(WS_EX_CLIENTEDGE)));
  FrameChanged();
  LayoutChanged();
}

void TCustomTreeView::SetSortType(TSortType Value) {
  if (FSortType == Value) return;
  FSortType = Value;
  // Sorts the nodes already there. From now on Attach and SetText keep the order, while stNone and
  // stData leave the nodes as they stand.
  if (Value == stText || Value == stBoth) AlphaSort(true);
}

// ---- the steps behind the events ----------------------------------------------------------

bool TCustomTreeView::CanChange(TTreeNode* Node) { return Allows(OnChanging, this, Node); }

void TCustomTreeView::Change(TTreeNode* Node) {
  if (OnChange.Assigned()) OnChange(this, Node);
}

bool TCustomTreeView::CanExpand(TTreeNode* Node) { return Allows(OnExpanding, this, Node); }

void TCustomTreeView::Expand(TTreeNode* Node) {
  // Reports an expansion already made. The expanding itself is done by ChangeExpanded, and
  // Collapse below stands in the same relation to it.
  if (OnExpanded.Assigned()) OnExpanded(this, Node);
}

bool TCustomTreeView::CanCollapse(TTreeNode* Node) { return Allows(OnCollapsing, this, Node); }

void TCustomTreeView::Collapse(TTreeNode* Node) {
  if (OnCollapsed.Assigned()) OnCollapsed(this, Node);
}

bool TCustomTreeView::CanEdit(TTreeNode* Node) { return Allows(OnEditing, this, Node); }

void TCustomTreeView::Edit(TTreeNode* Node, String Text) {
  // Text is this method's own copy, and whatever it holds after the event is what the node gets;
  // SetText then sorts the node again if the tree is sorted by text.
  if (OnEdited.Assigned()) OnEdited(this, Node, Text);
  Node->SetText(Text);
}

void TCustomTreeView::Delete(TTreeNode* Node) {
  // Deletes nothing: it tells the handler that NodeDeleting is about to let the node go.
  if (OnDeletion.Assigned()) OnDeletion(this, Node);
}

void TCustomTreeView::GetImageIndex(TTreeNode* Node) {
  if (OnGetImageIndex.Assigned()) OnGetImageIndex(this, Node);
}

void TCustomTreeView::GetSelectedIndex(TTreeNode* Node) {
  if (OnGetSelectedIndex.Assigned()) OnGetSelectedIndex(this, Node);
}

// ---- selection and expansion --------------------------------------------------------------

void TCustomTreeView::SelectNode(TTreeNode* Node) {
  // The step without a veto, for callers that have asked already or cannot be refused. The event
  // comes last, when the node is selected and its ancestors have been opened.
  FSelected = Node;
  if (Node != nullptr) Node->MakeVisible();
  Invalidate();
  Change(Node);
}

void TCustomTreeView::SetSelected(TTreeNode* Value) {
  FNodes->CheckOwn(Value);
  if (Value == FSelected) {
    // Selecting the same node again raises no event but still opens its ancestors and scrolls to
    // it.
    if (Value != nullptr) Value->MakeVisible();
    return;
  }
  if (CanChange(Value)) SelectNode(Value);
}

void TCustomTreeView::UserSelect(TTreeNode* Node, bool KeepOldExpanded) {
  TTreeNode* old = FSelected;
  SetSelected(Node);
  // A selection that was refused, or that did not move, expands nothing.
  if (!FAutoExpand || FSelected != Node || old == Node) return;
  // The old node stays open when the new one lies inside it, since closing it would hide the node
  // just selected. Ctrl on a click keeps it open too.
  if (old != nullptr && !KeepOldExpanded && !Node->HasAsParent(old)) old->Collapse(false);
  Node->Expand(false);
}

void TCustomTreeView::SetDropTarget(TTreeNode* Value) {
  FNodes->CheckOwn(Value);
  FDropTarget = Value;
  Invalidate();
}

bool TCustomTreeView::ChangeExpanded(TTreeNode* Node, bool Expand) {
  // The order is fixed: ask, set the flag, lay out, move a hidden selection, then report, so the
  // handlers of OnExpanded and OnCollapsed see the finished state.
  if (!(Expand ? CanExpand(Node) : CanCollapse(Node))) return false;
  Node->FExpanded = Expand;
  LayoutChanged();
  // A selection hidden by the collapse moves to the node collapsed.
  if (!Expand && FSelected != nullptr && FSelected->HasAsParent(Node) && CanChange(Node)) SelectNode(Node);
  // The parameter Expand hides the method of that name, hence the explicit this.
  if (Expand) this->Expand(Node);
  else Collapse(Node);
  return true;
}

void TCustomTreeView::NodeDeleting(TTreeNode* Node) {
  // An edit on the node is cancelled while the node still exists, as FinishEdit works on it.
  if (FEditNode == Node) FinishEdit(true);
  Delete(Node);
  // Cleared after the event, so a handler that selects the node or makes it the drop target again
  // leaves no pointer to it behind.
  if (FSelected == Node) FSelected = nullptr;
  if (FDropTarget == Node) FDropTarget = nullptr;
  FPress.Forget(Node);
  FRowsValid = false;
}

void TCustomTreeView::ExpandBranch(TTreeNode* Node) {
  // The node opens before its children are counted, and Count is read again on each turn, so
  // children added by an OnExpanding handler are expanded as well.
  Node->Expand(false);
  for (Integer i = 0; i < Node->Count(); ++i) ExpandBranch(Node->Item(i));
}

void TCustomTreeView::FullExpand() {
  for (TTreeNode* n = FNodes->GetFirstNode(); n != nullptr; n = n->GetNextSibling()) n->Expand(true);
}

void TCustomTreeView::FullCollapse() {
  for (TTreeNode* n = FNodes->GetFirstNode(); n != nullptr; n = n->GetNextSibling()) n->Collapse(true);
}

// ---- sorting ------------------------------------------------------------------------------

Integer TCustomTreeView::CompareNodes(TTreeNode* Node1, TTreeNode* Node2) {
  if (OnCompare.Assigned()) {
    // A handler replaces the text comparison entirely. One that leaves the result alone calls the
    // nodes equal, and they keep their order.
    Integer result = 0;
    OnCompare(this, Node1, Node2, 0, result);
    return result;
  }
  return AnsiCompareText(Node1->FText, Node2->FText);
}

void TCustomTreeView::SortChildren(std::vector<TTreeNode*>& List, TTVCompare Compare, NativeInt Data, bool Recurse) {
  // Stable, so equal nodes keep their order from before. Just a negative result puts a before b,
  // as the sort needs a strict order; a null Compare falls back on CompareNodes.
  std::stable_sort(List.begin(), List.end(), [&](TTreeNode* a, TTreeNode* b) {
    return (Compare != nullptr ? Compare(a, b, Data) : CompareNodes(a, b)) < 0;
  });
  TTreeNode::Renumber(List, 0);
  if (Recurse)
    for (TTreeNode* n : List) SortChildren(n->FChildren, Compare, Data, true);
  LayoutChanged();
}

std::size_t TCustomTreeView::InsertSorted(std::vector<TTreeNode*>& List, TTreeNode* Node) {
  // Finds the place after any equal nodes: b added to a, b, b, c goes to 3. The list must be in
  // order and must not hold Node yet; renumbering is left to the caller.
  auto at = std::upper_bound(List.begin(), List.end(), Node,
                             [this](TTreeNode* a, TTreeNode* b) { return CompareNodes(a, b) < 0; });
  return static_cast<std::size_t>(List.insert(at, Node) - List.begin());
}

void TCustomTreeView::AlphaSort(bool Recurse) { SortChildren(FNodes->FRoots, nullptr, 0, Recurse); }

void TCustomTreeView::CustomSort(TTVCompare Compare, NativeInt Data, bool Recurse) {
  SortChildren(FNodes->FRoots, Compare, Data, Recurse);
}

// ---- layout and scrolling -----------------------------------------------------------------

const std::vector<TTreeNode*>& TCustomTreeView::Rows() {
  if (!FRowsValid) {
    // Rebuilt on demand after LayoutChanged or NodeDeleting marked it stale. The reference handed
    // out is to this same vector, so it shows the new rows after a rebuild.
    FRows.clear();
    for (TTreeNode* n = FNodes->GetFirstNode(); n != nullptr; n = n->GetNextVisible()) {
      n->FRow = static_cast<Integer>(FRows.size());
      FRows.push_back(n);
    }
    FRowsValid = true;
  }
  return FRows;
}

// Every node in view was told its row as the rows were laid out, so a node whose row does not
// hold it is not in view.
Integer TCustomTreeView::RowOf(const TTreeNode* Node) {
  const auto& rows = Rows();
  if (Node == nullptr) return -1;
  const Integer row = Node->FRow;
  return row >= 0 && row < static_cast<Integer>(rows.size()) && rows[static_cast<size_t>(row)] == Node ? row : -1;
}

// Counts whole rows, so one cut off at the bottom is left out: 97 pixels at 16 a row give 6. The
// minimum of 1 keeps paging and scrolling moving in a very low window.
Integer TCustomTreeView::VisibleRows() { return std::max<Integer>(ClientHeight() / ItemHeight(), 1); }

void TCustomTreeView::SetTopRow(Integer Row) {
  // The last top row that still fills the window: 20 rows with 6 in view allow 14. With fewer rows
  // than fit it is 0.
  Integer last = std::max<Integer>(static_cast<Integer>(Rows().size()) - VisibleRows(), 0);
  Row = std::clamp<Integer>(Row, 0, last);
  if (Row == FTopRow) return;
  FTopRow = Row;
  UpdateScrollBars();
  Invalidate();
}

void TCustomTreeView::SetScrollX(Integer X) {
  X = std::clamp<Integer>(X, 0, std::max<Integer>(ContentWidth() - ClientWidth(), 0));
  if (X == FScrollX) return;
  FScrollX = X;
  UpdateScrollBars();
  Invalidate();
}

TTreeNode* TCustomTreeView::TopItem() {
  const auto& rows = Rows();
  // The check covers a tree without rows, where the top row is 0 and nothing stands at it.
  return FTopRow < static_cast<Integer>(rows.size()) ? rows[static_cast<size_t>(FTopRow)] : nullptr;
}

void TCustomTreeView::SetTopItem(TTreeNode* Value) {
  if (Value == nullptr) return;
  // A node under a closed parent has no row and is ignored; its ancestors are not opened. Near the
  // end of the tree the clamp in SetTopRow may leave the node below the top.
  Integer row = RowOf(Value);
  if (row >= 0) SetTopRow(row);
}

void TCustomTreeView::ScrollIntoView(TTreeNode* Node) {
  Integer row = RowOf(Node);
  if (row < 0) return;
  // The bars first: a bar that comes with the node's rows takes room from the area it must show in.
  UpdateScrollBars();
  // Scrolls no further than needed: with row 0 on top and 6 in view, row 9 makes row 4 the top and
  // shows last.
  if (row < FTopRow) SetTopRow(row);
  else if (row >= FTopRow + VisibleRows()) SetTopRow(row - VisibleRows() + 1);
  // Its text whole where it fits, and never its start out of view: a deep node in a narrow tree
  // shows from its icon on.
  const Integer start = NodeLeft(Node) + FScrollX, end = TextLeft(Node) + FScrollX + TextWidth(Node);
  Integer x = FScrollX;
  // The start has the last word. With a client width of 100, a start of 57 and an end of 200, the
  // end asks for 100 and the start brings it back to 57.
  if (end > x + ClientWidth()) x = end - ClientWidth();
  if (start < x) x = start;
  SetScrollX(x);
}

void TCustomTreeView::LayoutChanged() {
  // Marked stale even during an update, so a caller asking for rows before EndUpdate still gets
  // the right ones; just the bars and the repaint wait.
  FRowsValid = false;
  if (FNodes->Updating()) return;
  UpdateScrollBars();
  // Both positions re-clamp against the new rows and width.
  Integer top = FTopRow, x = FScrollX;
  // Neither setter acts on a position equal to the current one. A value that no clamp can return
  // makes both go through and set the bars again.
  FTopRow = FScrollX = -1;
  SetTopRow(top);
  SetScrollX(x);
  Invalidate();
}

void TCustomTreeView::FontChanged() {
  // Walks the closed branches too, since a hidden node may hold a width measured in the old font.
  for (TTreeNode* n = FNodes->GetFirstNode(); n != nullptr; n = n->GetNext()) n->FTextWidth = -1;
  LayoutChanged();
}

void TCustomTreeView::Resize() {
  LayoutChanged();
  TCustomControl::Resize();
}

// Each bar shows when its content does not fit; a bar shown takes room from the other direction,
// so the decision is made on the area without bars and settled in one pass.
void TCustomTreeView::UpdateScrollBars() {
  // Showing or hiding a bar resizes the client area, which can come back here through Resize and
  // LayoutChanged; the flag stops that inner call.
  if (!HandleAllocated() || FNodes->Updating() || FUpdatingBars) return;
  FUpdatingBars = true;
  const Integer barWidth = GetSystemMetrics(SM_CXVSCROLL), barHeight = GetSystemMetrics(SM_CYHSCROLL);
  // Adding back the bars now shown gives the area without any, so the decision does not depend on
  // what was visible before.
  const Integer width = ClientWidth() + ((Style() & WS_VSCROLL) != 0 ? barWidth : 0);
  const Integer height = ClientHeight() + ((Style() & WS_HSCROLL) != 0 ? barHeight : 0);
  const Integer rows = static_cast<Integer>(Rows().size()), content = ContentWidth(), h = ItemHeight();
  bool vert = rows * h > height;
  const bool horz = content > width - (vert ? barWidth : 0);
  // The horizontal bar may bring the vertical one with it. Rows 100 pixels high fit a height of
  // 105, but not the 88 left by a 17-pixel bar. The other way round is covered by the line above.
  if (horz) vert = rows * h > height - barHeight;
  SCROLLINFO si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  // The range is inclusive and Windows stops at nMax - nPage + 1: 20 rows with a page of 6 give 19
  // - 6 + 1 = 14, the same limit as in SetTopRow.
  si.nMax = std::max<Integer>(rows - 1, 0);
  si.nPage = static_cast<UINT>(std::max<Integer>((height - (horz ? barHeight : 0)) / h, 1));
  // LayoutChanged parks the positions at -1 while it works, and a bar must not be given that.
  si.nPos = std::max<Integer>(FTopRow, 0);
  SetScrollInfo(Handle(), SB_VERT, &si, true);
  si.nMax = std::max<Integer>(content - 1, 0);
  si.nPage = static_cast<UINT>(std::max<Integer>(width - (vert ? barWidth : 0), 1));
  si.nPos = std::max<Integer>(FScrollX, 0);
  SetScrollInfo(Handle(), SB_HORZ, &si, true);
  FUpdatingBars = false;
}

void TCustomTreeView::Scroll(Integer Bar, Word Code) {
  const bool vert = Bar == SB_VERT;
  // A horizontal line is one indent step.
  const Integer pos = vert ? FTopRow : FScrollX, line = vert ? 1 : std::max<Integer>(FIndent, 1);
  const Integer page = vert ? VisibleRows() : ClientWidth();
  Integer to = pos;
  switch (Code) {
    case SB_LINEUP: to = pos - line; break;
    case SB_LINEDOWN: to = pos + line; break;
    case SB_PAGEUP: to = pos - page; break;
    case SB_PAGEDOWN: to = pos + page; break;
    case SB_TOP: to = 0; break;
    // Points past the last position on purpose; SetTopRow and SetScrollX clamp it, as they do for
    // the line and page steps.
    case SB_BOTTOM: to = vert ? static_cast<Integer>(Rows().size()) : ContentWidth(); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The position is asked from the bar because the message carries just 16 bits of it. If the
      // call fails, the view stays where it is.
      SCROLLINFO si;
      si.fMask = SIF_TRACKPOS;
      if (GetScrollInfo(Handle(), Bar, &si)) to = si.nTrackPos;
      break;
    }
    default: return;
  }
  if (vert) SetTopRow(to);
  else SetScrollX(to);
}

bool TCustomTreeView::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  // Stands if the system setting cannot be read.
  UINT lines = 3;
  SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  // Multiplied before dividing, so that a part of a notch counts: with 3 lines, a delta of 120
  // goes up 3 rows and one of 60 goes up 1.
  SetTopRow(FTopRow - WheelDelta * static_cast<Integer>(lines) / WHEEL_DELTA);
  return true;
}

// ---- geometry and hit testing -------------------------------------------------------------

Integer TCustomTreeView::NodeLeft(const TTreeNode* Node) {
  // In client coordinates. At level 2 with an indent of 19 and the root column shown this is 3 *
  // 19 = 57, less the horizontal scroll.
  return (Node->Level() + (FShowRoot ? 1 : 0)) * FIndent - FScrollX;
}

bool TCustomTreeView::HasStateImage(const TTreeNode* Node) const {
  // Index 0 means no state picture, unlike the ordinary images, where 0 is the first one.
  return FStateImages != nullptr && Node->FStateIndex > 0;
}

Integer TCustomTreeView::TextLeft(const TTreeNode* Node) {
  Integer left = NodeLeft(Node);
  if (HasStateImage(Node)) left += FStateImages->Width();
  // The width is reserved even for a node without a picture, so that texts on one level line up.
  if (FImages != nullptr) left += FImages->Width();
  return left;
}

Integer TCustomTreeView::TextWidth(TTreeNode* Node) {
  // Cached without the padding, and measured again after SetText or FontChanged has made it
  // negative.
  if (Node->FTextWidth < 0)
    Node->FTextWidth = MeasureText(Font(), Node->FText, TRect(), DT_SINGLELINE | DT_NOPREFIX).Width();
  return Node->FTextWidth + 2 * kTextPadding;
}

Integer TCustomTreeView::ContentWidth() {
  Integer widest = 0;
  // TextLeft has the scroll position taken off; adding it back gives a width that does not change
  // as the view scrolls.
  for (TTreeNode* n : Rows()) widest = std::max(widest, TextLeft(n) + FScrollX + TextWidth(n));
  return widest;
}

TRect TTreeNode::DisplayRect(bool TextOnly) const {
  TCustomTreeView* view = TreeView();
  Integer row = view->RowOf(this);
  // A node under a closed parent gets an empty rectangle. One merely scrolled away gets its real
  // place, which may lie above or below the client area.
  if (row < 0) return TRect();
  Integer top = (row - view->FTopRow) * view->ItemHeight();
  TRect r(0, top, view->ClientWidth(), top + view->ItemHeight());
  if (!TextOnly) return r;
  // TextWidth may fill the node's cached width, which a const node does not allow.
  auto* self = const_cast<TTreeNode*>(this);
  Integer left = view->TextLeft(this);
  return TRect(left, top, left + view->TextWidth(self), r.Bottom);
}

THitTests TCustomTreeView::GetHitTestInfoAt(Integer X, Integer Y) {
  THitTests result;
  TRect client = ClientRect();
  if (Y < 0) result.Include(htAbove);
  if (Y >= client.Bottom) result.Include(htBelow);
  if (X < 0) result.Include(htToLeft);
  if (X >= client.Right) result.Include(htToRight);
  // A point outside the client area may carry two of these at once, such as above and to the left.
  if (!result.Empty()) return result;
  // With row 4 on top and rows of 16 pixels, Y = 35 falls on row 6.
  Integer row = FTopRow + Y / ItemHeight();
  if (row >= static_cast<Integer>(Rows().size())) return THitTests{htNowhere};
  TTreeNode* node = Rows()[static_cast<size_t>(row)];
  Integer left = NodeLeft(node);
  if (X < left) {
    bool hasColumn = node->Level() + (FShowRoot ? 1 : 0) > 0;
    // The button takes the whole indent column just before the node: with a left of 57 and an
    // indent of 19 that is X from 38 to 56. Columns further left count as indent.
    bool button = FShowButtons && node->HasChildren() && hasColumn && X >= left - FIndent;
    return THitTests{button ? htOnButton : htOnIndent};
  }
  if (HasStateImage(node)) {
    if (X < left + FStateImages->Width()) return THitTests{htOnStateIcon};
    left += FStateImages->Width();
  }
  if (FImages != nullptr) {
    // left is not moved on past the image, because TextLeft below already counts both pictures.
    if (X < left + FImages->Width()) return THitTests{htOnItem, htOnIcon};
  }
  if (X < TextLeft(node) + TextWidth(node)) return THitTests{htOnItem, htOnLabel};
  return THitTests{htOnRight};
}

TTreeNode* TCustomTreeView::GetNodeAt(Integer X, Integer Y) {
  THitTests hit = GetHitTestInfoAt(X, Y);
  // These are the results that lie on a row, so the lookup below needs no bound check of its own;
  // the other ones mean a point outside or below the last row.
  if (!hit.Contains(htOnItem) && !hit.Contains(htOnStateIcon) && !hit.Contains(htOnButton) &&
      !hit.Contains(htOnIndent) && !hit.Contains(htOnRight))
    return nullptr;
  return Rows()[static_cast<size_t>(FTopRow + Y / ItemHeight())];
}

// ---- painting -----------------------------------------------------------------------------

void TCustomTreeView::PaintLines(TTreeNode* Node, Integer Y) {
  TCanvas* canvas = Canvas();
  Integer h = ItemHeight();
  Integer mid = Y + h / 2;
  Integer root = FShowRoot ? 1 : 0;
  auto dotted = [&](Integer x1, Integer y1, Integer x2, Integer y2) {
    // Every second pixel, ends included. One of the two directions has equal ends, so the double
    // loop draws a single line.
    for (Integer x = x1; x <= x2; x += 2)
      for (Integer y = y1; y <= y2; y += 2) canvas->SetPixels(x, y, clGrayText);
  };
  // The middle of the indent column of Depth (counted from the left edge of the content).
  auto column = [&](Integer Depth) { return Depth * FIndent + FIndent / 2 - FScrollX; };
  // Its own connector, then the vertical lines of the ancestors that have siblings below.
  if (Node->Level() + root > 0) {
    // With the root column shown, an indent of 19 and no scrolling, a root node gets 0 * 19 + 9 =
    // 9, the same middle that PaintNode uses for the button.
    Integer cx = column(Node->Level() + root - 1);
    dotted(cx, mid, cx + FIndent / 2, mid);
    // The first root has nothing above it, so its line starts at the middle of the row; a node
    // without a next sibling has its line end there.
    bool first = Node->FParent == nullptr && Node->GetPrevSibling() == nullptr;
    dotted(cx, first ? mid : Y, cx, Node->GetNextSibling() != nullptr ? Y + h : mid);
  }
  // Kept in step with p as the loop climbs, which saves asking each ancestor for its level.
  Integer level = Node->Level() - 1;
  for (TTreeNode* p = Node->FParent; p != nullptr; p = p->FParent, --level)
    if (level + root > 0 && p->GetNextSibling() != nullptr) {
      Integer cx = column(level + root - 1);
      dotted(cx, Y, cx, Y + h);
    }
}

// The node's picture (the selected one while it is selected or the drop target), faded when cut,
// with its overlay on top.
void TCustomTreeView::PaintImage(TTreeNode* Node, Integer X, Integer Y, bool Selected) {
  // The handlers run before the indexes are read, so a picture they set is used in this same
  // painting.
  GetImageIndex(Node);
  if (Selected) GetSelectedIndex(Node);
  // A negative selected index means none, and the ordinary picture is shown instead.
  Integer index = Selected && Node->FSelectedIndex >= 0 ? Node->FSelectedIndex : Node->FImageIndex;
  if (index < 0 || index >= FImages->Count()) return;
  Cardinal style = ILD_TRANSPARENT;
  // Overlay indexes count from 0 here and from 1 in the image list, whose mask has room for 15.
  if (Node->FOverlayIndex >= 0 && Node->FOverlayIndex <= 14) style |= INDEXTOOVERLAYMASK(Node->FOverlayIndex + 1);
  if (Node->FCut) style |= ILD_BLEND50;
  ImageList_DrawEx(FImages->Handle(), index, Canvas()->Handle(), X, Y, 0, 0, CLR_NONE, ColorToRGB(Color()), style);
}

void TCustomTreeView::PaintNode(TTreeNode* Node, Integer Y) {
  TCanvas* canvas = Canvas();
  Integer h = ItemHeight();
  if (FShowLines) PaintLines(Node, Y);
  Integer left = NodeLeft(Node);
  if (FShowButtons && Node->HasChildren() && Node->Level() + (FShowRoot ? 1 : 0) > 0) {
    Integer cx = left - FIndent + FIndent / 2, cy = Y + h / 2;
    // The right and bottom edges are exclusive, hence the extra 1: with a centre of 9 the box
    // covers 5 to 13. It is drawn after the lines and its filling covers them.
    TRect box(cx - kButtonSize / 2, cy - kButtonSize / 2, cx + kButtonSize / 2 + 1, cy + kButtonSize / 2 + 1);
    canvas->Brush()->SetColor(Color());
    canvas->Pen()->SetColor(clGrayText);
    canvas->Rectangle(box);
    canvas->Pen()->SetColor(clWindowText);
    // LineTo leaves out its end point, so the stroke covers cx - 2 to cx + 2. A closed node gets
    // the upright stroke as well, which makes the plus.
    canvas->MoveTo(cx - 2, cy);
    canvas->LineTo(cx + 3, cy);
    if (!Node->FExpanded) {
      canvas->MoveTo(cx, cy - 2);
      canvas->LineTo(cx, cy + 3);
    }
  }
  if (HasStateImage(Node)) {
    FStateImages->Draw(canvas, left, Y + (h - FStateImages->Height()) / 2, Node->FStateIndex);
    left += FStateImages->Width();
  }
  if (FImages != nullptr)
    PaintImage(Node, left, Y + (h - FImages->Height()) / 2, Node == FSelected || Node == FDropTarget);
  TRect text = Node->DisplayRect(true);
  // Without the focus the selection shows grey, or not at all with HideSelection; the drop
  // target always shows as the focused selection does.
  bool focused = Focused();
  bool highlight = (Node == FSelected && (focused || !FHideSelection)) || Node == FDropTarget;
  bool active = Node == FDropTarget || focused;
  canvas->Brush()->SetColor(highlight ? (active ? clHighlight : clBtnFace) : Color());
  canvas->FillRect(text);
  canvas->Font()->SetColor(highlight && active ? clHighlightText : clWindowText);
  // The text is drawn over the background just filled, without one of its own. The solid style
  // comes back afterwards, as the next row fills with the same brush.
  canvas->Brush()->SetStyle(bsClear);
  canvas->TextOut(text.Left + kTextPadding, Y + (h - canvas->TextHeight(Node->FText)) / 2, Node->FText);
  canvas->Brush()->SetStyle(bsSolid);
  if (Node == FSelected && focused) canvas->DrawFocusRect(text);
}

void TCustomTreeView::Paint() {
  TCanvas* canvas = Canvas();
  TRect client = ClientRect();
  canvas->Brush()->SetColor(Color());
  canvas->Brush()->SetStyle(bsSolid);
  canvas->FillRect(client);
  canvas->Font()->Assign(Font());
  const auto& rows = Rows();
  Integer h = ItemHeight();
  for (Integer row = FTopRow; row < static_cast<Integer>(rows.size()); ++row) {
    Integer y = (row - FTopRow) * h;
    // Tested on the top edge, so a last row that is partly in view is still painted.
    if (y >= client.Bottom) break;
    PaintNode(rows[static_cast<size_t>(row)], y);
  }
}

// ---- user input ---------------------------------------------------------------------------

void TCustomTreeView::KeyNavigate(Word Key) {
  TTreeNode* sel = FSelected;
  const auto& rows = Rows();
  if (rows.empty()) return;
  TTreeNode* target = nullptr;
  Integer row = sel != nullptr ? RowOf(sel) : -1;
  Integer last = static_cast<Integer>(rows.size()) - 1;
  // Steps past either end stop at the first or last row; the rows are known not to be empty by
  // now.
  auto at = [&](Integer r) { return rows[static_cast<size_t>(std::clamp<Integer>(r, 0, last))]; };
  switch (Key) {
    case VK_UP: target = row < 0 ? at(0) : at(row - 1); break;
    case VK_DOWN: target = row < 0 ? at(0) : at(row + 1); break;
    // One row less than a page, so that one row stays in view as a landmark: with 6 rows in view,
    // row 10 goes to row 5.
    case VK_PRIOR: target = at(row - (VisibleRows() - 1)); break;
    case VK_NEXT: target = at(row + (VisibleRows() - 1)); break;
    case VK_HOME: target = at(0); break;
    case VK_END: target = at(last); break;
    case VK_LEFT:
      if (sel == nullptr) return;
      // The first press closes an open node and the next one goes to its parent. On a closed root
      // the target is null and nothing moves.
      if (sel->FExpanded) { sel->Collapse(false); return; }
      target = sel->FParent;
      break;
    case VK_RIGHT:
      if (sel == nullptr) return;
      // The mirror of the left key: a closed node opens first, and the next press goes to its
      // first child.
      if (sel->HasChildren() && !sel->FExpanded) { sel->Expand(false); return; }
      target = sel->FExpanded ? sel->GetFirstChild() : nullptr;
      break;
    case VK_ADD:
      if (sel != nullptr) sel->Expand(false);
      return;
    case VK_SUBTRACT:
      if (sel != nullptr) sel->Collapse(false);
      return;
    case VK_MULTIPLY:
      if (sel != nullptr) sel->Expand(true);
      return;
    case VK_F2:
      if (sel != nullptr) sel->EditText();
      return;
    default: return;
  }
  if (target != nullptr) UserSelect(target, false);
}

// Typed characters search the nodes in view.
void TCustomTreeView::TypeSelect(Char Key) {
  const auto& rows = Rows();
  // With no selection the search is given -1 in place of a row. The text is fetched through the
  // callback, so nodes in closed branches are not searched.
  const Integer found = FSearch.Find(Key, static_cast<Integer>(rows.size()), FSelected != nullptr ? RowOf(FSelected) : -1,
                                     [&](Integer Row) { return rows[static_cast<size_t>(Row)]->FText; });
  if (found >= 0) UserSelect(rows[static_cast<size_t>(found)], false);
}

void TCustomTreeView::MouseAt(TMouseButton Button, Integer X, Integer Y, bool Double, bool Ctrl) {
  THitTests hit = GetHitTestInfoAt(X, Y);
  TTreeNode* node = GetNodeAt(X, Y);
  // Recorded before the selection changes. A press beside the picture and text, or a double click,
  // records null, so no drag starts from it.
  FPress.Press(hit.Contains(htOnItem) && !Double ? node : nullptr, Button, TPoint(X, Y));
  if (node == nullptr) return;
  // The button opens or closes the node without selecting it.
  if (Button == mbLeft && hit.Contains(htOnButton)) {
    node->SetExpanded(!node->FExpanded);
    return;
  }
  bool onItem = hit.Contains(htOnItem) || hit.Contains(htOnStateIcon);
  if (!onItem || (Button == mbRight && !FRightClickSelect)) return;
  UserSelect(node, Ctrl);
  // Toggles just when the selection took the node, so a refused change does not open or close it
  // either.
  if (Double && Button == mbLeft && FSelected == node) node->SetExpanded(!node->FExpanded);
}

void TCustomTreeView::MouseMoved(TShiftState Shift, Integer X, Integer Y) {
  TTreeNode* dragged = FPress.Dragged(Shift, TPoint(X, Y));
  if (dragged == nullptr) return;
  NMTREEVIEW nm;
  nm.itemNew.mask = TVIF_HANDLE | TVIF_PARAM;
  // The node's own address serves as its item handle and is passed again as the parameter.
  nm.itemNew.hItem = dragged;
  nm.itemNew.lParam = reinterpret_cast<LPARAM>(dragged);
  nm.ptDrag = FPress.At();
  NotifySelf(this, FPress.Button() == mbLeft ? TVN_BEGINDRAG : TVN_BEGINRDRAG, nm.hdr);
}

void TCustomTreeView::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETDLGCODE:
      // Without this a dialog would keep the arrow keys and typed characters for itself, and
      // KeyNavigate and TypeSelect would not see them.
      Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
      return;
    case TVM_SETITEMHEIGHT: {
      // Read before the change, because the message answers with the previous height. A negative
      // height is turned into 0, which means automatic.
      Message.Result = ItemHeight();
      auto height = static_cast<Integer>(static_cast<std::intptr_t>(Message.WParam));
      SetItemHeight(height < 0 ? 0 : height);
      return;
    }
    case TVM_GETITEMHEIGHT:
      Message.Result = ItemHeight();
      return;
    case WM_VSCROLL:
    case WM_HSCROLL:
      Scroll(Message.Msg == WM_VSCROLL ? SB_VERT : SB_HORZ, LoWord(Message.WParam));
      Message.Result = 0;
      return;
    case WM_SETFONT:
    case CM_FONTCHANGED:
      // The base goes first, so that the widths are measured again in the new font and not in the
      // old one.
      TCustomControl::Dispatch(Message);
      FontChanged();
      return;
    case CM_ENTER:
    case CM_EXIT:
    case CM_ENABLEDCHANGED:
      // The highlight depends on the focus, so a change of focus has to repaint the selection.
      Invalidate();
      break;
  }
  TCustomControl::Dispatch(Message);
}

// A right press that goes up without having dragged is a right click, told before anything else
// sees the release, as the native control tells it from the tracking that takes the release; the
// release's default handling then asks for the context menu unless a drag or the click's answer
// took it.
void TCustomTreeView::WndProc(TMessage& Message) {
  if (Message.Msg == WM_RBUTTONUP) {
    // Ends the capture taken at the right press in DefaultHandler, unless the left button is still
    // down.
    if ((Message.WParam & MK_LBUTTON) == 0 && MouseCapture()) SetMouseCapture(false);
    NMHDR click;
    if (FPress.Released(mbRight)) FPress.SetMenuTaken(NotifySelf(this, NM_RCLICK, click) != 0);
  }
  TCustomControl::WndProc(Message);
}

// The built-in behaviour runs after the framework's mouse and key events had their say.
void TCustomTreeView::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: {
      // Focus comes before the press is handled, so taking it can end an edit still open elsewhere
      // before the selection moves.
      if (CanFocus() && !Focused()) SetFocus();
      NMHDR click;
      // The click is told before the selection moves; a double click is not a click.
      if (Message.Msg == WM_LBUTTONDOWN) NotifySelf(this, NM_CLICK, click);
      MouseAt(Message.Msg == WM_RBUTTONDOWN ? mbRight : mbLeft, GetXLParam(Message.LParam),
              GetYLParam(Message.LParam), Message.Msg == WM_LBUTTONDBLCLK, (Message.WParam & MK_CONTROL) != 0);
      // A right press is watched until its release (WndProc), which tells the click unless it
      // dragged.
      if (Message.Msg == WM_RBUTTONDOWN) SetMouseCapture(true);
      return;
    }
    case WM_MOUSEMOVE:
      MouseMoved(MouseFlagsToShiftState(Message.WParam), GetXLParam(Message.LParam), GetYLParam(Message.LParam));
      break;
    case WM_LBUTTONUP:
      FPress.Released(mbLeft);
      break;
    case WM_RBUTTONUP:
      // Returning here skips the default handling, which is what would ask for the context menu.
      if (FPress.MenuTaken()) return;
      break;
    case WM_KEYDOWN:
      KeyNavigate(static_cast<Word>(Message.WParam));
      return;
    case WM_CHAR:
      TypeSelect(static_cast<Char>(Message.WParam));
      return;
  }
  TCustomControl::DefaultHandler(Message);
}

// ---- label editing --------------------------------------------------------------------------

TCustomEdit* TCustomTreeView::EditControl() const { return FEditNode != nullptr ? FEditor : nullptr; }

bool TCustomTreeView::StartEdit(TTreeNode* Node) {
  FNodes->CheckOwn(Node);
  // One edit at a time: a second call is refused until FinishEdit has cleared FEditNode.
  if (FReadOnly || FEditNode != nullptr) return false;
  if (FEditor == nullptr) {
    // Made at the first edit and used again for the later ones, with the tree as its owner.
    FEditor = new TLabelEditor(this);
    FEditor->OnFinish = [this](bool Cancel) { FinishEdit(Cancel); };
  }
  // CanEdit sees the editor filled, so a descendant may offer another text to edit.
  FEditor->SetText(Node->Text());
  // Set before CanEdit is asked, because EditControl gives out the editor just while a node is
  // being edited; a refusal takes it back.
  FEditNode = Node;
  if (!CanEdit(Node)) {
    FEditNode = nullptr;
    return false;
  }
  // Must come before DisplayRect, which has no rectangle for a node in a closed branch and would
  // give the old place for one scrolled away.
  Node->MakeVisible();
  TRect r = Node->DisplayRect(true);
  // Some room to type, with a minimum: a text 60 wide opens an editor of 80, one of 10 an editor
  // of 40.
  FEditor->Open(Bounds(r.Left, r.Top, std::max<Integer>(r.Width() + 20, 40), r.Height()));
  return true;
}

void TCustomTreeView::FinishEdit(bool Cancel) {
  TTreeNode* node = FEditNode;
  if (node == nullptr) return;
  FEditNode = nullptr;  // before anything that moves the focus and ends the edit again
  if (ComponentState().Contains(csDestroying)) return;  // the editor goes with the tree, focus and all
  // Closed on a cancel as well; the text it returns is then dropped and OnEdited is not raised.
  const String text = FEditor->Close();
  if (!Cancel) Edit(node, text);
}
