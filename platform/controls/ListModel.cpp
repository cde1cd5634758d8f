/*
 * Keeps the items, selection, caret, anchor and scroll position of a list, and gives list controls
 * the helpers they share around it. Positions are plain indices with -1 for none, so inserting,
 * deleting and sorting have to renumber the caret and anchor. Scrolling counts in whole rows:
 * callers may ask for any top index, and ClampTop pulls it back into range using the row heights
 * and the view height. The string-list class at the end holds no items itself; it turns each call
 * into a message to its control, with a table of ids choosing between list box and combo box
 * messages.
 */
#include "platform/controls/ListModel.h"

#include <algorithm>

#include "platform/controls/Controls.h"
#include "platform/graphics/Canvas.h"
#include "platform/system/Exceptions.h"
#include "platform/system/StringUtils.h"

namespace {

// The length test comes first, so text shorter than the prefix never matches. The comparison is
// the same case-insensitive one that sorting uses.
bool StartsWithText(const String& text, const String& prefix) {
  if (prefix.size() > text.size()) return false;
  return AnsiCompareText(text.substr(0, prefix.size()), prefix) == 0;
}

// Visits the items after start, wrapping round to start itself.
template <class Match>
Integer SearchFrom(Integer count, Integer start, Match match) {
  // With count 4 and start 2 the visits are 3, 0, 1, 2. An out-of-range start, such as -1, becomes
  // the last index, so the first step lands on item 0. With no items the loop doesn't run and the
  // answer is -1.
  if (start < 0 || start >= count) start = count - 1;
  for (Integer step = 1; step <= count; ++step) {
    Integer index = (start + step) % count;
    if (match(index)) return index;
  }
  return -1;
}

}  // namespace

// ---- items --------------------------------------------------------------------------------

Integer TListModel::SortedPosition(const String& text) const {
  // upper_bound puts a new item after those that compare equal: adding "B" to a, b, b, c gives 3.
  // The binary search relies on the items already being in this order, which Insert with an
  // explicit index doesn't enforce.
  auto it = std::upper_bound(FItems.begin(), FItems.end(), text,
                             [](const String& t, const TItem& item) { return AnsiCompareText(t, item.Text) < 0; });
  return static_cast<Integer>(it - FItems.begin());
}

// Turning sorting off leaves the items in their present order; turning it on sorts them at once
// and keeps the caret and anchor on the same items.
void TListModel::SetSorted(bool value) {
  if (FSorted == value) return;
  FSorted = value;
  if (!value || FItems.empty()) return;
  // The items are remembered by address. That works because the sort below moves indices only, and
  // FItems keeps its storage until the finished vector replaces it.
  const TItem* caretItem = ValidIndex(FCaret) ? &FItems[FCaret] : nullptr;
  const TItem* anchorItem = ValidIndex(FAnchor) ? &FItems[FAnchor] : nullptr;
  std::vector<Integer> order(FItems.size());
  for (Integer i = 0; i < Count(); ++i) order[i] = i;
  // A stable sort keeps items with equal text in their earlier relative order.
  std::stable_sort(order.begin(), order.end(),
                   [this](Integer a, Integer b) { return AnsiCompareText(FItems[a].Text, FItems[b].Text) < 0; });
  std::vector<TItem> sorted;
  sorted.reserve(FItems.size());
  Integer newCaret = -1, newAnchor = -1;
  for (Integer i = 0; i < Count(); ++i) {
    // Only addresses are compared here, so it doesn't matter that some elements have already been
    // moved from.
    if (&FItems[order[i]] == caretItem) newCaret = i;
    if (&FItems[order[i]] == anchorItem) newAnchor = i;
    sorted.push_back(std::move(FItems[order[i]]));
  }
  FItems = std::move(sorted);
  FCaret = newCaret;
  FAnchor = newAnchor;
}

// Keeps caret and anchor on their items when a row is put in at or before them. A value of -1
// stays as it is, because Insert has rejected negative indices by then.
void TListModel::Inserted(Integer index) {
  if (FCaret >= index) ++FCaret;
  if (FAnchor >= index) ++FAnchor;
}

Integer TListModel::Add(const String& text, Integer height) {
  return Insert(FSorted ? SortedPosition(text) : Count(), text, height);
}

// An index of -1 appends, and Count() is also valid; anything else out of range returns -1 and
// changes nothing. The sort order isn't consulted, as Add does that. New items start unselected
// with zero data.
Integer TListModel::Insert(Integer index, const String& text, Integer height) {
  if (index == -1) index = Count();
  if (index < 0 || index > Count()) return -1;
  FItems.insert(FItems.begin() + index, TItem{text, 0, height, false});
  Inserted(index);
  return index;
}

// The item's data is simply dropped, with no WM_DELETEITEM sent from here, so a caller that has to
// announce it must read the data first. The same goes for Clear.
bool TListModel::Delete(Integer index) {
  if (!ValidIndex(index)) return false;
  FItems.erase(FItems.begin() + index);
  // Follows an index through the removal: with item 3 deleted, 5 becomes 4, 2 stays, and 3 itself
  // becomes -1.
  auto shift = [&](Integer& i) {
    if (i == index) i = -1;
    else if (i > index) --i;
  };
  // A multi-select list keeps a caret on the item that took the deleted one's place.
  if (FMultiSelect && FCaret == index) FCaret = std::min(index, Count() - 1);
  else shift(FCaret);
  shift(FAnchor);
  // Fewer rows can leave the top index past the last useful one.
  ClampTop();
  return true;
}

void TListModel::Clear() {
  FItems.clear();
  FCaret = FAnchor = -1;
  FTopIndex = 0;
}

bool TListModel::SetData(Integer index, UINT_PTR data) {
  if (!ValidIndex(index)) return false;
  FItems[index].Data = data;
  return true;
}

bool TListModel::SetItemHeight(Integer index, Integer height) {
  if (!ValidIndex(index)) return false;
  FItems[index].Height = height;
  return true;
}

// The buffer must have room for the text plus a terminating zero; the returned length leaves the
// zero out.
Integer TListModel::CopyText(Integer index, Char* buffer) const {
  if (!ValidIndex(index)) return -1;
  const String& text = FItems[index].Text;
  std::copy(text.begin(), text.end(), buffer);
  buffer[text.size()] = 0;
  return static_cast<Integer>(text.size());
}

Integer TListModel::FindPrefix(Integer start, const String& prefix) const {
  return SearchFrom(Count(), start, [&](Integer i) { return StartsWithText(FItems[i].Text, prefix); });
}

Integer TListModel::FindExact(Integer start, const String& text) const {
  return SearchFrom(Count(), start, [&](Integer i) { return AnsiCompareText(FItems[i].Text, text) == 0; });
}

// ---- selection ----------------------------------------------------------------------------

void TListModel::SetMultiSelect(bool value) {
  if (FMultiSelect == value) return;
  FMultiSelect = value;
  if (value) return;
  // Leaving multiple selection may keep at most one selected item, the one at the caret. This has
  // to be read before ClearSelection wipes the flags.
  bool keep = Selected(FCaret);
  ClearSelection();
  if (keep) FItems[FCaret].Selected = true;
  else FCaret = -1;
}

// In a multi-select list the caret counts whether or not its item is selected; in a single-select
// list it counts only while selected.
Integer TListModel::ItemIndex() const {
  if (FMultiSelect) return FCaret;
  return Selected(FCaret) ? FCaret : -1;
}

// An invalid index clears the selection. A multi-select list still keeps its caret then, while a
// single-select list loses it.
void TListModel::SetCurSel(Integer index) {
  ClearSelection();
  if (!ValidIndex(index)) {
    if (!FMultiSelect) FCaret = -1;
    return;
  }
  FItems[index].Selected = true;
  FCaret = index;
}

void TListModel::SetSelected(Integer index, bool value) {
  if (!ValidIndex(index)) return;
  if (FMultiSelect) {
    FItems[index].Selected = value;
  } else if (value) {
    SetCurSel(index);
  } else if (FItems[index].Selected) {
    // Reached only when the item being switched off is the selected one, so deselecting another
    // item leaves the selection alone.
    SetCurSel(-1);
  }
}

// The ends may come in either order and may lie outside the list. For an empty list last becomes
// -1 and the loop does nothing.
void TListModel::SelectRange(Integer first, Integer last, bool value) {
  if (first > last) std::swap(first, last);
  first = std::max(first, 0);
  last = std::min(last, Count() - 1);
  for (Integer i = first; i <= last; ++i) FItems[i].Selected = value;
}

void TListModel::ClearSelection() {
  for (auto& item : FItems) item.Selected = false;
}

Integer TListModel::SelCount() const {
  return static_cast<Integer>(std::count_if(FItems.begin(), FItems.end(), [](const TItem& i) { return i.Selected; }));
}

void TListModel::SetCaret(Integer index) { FCaret = ValidIndex(index) ? index : -1; }

// ---- geometry -----------------------------------------------------------------------------

Integer TListModel::HeightOf(Integer index) const {
  // A stored height of zero or less means none was given, and the common height is used.
  if (FVariableHeight && ValidIndex(index) && FItems[index].Height > 0) return FItems[index].Height;
  return FItemHeight;
}

// A taller view lowers the largest top index, so the list may scroll back to fill it: with ten
// rows of 16 and top 7, growing from 48 to 96 moves the top to 4.
void TListModel::SetViewHeight(Integer value) {
  FViewHeight = std::max(value, 0);
  ClampTop();
}

Integer TListModel::MaxTopIndex() const {
  // Walks up from the end while whole rows still fit. Ten rows of 16 in a view of 50 fit three
  // times (48), giving 7.
  Integer top = Count();
  Integer used = 0;
  while (top > 0 && used + HeightOf(top - 1) <= FViewHeight) used += HeightOf(--top);
  // An item taller than the view still scrolls to the top.
  return std::min(top, std::max(Count() - 1, 0));
}

void TListModel::ClampTop() { FTopIndex = std::clamp(FTopIndex, 0, MaxTopIndex()); }

void TListModel::SetTopIndex(Integer index) {
  FTopIndex = index;
  ClampTop();
}

Integer TListModel::VisibleCount() const {
  Integer n = 0;
  Integer used = 0;
  for (Integer i = FTopIndex; i < Count() && used + HeightOf(i) <= FViewHeight; ++i, ++n) used += HeightOf(i);
  // Reports at least one row while there is an item at the top, so paging still moves when that
  // item is taller than the view.
  return std::max(n, Count() > FTopIndex ? 1 : 0);
}

void TListModel::MakeVisible(Integer index) {
  if (!ValidIndex(index)) return;
  if (index < FTopIndex) {
    FTopIndex = index;
    return;
  }
  // Finds the smallest top index that shows the item whole at the bottom. With rows of 16, a view
  // of 48, top 0 and index 5, it stops at 3.
  Integer top = index;
  Integer used = HeightOf(index);
  while (top > FTopIndex && used + HeightOf(top - 1) <= FViewHeight) used += HeightOf(--top);
  // An item that already fits leaves the scroll position untouched, so moving within the view
  // doesn't jump.
  if (ItemTop(index) + HeightOf(index) > FViewHeight) FTopIndex = top;
  ClampTop();
}

// Relative to the top of the view, so rows scrolled off above give negative values: index 2 with
// top 5 and height 16 is -48.
Integer TListModel::ItemTop(Integer index) const {
  if (!FVariableHeight) return (index - FTopIndex) * FItemHeight;
  Integer y = 0;
  for (Integer i = FTopIndex; i < index; ++i) y += HeightOf(i);
  for (Integer i = index; i < FTopIndex; ++i) y -= HeightOf(i);
  return y;
}

Integer TListModel::ItemAtY(Integer y) const {
  if (y < 0) return -1;
  Integer top = 0;
  for (Integer i = FTopIndex; i < Count(); ++i) {
    top += HeightOf(i);
    if (y < top) return i;
  }
  return -1;
}

Integer TListModel::Step(Integer index, Integer rows) const {
  if (Count() == 0) return -1;
  return std::clamp(index + rows, 0, Count() - 1);
}

void TListModel::MeasureAll(Integer proposed, const std::function<void(Integer index, Integer& height)>& measure) {
  for (Integer i = 0; i < Count(); ++i) {
    // Starts afresh from the proposed height for each item, so one item's answer doesn't carry
    // over to the next.
    Integer height = proposed;
    measure(i, height);
    FItems[i].Height = height;
  }
}

bool ScrollRows(TListModel& Model, HWND Window, Word Code) {
  Integer top = Model.TopIndex();
  switch (Code) {
    case SB_LINEUP: --top; break;
    case SB_LINEDOWN: ++top; break;
    case SB_PAGEUP: top -= Model.VisibleCount(); break;
    case SB_PAGEDOWN: top += Model.VisibleCount(); break;
    case SB_TOP: top = 0; break;
    // Deliberately too large: SetTopIndex brings this, like the other overshoots here, back into
    // range.
    case SB_BOTTOM: top = Model.Count(); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO si;
      si.fMask = SIF_TRACKPOS;
      if (GetScrollInfo(Window, SB_VERT, &si)) top = si.nTrackPos;
      break;
    }
    default: return false;
  }
  Model.SetTopIndex(top);
  return true;
}

void ScrollRowsByWheel(TListModel& Model, Integer WheelDelta) {
  // Three lines remain in force if the system setting can't be read.
  UINT lines = 3;
  SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  // The page-scroll value is a marker rather than a line count, so it must be tested before the
  // cast.
  const Integer rows = lines == WHEEL_PAGESCROLL ? Model.VisibleCount() : static_cast<Integer>(lines);
  // Turning the wheel away from the user gives a positive delta and lowers the top index.
  // Multiplying before dividing keeps small deltas alive: 40 * 3 / 120 is 1, while 40 / 120 would
  // already be 0.
  Model.SetTopIndex(Model.TopIndex() - WheelDelta * rows / WHEEL_DELTA);
}

// Any message other than CN_MEASUREITEM is taken as a draw request, so callers must pass nothing
// but these two kinds.
void AnswerOwnerDraw(TMessage& Message, TCanvas* Canvas, TFont* Font, TColor Color,
                     const std::function<void(Integer Index, TRect Rect, TOwnerDrawState State)>& Draw,
                     const std::function<void(Integer Index, Integer& Height)>& Measure) {
  Message.Result = 1;
  if (Message.Msg == CN_MEASUREITEM) {
    auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(Message.LParam);
    // The height already in the structure is the proposal, which Measure may leave or change.
    auto height = static_cast<Integer>(item.itemHeight);
    Measure(static_cast<Integer>(item.itemID), height);
    item.itemHeight = static_cast<UINT>(height);
    return;
  }
  const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(Message.LParam);
  const TOwnerDrawState state = OwnerDrawStateOf(item.itemState);
  Canvas->Font()->Assign(Font);
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(Color);
  const auto index = static_cast<Integer>(item.itemID);
  // An item id of -1 stands for no item and turns negative in the cast; such a request gets plain
  // background and, if asked for, the focus rectangle. The colours are set before Draw, so the
  // drawing code can still change them.
  if (index >= 0 && state.Contains(odSelected)) {
    Canvas->Brush()->SetColor(clHighlight);
    Canvas->Font()->SetColor(clHighlightText);
  }
  if (index >= 0) Draw(index, item.rcItem, state);
  else Canvas->FillRect(item.rcItem);
  // Drawn last so that the item's own painting doesn't cover it.
  if (state.Contains(odFocused)) Canvas->DrawFocusRect(item.rcItem);
}

// ---- Items through messages ---------------------------------------------------------------

const TListMessageIds ListBoxMessageIds = {LB_ADDSTRING,   LB_INSERTSTRING, LB_DELETESTRING,   LB_RESETCONTENT,
                                           LB_GETCOUNT,    LB_GETTEXT,      LB_GETTEXTLEN,     LB_GETITEMDATA,
                                           LB_SETITEMDATA, LB_FINDSTRINGEXACT, LB_ERR};
// The values are positional, so both tables must keep the same order of operations.
const TListMessageIds ComboBoxMessageIds = {CB_ADDSTRING,   CB_INSERTSTRING, CB_DELETESTRING,   CB_RESETCONTENT,
                                            CB_GETCOUNT,    CB_GETLBTEXT,    CB_GETLBTEXTLEN,   CB_GETITEMDATA,
                                            CB_SETITEMDATA, CB_FINDSTRINGEXACT, CB_ERR};

namespace {
const String SListIndexError = u"List index out of bounds (%d)";
}

LRESULT TListControlStrings::Send(UINT msg, WPARAM wParam, LPARAM lParam) {
  return FControl->Perform(msg, wParam, lParam);
}

Integer TListControlStrings::GetCount() { return static_cast<Integer>(Send(FIds.GetCount)); }

String TListControlStrings::Get(Integer index) {
  LRESULT len = Send(FIds.GetTextLen, static_cast<WPARAM>(index));
  if (len == FIds.Err) Error(SListIndexError, index);
  // One extra character leaves room for the terminating zero that the control writes; the resize
  // below drops it again.
  String text(static_cast<size_t>(len) + 1, u'\0');
  len = Send(FIds.GetText, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(len));
  return text;
}

TObject* TListControlStrings::GetObject(Integer index) {
  LRESULT data = Send(FIds.GetItemData, static_cast<WPARAM>(index));
  if (data == FIds.Err) Error(SListIndexError, index);
  return reinterpret_cast<TObject*>(data);
}

void TListControlStrings::PutObject(Integer index, TObject* object) {
  if (Send(FIds.SetItemData, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(object)) == FIds.Err)
    Error(SListIndexError, index);
}

Integer TListControlStrings::Add(const String& s) { return AddObject(s, nullptr); }

Integer TListControlStrings::AddObject(const String& s, TObject* object) {
  // The control chooses the position, which in a sorted list need not be the end, so the object
  // must go to the index it returned.
  auto index = static_cast<Integer>(Send(FIds.AddString, 0, reinterpret_cast<LPARAM>(s.c_str())));
  if (object != nullptr) PutObject(index, object);
  return index;
}

void TListControlStrings::Insert(Integer index, const String& s) { InsertObject(index, s, nullptr); }

void TListControlStrings::InsertObject(Integer index, const String& s, TObject* object) {
  if (Send(FIds.InsertString, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(s.c_str())) == FIds.Err)
    Error(SListIndexError, index);
  if (object != nullptr) PutObject(index, object);
}

void TListControlStrings::Delete(Integer index) {
  if (Send(FIds.DeleteString, static_cast<WPARAM>(index)) == FIds.Err) Error(SListIndexError, index);
}

void TListControlStrings::Clear() { Send(FIds.ResetContent); }

Integer TListControlStrings::IndexOf(const String& s) {
  // Starting from -1 makes the search begin at the first item.
  return static_cast<Integer>(Send(FIds.FindStringExact, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(s.c_str())));
}

// ---- shared control helpers ---------------------------------------------------------------

Integer ListFontHeight(TFont* Font) {
  // A one-pixel surface is enough to measure text, so no window is needed. The inner block makes
  // the canvas go away before the surface it draws on is destroyed.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  Integer height;
  {
    TCanvas canvas(surface);
    canvas.Font()->Assign(Font);
    height = canvas.TextHeight(u"Wg");
  }
  cairo_surface_destroy(surface);
  return height;
}

void ListIndexError(Integer Index) { throw EListError(SListIndexError, {Index}); }

void SendCommandNotification(TWinControl* Control, Word Code) {
  // Without a parent there is nobody to tell, and so no reflection back to the control either.
  if (Control->Parent() == nullptr) return;
  const HWND handle = Control->Handle();
  // The low word carries the control's id and the high word the notification code, as WM_COMMAND
  // expects.
  SendMessage(Control->Parent()->Handle(), WM_COMMAND, MakeWParam(static_cast<Integer>(GetWindowLong(handle, GWL_ID)), Code),
              reinterpret_cast<LPARAM>(handle));
}

// A null target is skipped silently. The structure lives on this stack frame, so the receiver must
// not keep its address after the message returns.
void SendDeleteItem(TWinControl* Target, UINT CtlType, HWND Item, Integer Index, UINT_PTR Data) {
  if (Target == nullptr) return;
  DELETEITEMSTRUCT dis;
  dis.CtlType = CtlType;
  dis.itemID = static_cast<UINT>(Index);
  dis.hwndItem = Item;
  dis.itemData = Data;
  Target->Perform(WM_DELETEITEM, 0, reinterpret_cast<LPARAM>(&dis));
}
