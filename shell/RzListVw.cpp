// The framed list view: properties, sorting by column, the last column's width, caption editing,
// check-box events, info tips, context menus and the wheel.
#include "shell/RzListVw.h"

#include "platform/classes/Application.h"
#include "platform/classes/Properties.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HintWindow.h"
#include "platform/graphics/ImageList.h"
#include "platform/system/StringUtils.h"

using namespace Rz;

// Handles what the framed list view adds to the platform's: sorting on a header click, a last
// column that takes the spare width, check-box events, info tips and context menus. Dispatch is
// the entry for messages and hands them to ListNotified, HeaderNotified and the menu methods,
// which pass on to the base class what they do not finish. A right click runs through several of
// them, tied together by two flags: FRightClicked while NM_RCLICK shows its menu, and
// FMenuAlreadyHandled until the button's release. FLastIndex likewise carries the last ascending
// column from one header click to the next.
const TClassInfo& TRzCustomListView::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TRzCustomListView, TCustomListView>(u"TRzCustomListView").Build();
  return info;
}

namespace {
// Runs once at program start; the constant exists only so that its initializer registers the
// names, listed in the order of the enum values.
const bool kEnumNames = [] {
  RegisterEnum<TRzLVSortDirection>({u"sdAscending", u"sdDescending"});
  RegisterEnum<TRzLVHeaderSortDisplayMode>({u"hsdmNone", u"hsdmLeftAlign", u"hsdmRightOfText", u"hsdmRightAlign"});
  return true;
}();

enum : UINT { kUpdateHeaderStyle = WM_USER + 100 };
// The list view holds a state image number from bit 12 up: 2 << 12 is the ticked box, 1 << 12 the
// empty one.
constexpr UINT kChecked = 0x2000, kUnchecked = 0x1000;

// The text of column C of an item (its caption for 0), empty past its sub-items.
String ColumnText(const TListItem* Item, Integer C) {
  if (C == 0) return Item->Caption();
  TStrings* sub = Item->SubItems();
  return C - 1 < sub->Count() ? sub->Strings(C - 1) : String();
}

// Case-insensitive; an empty text sorts after every other.
Integer CompareAscending(LPARAM Item1, LPARAM Item2, LPARAM Column) {
  auto* a = reinterpret_cast<const TListItem*>(Item1);
  auto* b = reinterpret_cast<const TListItem*>(Item2);
  const auto c = static_cast<Integer>(Column);
  if (c < 0 || a == nullptr || b == nullptr) return 0;
  const String s1 = ColumnText(a, c), s2 = ColumnText(b, c);
  // A difference of bools: only s1 empty gives 1 - 0 = 1 and puts it last, both empty give 0.
  // ColClick negates the result for a descending sort, which brings empty texts to the front.
  if (s1.empty() || s2.empty()) return s1.empty() - s2.empty();
  return AnsiCompareText(s1, s2);
}

TPoint Centre(const TRect& R) { return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2); }
}  // namespace

TRzCustomListView::TRzCustomListView(TComponent* AOwner)
    : TRzFramedControl<TCustomListView>(AOwner), FHeaderCanvas(std::make_unique<TCanvas>()) {}

TRzCustomListView::~TRzCustomListView() {
  if (FInternalHeaderHandle != nullptr && Header() != nullptr) FInternalHeaderHandle->WindowProc = FDefHeaderProc;
  // Made with no owner in UpdateInfoTip, so it is deleted here; null when no tip was ever needed.
  delete FHintWnd;
}

// ---- properties -------------------------------------------------------------------------------

void TRzCustomListView::SetFillLastColumn(bool Value) {
  if (FFillLastColumn == Value) return;
  FFillLastColumn = Value;
  FillLastColumnWidth();
}

void TRzCustomListView::SetViewStyle(TViewStyle Value) {
  TCustomListView::SetViewStyle(Value);
  if (Value == vsReport) UpdateHeaderStyle();
}

void TRzCustomListView::RepaintFrame() {
  if (!ComponentState().Contains(csLoading)) TRzFramedControl<TCustomListView>::RepaintFrame();
}

void TRzCustomListView::CreateWnd() {
  TRzFramedControl<TCustomListView>::CreateWnd();
  ResetHeaderHandle();
  UpdateHeaderStyle();
  // Columns made after the window get their formats once the messages queued so far are done.
  PostMessage(Handle(), kUpdateHeaderStyle, 0, 0);
}

void TRzCustomListView::Loaded() {
  TRzFramedControl<TCustomListView>::Loaded();
  if (FFillLastColumn) {
    // FLoading makes FillLastColumnWidth leave room for a vertical scroll bar even when items
    // exist. The base Loaded runs first because that method does nothing while csLoading is set.
    FLoading = true;
    FillLastColumnWidth();
    FLoading = false;
  }
  ResetHeaderHandle();
}

void TRzCustomListView::Resize() {
  TRzFramedControl<TCustomListView>::Resize();
  if (FInternalHeaderHandle != nullptr) FillLastColumnWidth();
}

// ---- columns ----------------------------------------------------------------------------------

void TRzCustomListView::FillLastColumnWidth() {
  if (!FFillLastColumn || ViewStyle() != vsReport || Columns()->Count() == 0) return;
  if (ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return;
  Items()->BeginUpdate();
  const Integer last = Columns()->Count() - 1;
  Integer others = 0;
  for (Integer i = 0; i < last; ++i) others += Columns()->Items(i)->Width();
  Integer width = ClientWidth();
  // Keeps room for the bar that later items may bring, so that its arrival does not push the
  // columns past the edge.
  if (Items()->Count() == 0 || FLoading) width -= GetSystemMetrics(SM_CXVSCROLL);
  // Client width 400 and 250 in the other columns give the last one 150; with 397 only 3 are left
  // and it gets 5. When the others already fill the width it is left as it is.
  if (others < width) Columns()->Items(last)->SetWidth(width - others > 4 ? width - others : 5);
  Items()->EndUpdate();
}

void TRzCustomListView::ColClick(TListColumn* Column) {
  const std::vector<Integer> order = Header()->OrderArray();
  const Integer index = Column->Index();
  // The column's index is looked up in the header's order array: with order 2, 0, 1, index 0 gives
  // 2. An index past the array stands for itself.
  const Integer c = index < static_cast<Integer>(order.size()) ? order[static_cast<size_t>(index)] : index;
  if (FAlphaSortAll) {
    // First click on column 1: FLastIndex is -1, so the sort is ascending and 1 is stored. The
    // second click matches, sorts descending and stores -1, so the third is ascending again.
    const bool descending = c == FLastIndex;
    SetHeaderSortColumn(c);
    SetHeaderSortDirection(descending ? sdDescending : sdAscending);
    if (descending)
      CustomSort([](LPARAM a, LPARAM b, LPARAM d) { return -CompareAscending(a, b, d); }, c);
    else
      CustomSort(CompareAscending, c);
    FLastIndex = descending ? -1 : c;
  }
  TRzFramedControl<TCustomListView>::ColClick(Column);
}

void TRzCustomListView::SortByColumn(Integer Index, TRzLVSortDirection Direction) {
  // Primes the toggle in ColClick: Index stored here looks like a second click and sorts
  // descending, -1 like a first one and sorts ascending.
  FLastIndex = Direction == sdDescending ? Index : -1;
  ColClick(Columns()->Items(Index));
}

void TRzCustomListView::SetTopIndex(Integer Index) {
  TListItem* top = TopItem();
  if (top == nullptr || top->Index() == Index) return;
  // The distance is in pixels: from top item 10 to 25 with rows 20 high it is 15 * 20 = 300 down;
  // a smaller Index gives a negative distance and moves up.
  Scroll(0, (Index - top->Index()) * top->DisplayRect(drBounds).Height());
}

// ---- caption editing --------------------------------------------------------------------------

bool TRzCustomListView::EditItemCaption(TListItem* Item) {
  if (Item == nullptr) return false;
  // CanEdit, asked while EditCaption runs, sees the flag and skips its test of the mouse position.
  // Both ways out clear it, or later clicks anywhere on a row could start editing too.
  FEditingCaption = true;
  bool started = false;
  try {
    started = Item->EditCaption();
  } catch (...) {
    FEditingCaption = false;
    throw;
  }
  FEditingCaption = false;
  return started;
}

// In row-select report view a row is clicked anywhere to select it: only a click on the label
// itself edits, unless the program asked for the edit or EditOnRowClick.
bool TRzCustomListView::CanEdit(TListItem* Item) {
  if (FEditingCaption || !RowSelect() || ViewStyle() != vsReport || FEditOnRowClick)
    return TRzFramedControl<TCustomListView>::CanEdit(Item);
  return PtInRect(Item->DisplayRect(drLabel), CursorInClient()) && TRzFramedControl<TCustomListView>::CanEdit(Item);
}

// ---- check boxes ------------------------------------------------------------------------------

void TRzCustomListView::DoCheckStateChange(TListItem* Item) {
  if (OnCheckStateChange.Assigned()) OnCheckStateChange(this, Item);
}

bool TRzCustomListView::DoCheckStateChanging(TListItem* Item, bool ToBeChecked) {
  bool allow = true;
  if (OnCheckStateChanging.Assigned()) OnCheckStateChanging(this, Item, ToBeChecked, allow);
  return allow;
}

// The list's notifications to itself: check-box changes, drags, the right click and the platform's
// info tip (the list shows its own).
void TRzCustomListView::ListNotified(TMessage& Message) {
  auto* header = reinterpret_cast<NMHDR*>(Message.LParam);
  switch (header->code) {
    case LVN_ITEMCHANGING: {
      auto* nm = reinterpret_cast<NMLISTVIEW*>(header);
      // The new state must equal one of the two values exactly, so a change of selection or focus
      // alone raises no check event.
      const bool check = Checkboxes() && (nm->uNewState == kChecked || nm->uNewState == kUnchecked);
      if (check && !DoCheckStateChanging(reinterpret_cast<TListItem*>(nm->lParam), nm->uNewState == kChecked)) {
        // A non-zero answer to LVN_ITEMCHANGING refuses the change; the base class does not see
        // it.
        Message.Result = 1;
        return;
      }
      break;
    }
    case LVN_ITEMCHANGED: {
      TRzFramedControl<TCustomListView>::Dispatch(Message);
      auto* nm = reinterpret_cast<NMLISTVIEW*>(header);
      if (Checkboxes() && (nm->uNewState == kChecked || nm->uNewState == kUnchecked))
        DoCheckStateChange(reinterpret_cast<TListItem*>(nm->lParam));
      return;
    }
    case LVN_BEGINDRAG:
    case LVN_BEGINRDRAG:
      FDragStarted = true;
      break;
    case LVN_GETINFOTIP: {
      auto* tip = reinterpret_cast<NMLVGETINFOTIP*>(header);
      if (tip->pszText != nullptr && tip->cchTextMax > 0) tip->pszText[0] = 0;
      Message.Result = 0;
      return;
    }
    case NM_RCLICK:
      if (reinterpret_cast<NMITEMACTIVATE*>(header)->iItem >= 0) {
        // Tells ShowContextMenu that the position is a real mouse point to be used as it is. The
        // catch clears it too, or a later keyboard request would be taken for a click.
        FRightClicked = true;
        try {
          ShowContextMenu(reinterpret_cast<NMITEMACTIVATE*>(header)->ptAction);  // where it was clicked
        } catch (...) {
          FRightClicked = false;
          throw;
        }
        FRightClicked = false;
      }
      break;
    default: break;
  }
  TRzFramedControl<TCustomListView>::Dispatch(Message);
}

// ---- info tips --------------------------------------------------------------------------------

// The item's caption (as OnInfoTip words it) just inside the item's lower left corner.
void TRzCustomListView::UpdateInfoTip(TPoint Pos) {
  if (!OnInfoTip.Assigned()) return;
  TListItem* item = GetItemAt(Pos.X, Pos.Y);
  if (item == nullptr) {
    HideInfoTip();
    return;
  }
  String text = item->Caption();
  DoInfoTip(item, text);
  // No control of this program is the foreground window, so another program may be in front and
  // the tip is taken away.
  if (FindControl(GetForegroundWindow()) == nullptr) {
    HideInfoTip();
    return;
  }
  if (FHintWnd == nullptr) {
    FHintWnd = new THintWindow(nullptr);
    FHintWnd->SetColor(Application != nullptr ? Application->HintColor() : clInfoBk);
  }
  FHintWnd->Font()->Assign(Font());
  TRect rect = FHintWnd->CalcHintRect(ScreenObject()->Width(), text, nullptr);
  const TRect bounds = item->DisplayRect(drBounds);
  // Item bounds with left 0 and bottom 20 put the tip at (5, 17) before the change to screen
  // coordinates.
  const TPoint at = ClientToScreen(TPoint(bounds.Left + 5, bounds.Bottom - 3));
  OffsetRect(rect, at.X, at.Y);
  // A visible tip already at this place is left alone, so moves within one item do not show it
  // afresh each time.
  if (!FHintWnd->Visible() || FHintWnd->Left() != rect.Left || FHintWnd->Top() != rect.Top)
    FHintWnd->ActivateHint(rect, text);
}

void TRzCustomListView::HideInfoTip() {
  if (FHintWnd != nullptr) FHintWnd->ReleaseHandle();
}

TPoint TRzCustomListView::CursorInClient() {
  TPoint pos;
  GetCursorPos(&pos);
  return ScreenToClient(pos);
}

// ---- context menus ----------------------------------------------------------------------------

void TRzCustomListView::PopupAt(TPopupMenu* Menu, TPoint Pos) {
  Menu->SetPopupComponent(this);
  const TPoint screen = ClientToScreen(Pos);
  Menu->Popup(screen.X, screen.Y);
}

void TRzCustomListView::PlainMenu(TPoint Pos) {
  bool handled = false;
  DoContextPopup(Pos, handled);
  if (handled || PopupMenu() == nullptr || !PopupMenu()->AutoPopup()) return;
  SendCancelMode(nullptr);
  PopupAt(PopupMenu(), Pos);
}

void TRzCustomListView::DoItemContextMenu(TListItem* Item, TPoint& Pos, TPopupMenu*& Menu) {
  if (OnItemContextMenu.Assigned()) OnItemContextMenu(this, Item, Pos, Menu);
}

// A handler's menu shows only while the control has an automatic popup menu of its own.
void TRzCustomListView::ItemContextMenu(TPoint Pos) {
  TPopupMenu* menu = PopupMenu();
  DoItemContextMenu(ItemFocused(), Pos, menu);
  // Set before Popup, which can run the message loop: messages handled meanwhile must already see
  // it. It is set even when no menu is shown, so a handler that clears the menu also keeps the
  // ordinary one away.
  FMenuAlreadyHandled = true;
  if (menu != nullptr && PopupMenu() != nullptr && PopupMenu()->AutoPopup()) PopupAt(menu, Pos);
}

void TRzCustomListView::ShowContextMenu(TPoint Pos) {
  TListItem* focused = ItemFocused();
  // The menu opens at the clicked point after a right click, else at the icon of the focused item
  // if that is selected, else at the icon of the selected item, and at Pos when no item is focused
  // or none is selected.
  if (focused == nullptr || FRightClicked) {
    if (FRightClicked) {
      ItemContextMenu(Pos);
    } else {
      PlainMenu(Pos);
      FMenuAlreadyHandled = true;
    }
  } else if (focused->Selected()) {
    ItemContextMenu(Centre(focused->DisplayRect(drIcon)));
  } else if (TListItem* selected = Selected()) {
    ItemContextMenu(Centre(selected->DisplayRect(drIcon)));
  } else {
    PlainMenu(Pos);
  }
}

void TRzCustomListView::ContextMenuRequest(TMessage& Message) {
  // A click on empty space asks for the view's own menu, whatever is selected.
  const TPoint at = ScreenToClient(TPoint(GetXLParam(Message.LParam), GetYLParam(Message.LParam)));
  // LParam is -1 when the request came from the keyboard, which has no point to test.
  const bool onEmptySpace = Message.LParam != -1 && GetItemAt(at.X, at.Y) == nullptr;
  if (FMenuAlreadyHandled || onEmptySpace || Selected() == nullptr || ItemFocused() == nullptr) {
    TRzFramedControl<TCustomListView>::Dispatch(Message);
    return;
  }
  if (Message.LParam == -1) {
    ShowContextMenu(TPoint(0, 0));
  } else {
    ItemContextMenu(ScreenToClient(TPoint(GetXLParam(Message.LParam), GetYLParam(Message.LParam))));
  }
  Message.Result = 1;
}

// The release after a right click that showed a menu must not show the control's menu again.
void TRzCustomListView::RightButtonUp(TMessage& Message) {
  TPopupMenu* menu = PopupMenu();
  const bool detach = FMenuAlreadyHandled && menu != nullptr;
  // Default handling of the release sends WM_CONTEXTMENU from inside the Dispatch below.
  // ContextMenuRequest sees FMenuAlreadyHandled still set and passes it to the base class, which
  // then finds no menu to show. Both ways out put the menu back and clear the flag for the next
  // click.
  if (detach) SetPopupMenu(nullptr);
  try {
    TRzFramedControl<TCustomListView>::Dispatch(Message);
  } catch (...) {
    if (detach) SetPopupMenu(menu);
    FMenuAlreadyHandled = false;
    throw;
  }
  if (detach) SetPopupMenu(menu);
  FMenuAlreadyHandled = false;
}

void TRzCustomListView::KeyDown(Word& Key, TShiftState Shift) {
  if ((Key == VK_APPS && !Shift.Contains(ssShift)) || (Key == VK_F10 && Shift == TShiftState{ssShift})) {
    // Cleared first, so the base class does not act on the key as well.
    Key = 0;
    ShowContextMenu(TPoint(0, 0));
  }
  TRzFramedControl<TCustomListView>::KeyDown(Key, Shift);
}

// ---- mouse ------------------------------------------------------------------------------------

void TRzCustomListView::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TRzFramedControl<TCustomListView>::MouseMove(Shift, X, Y);
  // A move over the list itself means the mouse has left the header, so its hot section is reset.
  if (ViewStyle() == vsReport && FOverHeaderSection != -1) ClearHotSection();
  UpdateInfoTip(TPoint(X, Y));
}

// One notch scrolls the wheel's line count of item pictures' heights; the list view, whose items
// run in columns, scrolls across as the platform's does.
bool TRzCustomListView::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  if (ViewStyle() == vsList) return TRzFramedControl<TCustomListView>::DoMouseWheel(Shift, WheelDelta, MousePos);
  if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  TCustomImageList* images = ViewStyle() == vsIcon ? LargeImages() : SmallImages();
  const Integer fallback = ViewStyle() == vsIcon ? 32 : 16;
  Integer step = images != nullptr ? images->Height() : fallback;
  if (step < 1) step = fallback;
  UINT lines = 3;
  SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  // With 3 lines and pictures 16 high one notch moves 48 pixels, down for a negative WheelDelta
  // and up otherwise.
  const Integer amount = static_cast<Integer>(lines) * step;
  Scroll(0, WheelDelta < 0 ? amount : -amount);
  return true;
}

// ---- custom drawing ----------------------------------------------------------------------------

bool TRzCustomListView::IsCustomDrawn(TCustomDrawTarget Target, TCustomDrawStage Stage) {
  // A disabled list asks for custom drawing at every stage, so that CustomDrawItem gets to set the
  // disabled background.
  return !Enabled() || TRzFramedControl<TCustomListView>::IsCustomDrawn(Target, Stage);
}

bool TRzCustomListView::CustomDrawItem(TListItem* Item, TCustomDrawState State, TCustomDrawStage Stage) {
  const bool drawn = TRzFramedControl<TCustomListView>::CustomDrawItem(Item, State, Stage);
  // Set after the base call, so that nothing done there replaces the colour.
  if (!Enabled()) Canvas()->Brush()->SetColor(DisabledColor());
  return drawn;
}

void TRzCustomListView::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CN_NOTIFY:
      ListNotified(Message);
      return;
    case WM_NOTIFY:
      // The header is a child window of the list, so its notifications arrive here as WM_NOTIFY;
      // those from other senders go on to the base class.
      if (Header() != nullptr && reinterpret_cast<const NMHDR*>(Message.LParam)->hwndFrom == Header()->Handle()) {
        HeaderNotified(Message);
        return;
      }
      break;
    case kUpdateHeaderStyle:
      UpdateHeaderStyle();
      return;
    case WM_RBUTTONUP:
      RightButtonUp(Message);
      return;
    case WM_CONTEXTMENU:
      ContextMenuRequest(Message);
      return;
    case CM_MOUSEENTER:
      TRzFramedControl<TCustomListView>::Dispatch(Message);
      UpdateInfoTip(CursorInClient());
      return;
    case CM_MOUSELEAVE:
      TRzFramedControl<TCustomListView>::Dispatch(Message);
      if (ViewStyle() == vsReport) ClearHotSection();
      HideInfoTip();
      return;
    default: break;
  }
  TRzFramedControl<TCustomListView>::Dispatch(Message);
}
