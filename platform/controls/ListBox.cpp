/*
 * Keeps a list box's rows, selection, caret and scroll position in FModel and gives them the
 * behaviour of a Win32 list box. Many properties go through Perform as LB_ messages, which
 * ListMessage answers from the model. Mouse and keyboard input reaches DefaultHandler, which
 * changes the model through ClickAt, MoveCaretTo or the drag code, then refreshes scroll bar and
 * picture with SelectionChanged. Notify reports what the user did, and Dispatch turns the
 * resulting CN_COMMAND into Click or DblClick. Painting also goes by message: Paint sends
 * CN_DRAWITEM for a row and Dispatch leads it to DrawItem. A change of font, style or client size
 * must reach the model before the scroll bar is set.
 */
#include "platform/controls/ListBox.h"

#include <algorithm>

#include "platform/classes/Properties.h"
#include "platform/graphics/Gdi.h"

const TClassInfo& TCustomListBox::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TCustomListBox, TCustomControl>(u"TCustomListBox").Build();
  return info;
}

const TClassInfo& TListBox::StaticClassInfo() {
  // ItemHeight is read straight from FOwnerItemHeight, not through the ItemHeight method, which
  // under lbStandard returns the height taken from the font. The stored value is therefore the one
  // compared with the default of 16.
  static const TClassInfo info =
      TClassBuilder<TListBox, TCustomListBox>(u"TListBox")
          .Property(u"BorderStyle", &TListBox::BorderStyle, &TListBox::SetBorderStyle)
          .Default(bsSingle)
          .Property(u"ExtendedSelect", &TListBox::ExtendedSelect, &TListBox::SetExtendedSelect)
          .Default(true)
          .Property(u"IntegralHeight", &TListBox::IntegralHeight, &TListBox::SetIntegralHeight)
          .Default(false)
          .Property(u"ItemHeight", &TListBox::FOwnerItemHeight, &TListBox::SetItemHeight)
          .Default(16)
          .Property(u"Items", &TListBox::Items, &TListBox::SetItems)
          .Property(u"MultiSelect", &TListBox::MultiSelect, &TListBox::SetMultiSelect)
          .Default(false)
          .Property(u"Sorted", &TListBox::Sorted, &TListBox::SetSorted)
          .Default(false)
          .Property(u"Style", &TListBox::Style, &TListBox::SetStyle)
          .Default(lbStandard)
          .Property(u"OnDrawItem", &TListBox::OnDrawItem)
          .Property(u"OnMeasureItem", &TListBox::OnMeasureItem)
          .Build();
  return info;
}

namespace {
// The lambda runs during static initialisation, so the enum names are registered without an
// explicit call; the constant only gives that call a place.
const bool kEnumNames = [] {
  RegisterEnum<TListBoxStyle>({u"lbStandard", u"lbOwnerDrawFixed", u"lbOwnerDrawVariable"});
  return true;
}();

constexpr Integer kTextMargin = 2;
}  // namespace

TCustomListBox::TCustomListBox(TComponent* AOwner)
    : TCustomControl(AOwner), FItems(std::make_unique<TListControlStrings>(this, ListBoxMessageIds)) {
  SetControlStyle(TControlStyle{csSetCaption, csDoubleClicks, csOpaque, csCaptureMouse});
  FStyle |= WS_VSCROLL | WS_TABSTOP;
  FExStyle |= WS_EX_CLIENTEDGE;
  SetTabStop(true);
  SetColor(clWindow);
  SetParentColor(false);
  SetBounds(Left(), Top(), 121, 97);
  FModel.SetItemHeight(StandardItemHeight());
}

// Under a parent that is itself being destroyed the items go without notice. Otherwise they go
// from the last to the first, so the remaining indexes stay valid.
TCustomListBox::~TCustomListBox() {
  // The parent hears of items with data while both still stand.
  if (Parent() != nullptr && !Parent()->ComponentState().Contains(csDestroying))
    while (FModel.Count() > 0) DeleteItem(FModel.Count() - 1);
}

// The border style decides the edge bit both ways: the constructor put WS_EX_CLIENTEDGE into
// FExStyle, so a box without a border has to clear it here.
void TCustomListBox::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.Style |= WS_VSCROLL | WS_TABSTOP;
  if (FBorderStyle == bsSingle) Params.ExStyle |= WS_EX_CLIENTEDGE;
  else Params.ExStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
}

void TCustomListBox::CreateWnd() {
  TCustomControl::CreateWnd();
  // UpdateScrollBar does nothing without a window handle, so items added earlier show in the
  // scroll bar only from this call on.
  UpdateScrollBar();
}

// ---- properties ---------------------------------------------------------------------------

Integer TCustomListBox::ItemIndex() { return static_cast<Integer>(Perform(LB_GETCURSEL)); }

// A program's change sends no LBN_SELCHANGE, so it does not lead to Click. Setting the present
// index again returns at once and does not scroll the item back into view.
void TCustomListBox::SetItemIndex(Integer Value) {
  if (ItemIndex() == Value) return;
  // LB_SETCURSEL answers LB_ERR in a multi-select list, so this branch works on the model directly
  // and repeats the steps the message would have done.
  if (MultiSelect()) {
    FModel.SetCurSel(Value);
    FModel.SetAnchor(Value);
    FModel.MakeVisible(Value);
    UpdateScrollBar();
    Invalidate();
  } else {
    Perform(LB_SETCURSEL, static_cast<WPARAM>(Value));
  }
}

bool TCustomListBox::Selected(Integer Index) {
  LRESULT r = Perform(LB_GETSEL, static_cast<WPARAM>(Index));
  // LB_ERR is -1, which the test below would otherwise read as selected.
  if (r == LB_ERR) ListIndexError(Index);
  return r != 0;
}

void TCustomListBox::SetSelected(Integer Index, bool Value) {
  // The index is checked first because LB_SETSEL takes -1 to mean the whole list: without the
  // check, index -1 would select or clear every item.
  if (!FModel.ValidIndex(Index)) ListIndexError(Index);
  if (MultiSelect()) {
    Perform(LB_SETSEL, Value ? 1 : 0, Index);
  } else if (Value) {
    // With single selection, deselecting an item that is not the current one falls through both
    // branches and leaves the selection alone.
    Perform(LB_SETCURSEL, static_cast<WPARAM>(Index));
  } else if (ItemIndex() == Index) {
    Perform(LB_SETCURSEL, static_cast<WPARAM>(-1));
  }
}

// With single selection the message answers LB_ERR, so the result is then -1 and not 0 or 1.
Integer TCustomListBox::SelCount() { return static_cast<Integer>(Perform(LB_GETSELCOUNT)); }

Integer TCustomListBox::TopIndex() { return static_cast<Integer>(Perform(LB_GETTOPINDEX)); }

void TCustomListBox::SetTopIndex(Integer Value) {
  if (TopIndex() != Value) Perform(LB_SETTOPINDEX, static_cast<WPARAM>(Value));
}

Integer TCustomListBox::ItemHeight() {
  if (FListStyle == lbStandard) return FModel.ItemHeight();
  return FOwnerItemHeight;
}

void TCustomListBox::SetItemHeight(Integer Value) {
  if (Value <= 0 || FOwnerItemHeight == Value) return;
  // Under lbStandard the value is only stored; SetStyle hands it to the model when an owner-draw
  // style is chosen.
  FOwnerItemHeight = Value;
  if (FListStyle != lbStandard) {
    FModel.SetItemHeight(Value);
    UpdateViewHeight();
    Invalidate();
  }
}

void TCustomListBox::SetSorted(bool Value) {
  if (Sorted() == Value) return;
  FModel.SetSorted(Value);
  Invalidate();
}

void TCustomListBox::SetStyle(TListBoxStyle Value) {
  if (FListStyle == Value) return;
  FListStyle = Value;
  // The model learns the kind of height first, then the common height; only then are the rows
  // measured one by one. Each measurement is offered FOwnerItemHeight, which stands when
  // OnMeasureItem is not assigned.
  FModel.SetVariableHeight(Value == lbOwnerDrawVariable);
  FModel.SetItemHeight(Value == lbStandard ? StandardItemHeight() : FOwnerItemHeight);
  if (Value == lbOwnerDrawVariable)
    FModel.MeasureAll(FOwnerItemHeight, [this](Integer Index, Integer& Height) { MeasureItem(Index, Height); });
  UpdateViewHeight();
  Invalidate();
}

void TCustomListBox::SetMultiSelect(bool Value) {
  if (MultiSelect() == Value) return;
  FModel.SetMultiSelect(Value);
  Invalidate();
}

void TCustomListBox::SetIntegralHeight(bool Value) {
  if (FIntegralHeight == Value) return;
  FIntegralHeight = Value;
  // Passing the present bounds through SetBounds applies the rounding at once. Switching the
  // property off keeps the height as it is.
  SetBounds(Left(), Top(), Width(), Height());
}

void TCustomListBox::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  SetExStyle(Value == bsSingle ? (ExStyle() | WS_EX_CLIENTEDGE) : (ExStyle() & ~static_cast<DWORD>(WS_EX_CLIENTEDGE)));
  FrameChanged();
  // The client edge takes room from the client area, so the number of visible rows is worked out
  // again once the frame has changed.
  UpdateViewHeight();
}

void TCustomListBox::ClearSelection() {
  if (MultiSelect()) Perform(LB_SETSEL, 0, -1);
  else SetItemIndex(-1);
}

void TCustomListBox::SelectAll() {
  if (MultiSelect()) Perform(LB_SETSEL, 1, -1);
}

void TCustomListBox::DeleteSelected() {
  if (MultiSelect()) {
    // Deleting from the end keeps the indexes still to be visited valid. With items 2 and 5
    // selected, deleting 2 first would move 5 to 4.
    for (Integer i = Count() - 1; i >= 0; --i)
      if (FModel.Selected(i)) FItems->Delete(i);
  } else if (ItemIndex() != -1) {
    FItems->Delete(ItemIndex());
  }
}

// A point outside the client area gives -1 whatever Existing says. Below the last row, Existing
// chooses between -1 and Count(), the position where a new item would be appended.
Integer TCustomListBox::ItemAtPos(TPoint Pos, bool Existing) {
  if (!PtInRect(ClientRect(), Pos)) return -1;
  Integer index = FModel.ItemAtY(Pos.Y);
  if (index >= 0) return index;
  return Existing ? -1 : Count();
}

TRect TCustomListBox::ItemRect(Integer Index) {
  TRect r;
  Integer count = Count();
  // Index 0 is passed on even for an empty list, since LB_GETITEMRECT accepts it.
  if (Index == 0 || Index < count) {
    Perform(LB_GETITEMRECT, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(&r));
  } else if (Index == count) {
    Perform(LB_GETITEMRECT, static_cast<WPARAM>(Index - 1), reinterpret_cast<LPARAM>(&r));
    // The place after the last item is the last row moved down by its own height: with three
    // unscrolled rows of 16, index 3 turns 32..48 into 48..64.
    OffsetRect(r, 0, r.Height());
  }
  return r;
}

void TCustomListBox::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  // The height is rounded down to whole rows, but never below one. With a frame of 4 and rows of
  // 16, a height of 97 gives (97 - 4) / 16 = 5 rows, so 84. Rows of varying height have no common
  // unit to round to.
  if (FIntegralHeight && FListStyle != lbOwnerDrawVariable) {
    Integer frame = Height() - ClientHeight();
    Integer rows = std::max((AHeight - frame) / FModel.ItemHeight(), 1);
    AHeight = frame + rows * FModel.ItemHeight();
  }
  TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TCustomListBox::Resize() {
  UpdateViewHeight();
  TCustomControl::Resize();
}

// ---- the list's own behaviour -------------------------------------------------------------

Integer TCustomListBox::StandardItemHeight() { return ListFontHeight(Font()); }

void TCustomListBox::UpdateViewHeight() {
  FModel.SetViewHeight(ClientHeight());
  UpdateScrollBar();
}

void TCustomListBox::UpdateScrollBar() {
  if (!HandleAllocated()) return;
  SCROLLINFO si;
  // The bar counts rows, not pixels. With 20 items and 6 visible, nMax is 19 and nPage 6, so the
  // thumb can go no further than row 19 - 6 + 1 = 14.
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  si.nMax = std::max(FModel.Count() - 1, 0);
  si.nPage = static_cast<UINT>(FModel.VisibleCount());
  si.nPos = FModel.TopIndex();
  SetScrollInfo(Handle(), SB_VERT, &si, true);
}

void TCustomListBox::Notify(Word Code) { SendCommandNotification(this, Code); }

// Sends no notice to the parent; code that acts for the user calls Notify itself.
void TCustomListBox::SelectionChanged() {
  UpdateScrollBar();
  Invalidate();
}

// When Sorted is true the model picks the place and Index is ignored, so the code below must use
// the returned index. LB_INSERTSTRING passes false and so keeps the caller's place even in a
// sorted list.
Integer TCustomListBox::InsertItem(Integer Index, const String& Text, bool Sorted) {
  Integer index = Sorted ? FModel.Add(Text) : FModel.Insert(Index, Text);
  if (index < 0) return LB_ERR;
  if (FListStyle == lbOwnerDrawVariable) {
    Integer h = FOwnerItemHeight;
    // The item is already in the model here, so an OnMeasureItem handler can look it up by this
    // index.
    MeasureItem(index, h);
    FModel.SetItemHeight(index, h);
  }
  SelectionChanged();
  return index;
}

// Index must be valid, and refreshing the view is left to the caller. The data is read before the
// item goes, and the parent is told afterwards, only when the data is not zero.
void TCustomListBox::DeleteItem(Integer Index) {
  UINT_PTR data = FModel.Item(Index).Data;
  FModel.Delete(Index);
  if (data != 0) SendDeleteItem(Parent(), ODT_LISTBOX, HandleAllocated() ? Handle() : nullptr, Index, data);
}

// Items are deleted singly, not by Clear alone, so that the parent hears of each one that carries
// data.
void TCustomListBox::ResetContent() {
  while (FModel.Count() > 0) DeleteItem(FModel.Count() - 1);
  FModel.Clear();
  SelectionChanged();
}

UINT TCustomListBox::ItemState(Integer Index) {
  UINT state = 0;
  if (FModel.Selected(Index)) state |= ODS_SELECTED;
  if (Index == FModel.Caret() && Focused()) state |= ODS_FOCUS;
  if (!Enabled()) state |= ODS_DISABLED;
  return state;
}

// Answers the LB_ messages from the model. Handled starts as true and only the default case clears
// it, so a zero or LB_ERR result still counts as an answer.
LRESULT TCustomListBox::ListMessage(UINT Msg, WPARAM WParam, LPARAM LParam, bool& Handled) {
  Handled = true;
  // Going through the signed pointer-sized type keeps a WParam of -1 as index -1.
  auto index = static_cast<Integer>(static_cast<std::intptr_t>(WParam));
  // The string is built only when a case calls this, because for other messages LParam is not a
  // pointer to text.
  auto text = [&] { return String(reinterpret_cast<const Char*>(LParam)); };
  switch (Msg) {
    case LB_ADDSTRING:
      return InsertItem(-1, text(), FModel.Sorted());
    case LB_INSERTSTRING:
      return InsertItem(index, text(), false);
    case LB_DELETESTRING:
      if (!FModel.ValidIndex(index)) return LB_ERR;
      DeleteItem(index);
      SelectionChanged();
      return FModel.Count();
    case LB_RESETCONTENT:
      ResetContent();
      return 0;
    case LB_GETCOUNT:
      return FModel.Count();
    case LB_GETTEXT:
      return FModel.CopyText(index, reinterpret_cast<Char*>(LParam));
    case LB_GETTEXTLEN:
      return FModel.ValidIndex(index) ? static_cast<LRESULT>(FModel.Item(index).Text.size()) : LB_ERR;
    case LB_GETITEMDATA:
      return FModel.ValidIndex(index) ? static_cast<LRESULT>(FModel.Item(index).Data) : LB_ERR;
    case LB_SETITEMDATA:
      return FModel.SetData(index, static_cast<UINT_PTR>(LParam)) ? 0 : LB_ERR;
    case LB_GETCURSEL:
      return FModel.ItemIndex();
    case LB_SETCURSEL:
      if (FModel.MultiSelect()) return LB_ERR;
      FModel.SetCurSel(index);
      FModel.MakeVisible(index);
      SelectionChanged();
      // Clearing the selection with -1 also answers LB_ERR, so that result alone does not mean the
      // message failed.
      return FModel.ValidIndex(index) ? index : LB_ERR;
    case LB_GETSEL:
      return FModel.ValidIndex(index) ? (FModel.Selected(index) ? 1 : 0) : LB_ERR;
    case LB_SETSEL: {
      if (!FModel.MultiSelect()) return LB_ERR;
      // This message carries the item in LParam and the new state in WParam; an item of -1 stands
      // for all items.
      auto item = static_cast<Integer>(LParam);
      if (item == -1) FModel.SelectRange(0, FModel.Count() - 1, WParam != 0);
      else if (FModel.ValidIndex(item)) FModel.SetSelected(item, WParam != 0);
      else return LB_ERR;
      SelectionChanged();
      return 0;
    }
    case LB_SELITEMRANGE:
      if (!FModel.MultiSelect()) return LB_ERR;
      // First and last item share one LParam as 16-bit halves, so this message cannot name an item
      // past 65535.
      FModel.SelectRange(LoWord(LParam), HiWord(LParam), WParam != 0);
      SelectionChanged();
      return 0;
    case LB_GETSELCOUNT:
      return FModel.MultiSelect() ? FModel.SelCount() : LB_ERR;
    case LB_GETSELITEMS: {
      if (!FModel.MultiSelect()) return LB_ERR;
      // For this message WParam is the room in the caller's array, so index serves as a limit
      // here: with items 1, 4 and 6 selected and room for 2, it stores 1 and 4 and returns 2.
      auto* out = reinterpret_cast<Integer*>(LParam);
      Integer n = 0;
      for (Integer i = 0; i < FModel.Count() && n < index; ++i)
        if (FModel.Selected(i)) out[n++] = i;
      return n;
    }
    case LB_GETTOPINDEX:
      return FModel.TopIndex();
    case LB_SETTOPINDEX:
      // Index 0 is allowed although an empty list has no such item.
      if (!FModel.ValidIndex(index) && index != 0) return LB_ERR;
      FModel.SetTopIndex(index);
      SelectionChanged();
      return 0;
    case LB_GETCARETINDEX:
      return FModel.Caret();
    case LB_SETCARETINDEX:
      if (!FModel.ValidIndex(index)) return LB_ERR;
      FModel.SetCaret(index);
      FModel.MakeVisible(index);
      SelectionChanged();
      return 0;
    case LB_GETANCHORINDEX:
      return FModel.Anchor();
    case LB_SETANCHORINDEX:
      if (!FModel.ValidIndex(index)) return LB_ERR;
      FModel.SetAnchor(index);
      return 0;
    case LB_FINDSTRING:
      return FModel.FindPrefix(index, text());
    case LB_FINDSTRINGEXACT:
      return FModel.FindExact(index, text());
    case LB_SELECTSTRING: {
      if (FModel.MultiSelect()) return LB_ERR;
      Integer found = FModel.FindPrefix(index, text());
      if (found < 0) return LB_ERR;
      FModel.SetCurSel(found);
      FModel.MakeVisible(found);
      SelectionChanged();
      return found;
    }
    case LB_GETITEMRECT: {
      if (!FModel.ValidIndex(index) && index != 0) return LB_ERR;
      Integer top = FModel.ItemTop(index);
      *reinterpret_cast<TRect*>(LParam) = TRect(0, top, ClientWidth(), top + FModel.HeightOf(index));
      return 1;
    }
    case LB_GETITEMHEIGHT:
      return FModel.HeightOf(index);
    case LB_SETITEMHEIGHT:
      // With variable heights only the given item changes; otherwise WParam is ignored and all
      // rows share the new height.
      if (FListStyle == lbOwnerDrawVariable) {
        if (!FModel.SetItemHeight(index, static_cast<Integer>(LParam))) return LB_ERR;
      } else {
        FModel.SetItemHeight(static_cast<Integer>(LParam));
      }
      UpdateViewHeight();
      Invalidate();
      return 0;
    case LB_ITEMFROMPOINT: {
      TPoint p(GetXLParam(LParam), GetYLParam(LParam));
      Integer item = FModel.ItemAtY(p.Y);
      bool outside = !PtInRect(ClientRect(), p) || item < 0;
      // Where there is no row, such as below the last one, the last item is named, and the high
      // word of the result says that the point was outside.
      if (item < 0) item = std::max(FModel.Count() - 1, 0);
      return MakeLParam(item, outside ? 1 : 0);
    }
    default:
      Handled = false;
      return 0;
  }
}

void TCustomListBox::Scroll(Word Code) {
  if (ScrollRows(FModel, Handle(), Code)) SelectionChanged();
}

bool TCustomListBox::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  // The inherited handling comes first; when it reports the wheel as handled, the list does not
  // scroll as well.
  if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  ScrollRowsByWheel(FModel, WheelDelta);
  SelectionChanged();
  return true;
}

// Applies a press by selection mode; the caller sends the notice later. A Shift press leaves the
// anchor alone: with the anchor at 2, pressing 5 selects 2 to 5, and a further Shift press on 1
// selects 1 to 2. Ctrl with Shift adds the range to what was selected before.
void TCustomListBox::ClickAt(Integer Index, TShiftState Shift) {
  if (!FModel.MultiSelect()) {
    FModel.SetCurSel(Index);
  } else if (!FExtendedSelect) {
    FModel.SetSelected(Index, !FModel.Selected(Index));
    FModel.SetAnchor(Index);
  } else if (Shift.Contains(ssShift)) {
    if (!Shift.Contains(ssCtrl)) FModel.ClearSelection();
    FModel.SelectRange(FModel.Anchor() < 0 ? Index : FModel.Anchor(), Index, true);
  } else if (Shift.Contains(ssCtrl)) {
    FModel.SetSelected(Index, !FModel.Selected(Index));
    FModel.SetAnchor(Index);
  } else {
    FModel.SetCurSel(Index);
    FModel.SetAnchor(Index);
  }
  FModel.SetCaret(Index);
  FModel.MakeVisible(Index);
  SelectionChanged();
}

void TCustomListBox::MoveCaretTo(Integer Index, TShiftState Shift) {
  // A negative index means there is no item to go to, so selection and caret stay.
  if (Index < 0) return;
  bool changed = true;
  if (!FModel.MultiSelect()) {
    // In a single-select list, a key that lands on the item already selected, such as Up on the
    // first row, sends no notice.
    changed = FModel.ItemIndex() != Index;
    FModel.SetCurSel(Index);
  } else if (FExtendedSelect && Shift.Contains(ssShift)) {
    FModel.ClearSelection();
    FModel.SelectRange(FModel.Anchor() < 0 ? Index : FModel.Anchor(), Index, true);
  } else if (FExtendedSelect && !Shift.Contains(ssCtrl)) {
    // With Ctrl held in an extended list neither branch runs: only the caret moves, and Ctrl+Space
    // can then toggle the row it reached.
    FModel.SetCurSel(Index);
    FModel.SetAnchor(Index);
  }
  FModel.SetCaret(Index);
  FModel.MakeVisible(Index);
  SelectionChanged();
  if (changed) Notify(LBN_SELCHANGE);
}

void TCustomListBox::KeyNavigate(Word Key, TShiftState Shift) {
  Integer caret = FModel.Caret();
  // A page is one row less than fits, so a row of the old view stays visible: with 7 visible rows
  // it moves 6. At least one row keeps the keys working in a very low box.
  Integer page = std::max(FModel.VisibleCount() - 1, 1);
  Integer target;
  switch (Key) {
    case VK_UP: target = caret < 0 ? 0 : FModel.Step(caret, -1); break;
    case VK_DOWN: target = caret < 0 ? 0 : FModel.Step(caret, 1); break;
    case VK_PRIOR: target = FModel.Step(std::max(caret, 0), -page); break;
    case VK_NEXT: target = FModel.Step(std::max(caret, 0), page); break;
    case VK_HOME: target = FModel.Step(0, 0); break;
    case VK_END: target = FModel.Step(FModel.Count() - 1, 0); break;
    case VK_SPACE:
      if (FModel.MultiSelect() && FModel.ValidIndex(caret)) {
        // In an extended list plain Space selects the caret row alone; with Ctrl, or without
        // extended selection, it toggles that row and leaves the others.
        if (!FExtendedSelect || Shift.Contains(ssCtrl)) FModel.SetSelected(caret, !FModel.Selected(caret));
        else FModel.SetCurSel(caret);
        FModel.SetAnchor(caret);
        SelectionChanged();
        Notify(LBN_SELCHANGE);
      }
      return;
    default: return;
  }
  MoveCaretTo(target, Shift);
}

void TCustomListBox::TypeSelect(Char Key) {
  // Control characters such as Backspace and Enter also arrive as WM_CHAR and must not start a
  // search.
  if (Key < u' ') return;
  // Each key is a search of its own: typing "ab" looks for an item with "a", then from there for
  // one with "b".
  Integer found = FModel.FindPrefix(FModel.Caret(), String(1, Key));
  if (found >= 0) MoveCaretTo(found, {});
}

void TCustomListBox::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CN_COMMAND:
      switch (HiWord(Message.WParam)) {
        case LBN_SELCHANGE: Click(); break;
        case LBN_DBLCLK: DblClick(); break;
      }
      return;
    case CN_DRAWITEM:
    case CN_MEASUREITEM:
      AnswerOwnerDraw(
          Message, Canvas(), Font(), Color(),
          [this](Integer Index, TRect Rect, TOwnerDrawState State) { DrawItem(Index, Rect, State); },
          [this](Integer Index, Integer& Height) { MeasureItem(Index, Height); });
      return;
    case WM_SETFONT:
    case CM_FONTCHANGED:
      // The inherited handling runs first so that the row height below is measured with the new
      // font. Owner-drawn rows keep their own height.
      TCustomControl::Dispatch(Message);
      if (FListStyle == lbStandard) {
        FModel.SetItemHeight(StandardItemHeight());
        UpdateViewHeight();
      }
      return;
    case CM_ENTER:
    case CM_EXIT:
    case CM_ENABLEDCHANGED:
      // Rows are painted differently with focus or when disabled, so these changes need a repaint;
      // the message then still goes on to the base class.
      Invalidate();
      break;
  }
  TCustomControl::Dispatch(Message);
}

void TCustomListBox::DefaultHandler(TMessage& Message) {
  bool handled = false;
  LRESULT result = ListMessage(Message.Msg, Message.WParam, Message.LParam, handled);
  if (handled) {
    Message.Result = result;
    return;
  }
  switch (Message.Msg) {
    case WM_GETDLGCODE:
      // Without these flags a dialog would keep the arrow keys and typed characters for its own
      // navigation.
      Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
      return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (CanFocus() && !Focused()) SetFocus();
      TPoint p(GetXLParam(Message.LParam), GetYLParam(Message.LParam));
      Integer index = FModel.ItemAtY(p.Y);
      // A press below the last row has taken the focus by now, but it selects nothing and starts
      // no tracking, so its release sends no notice.
      if (index < 0 || !PtInRect(ClientRect(), p)) return;
      ClickAt(index, MouseFlagsToShiftState(Message.WParam));
      FTracking = true;
      if (Message.Msg == WM_LBUTTONDBLCLK) Notify(LBN_DBLCLK);
      return;
    }
    case WM_MOUSEMOVE: {
      if (!FTracking || !(Message.WParam & MK_LBUTTON)) return;
      // A pointer dragged above or below the box counts as being on its first or last pixel line,
      // so the drag goes on with the row at that edge.
      Integer y = std::clamp<Integer>(GetYLParam(Message.LParam), 0, std::max(ClientHeight() - 1, 0));
      Integer index = FModel.ItemAtY(y);
      // Movement within the caret's row changes nothing, which spares a repaint for every mouse
      // message.
      if (index < 0 || index == FModel.Caret()) return;
      // In a multi-select list without extended selection, dragging moves only the caret.
      if (!FModel.MultiSelect()) FModel.SetCurSel(index);
      else if (FExtendedSelect) {
        FModel.ClearSelection();
        FModel.SelectRange(FModel.Anchor() < 0 ? index : FModel.Anchor(), index, true);
      }
      FModel.SetCaret(index);
      FModel.MakeVisible(index);
      SelectionChanged();
      return;
    }
    case WM_LBUTTONUP:
      if (FTracking) {
        // The flag is cleared before the notice, so a loss of capture that follows finds no
        // tracking and the click is reported once.
        FTracking = false;
        Notify(LBN_SELCHANGE);
      }
      return;
    case WM_CANCELMODE:
      // Cancelling ends the drag without a notice, and a capture change after it stays silent too.
      FTracking = false;
      break;
    case WM_CAPTURECHANGED:
      // Losing the mouse ends the tracking as a release would: a drag that takes it over from the
      // press still reports the selection the press made.
      if (FTracking) {
        FTracking = false;
        Notify(LBN_SELCHANGE);
      }
      break;
    case WM_KEYDOWN:
      // WM_KEYDOWN does not carry Shift and Ctrl, so they are read from the keyboard state.
      KeyNavigate(static_cast<Word>(Message.WParam), KeyboardStateToShiftState());
      return;
    case WM_CHAR:
      TypeSelect(static_cast<Char>(Message.WParam));
      return;
    case WM_VSCROLL:
      Scroll(LoWord(Message.WParam));
      return;
  }
  TCustomControl::DefaultHandler(Message);
}

// ---- painting -----------------------------------------------------------------------------

void TCustomListBox::Paint() {
  TCanvas* canvas = Canvas();
  TRect client = ClientRect();
  canvas->Brush()->SetColor(Color());
  canvas->Brush()->SetStyle(bsSolid);
  canvas->FillRect(client);
  for (Integer i = FModel.TopIndex(); i < FModel.Count(); ++i) {
    Integer top = FModel.ItemTop(i);
    // Rows below the client area are skipped, while a last row that is only partly visible is
    // still drawn.
    if (top >= client.Bottom) break;
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_LISTBOX;
    dis.itemID = static_cast<UINT>(i);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = ItemState(i);
    dis.hwndItem = Handle();
    dis.hDC = canvas->Handle();
    dis.rcItem = TRect(0, top, client.Right, top + FModel.HeightOf(i));
    dis.itemData = FModel.Item(i).Data;
    // Standard rows take the same message path as owner-drawn ones; DrawItem decides between the
    // event and the built-in drawing.
    Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
  }
}

void TCustomListBox::DrawItem(Integer Index, TRect Rect, TOwnerDrawState State) {
  if (FListStyle != lbStandard && OnDrawItem.Assigned()) {
    OnDrawItem(this, Index, Rect, State);
    return;
  }
  TCanvas* canvas = Canvas();
  canvas->FillRect(Rect);
  if (State.Contains(odDisabled)) canvas->Font()->SetColor(clGrayText);
  if (Index < Count()) {
    // The clear brush lets the text go over the filled row without a background of its own; the
    // solid style is put back for the next fill.
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextOut(Rect.Left + kTextMargin, Rect.Top, FModel.Item(Index).Text);
    canvas->Brush()->SetStyle(bsSolid);
  }
}

// Height comes in holding the default, which stays when no handler is assigned.
void TCustomListBox::MeasureItem(Integer Index, Integer& Height) {
  if (OnMeasureItem.Assigned()) OnMeasureItem(this, Index, Height);
}
