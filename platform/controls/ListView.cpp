// The list view control: properties, the header's notifications, the user's mouse and keys,
// label editing and info tips.
#include "platform/controls/ListView.h"

#include <algorithm>

#include "platform/classes/Properties.h"
#include "platform/controls/HeaderControl.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HintWindow.h"
#include "platform/controls/LabelEditor.h"
#include "platform/controls/StdCtrlsText.h"
#include "platform/graphics/ImageList.h"

const TClassInfo& TCustomListView::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TCustomListView, TCustomControl>(u"TCustomListView").Build();
  return info;
}

const TClassInfo& TListView::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TListView, TCustomListView>(u"TListView")
          .Property(u"Checkboxes", &TListView::Checkboxes, &TListView::SetCheckboxes)
          .Default(false)
          .Property(u"Columns", &TListView::Columns, &TListView::SetColumns)
          .Property(u"HideSelection", &TListView::HideSelection, &TListView::SetHideSelection)
          .Default(true)
          .Property(u"LargeImages", &TListView::LargeImages, &TListView::SetLargeImages)
          .Property(u"MultiSelect", &TListView::MultiSelect, &TListView::SetMultiSelect)
          .Default(false)
          .Property(u"ReadOnly", &TListView::ReadOnly, &TListView::SetReadOnly)
          .Default(false)
          .Property(u"RowSelect", &TListView::RowSelect, &TListView::SetRowSelect)
          .Default(false)
          .Property(u"ShowColumnHeaders", &TListView::ShowColumnHeaders, &TListView::SetShowColumnHeaders)
          .Default(true)
          .Property(u"SmallImages", &TListView::SmallImages, &TListView::SetSmallImages)
          .Property(u"StateImages", &TListView::StateImages, &TListView::SetStateImages)
          .Property(u"ViewStyle", &TListView::ViewStyle, &TListView::SetViewStyle)
          .Default(vsIcon)
          .Property(u"OnChange", &TListView::OnChange)
          .Property(u"OnChanging", &TListView::OnChanging)
          .Property(u"OnColumnClick", &TListView::OnColumnClick)
          .Property(u"OnCompare", &TListView::OnCompare)
          .Property(u"OnDeletion", &TListView::OnDeletion)
          .Property(u"OnEdited", &TListView::OnEdited)
          .Property(u"OnEditing", &TListView::OnEditing)
          .Property(u"OnGetImageIndex", &TListView::OnGetImageIndex)
          .Property(u"OnInfoTip", &TListView::OnInfoTip)
          .Property(u"OnInsert", &TListView::OnInsert)
          .Property(u"OnSelectItem", &TListView::OnSelectItem)
          .Build();
  return info;
}

namespace {
const bool kEnumNames = [] {
  RegisterEnum<TViewStyle>({u"vsIcon", u"vsSmallIcon", u"vsList", u"vsReport"});
  return true;
}();

enum : UINT_PTR { kSlowClickTimer = 1, kInfoTipTimer = 2 };
constexpr Integer kInfoTipSize = 1024;  // the longest info tip
constexpr Integer kInfoTipBelowCursor = 20;
}  // namespace

TCustomListView::TCustomListView(TComponent* AOwner)
    : TCustomControl(AOwner), FItems(std::make_unique<TListItems>(this)), FColumns(std::make_unique<TListColumns>(this)) {
  SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque});
  FStyle |= WS_TABSTOP;
  FExStyle |= WS_EX_CLIENTEDGE;
  SetTabStop(true);
  SetColor(clWindow);
  SetParentColor(false);
  FHeader = new THeaderControl(this);
  FHeader->SetVisible(false);
  FHeader->SetParent(this);
  SetBounds(Left(), Top(), 250, 150);
}

TCustomListView::~TCustomListView() {
  Destroying();  // nothing takes the focus back while the items go
  // Handlers free the items' data in OnDeletion, so every item goes through it.
  FItems->Clear();
  delete FTip;
}

void TCustomListView::CreateWnd() {
  TCustomControl::CreateWnd();
  LayoutChanged();
}

void TCustomListView::Resize() {
  LayoutChanged();
  TCustomControl::Resize();
}

// ---- properties ----------------------------------------------------------------------------

void TCustomListView::SetViewStyle(TViewStyle Value) {
  if (FViewStyle == Value) return;
  FinishEdit(false);
  FViewStyle = Value;
  FScroll = TPoint();
  PlaceHeader();
  LayoutChanged();
}

void TCustomListView::SetMultiSelect(bool Value) {
  if (FMultiSelect == Value) return;
  FMultiSelect = Value;
  // Leaving multiple selection keeps only the first selected item.
  if (!Value) {
    bool first = true;
    for (Integer i = 0; i < FItems->Count(); ++i) {
      TListItem* item = FItems->Item(i);
      if (!item->FSelected) continue;
      if (!first) ChangeState(item, isSelected, false);
      first = false;
    }
  }
  Invalidate();
}

void TCustomListView::SetRowSelect(bool Value) {
  FRowSelect = Value;
  Invalidate();
}

void TCustomListView::SetCheckboxes(bool Value) {
  FCheckboxes = Value;
  LayoutChanged();
}

void TCustomListView::SetShowColumnHeaders(bool Value) {
  FShowColumnHeaders = Value;
  PlaceHeader();
  LayoutChanged();
}

void TCustomListView::SetHideSelection(bool Value) {
  FHideSelection = Value;
  Invalidate();
}

namespace {
void Watch(TComponent* Owner, TCustomImageList*& Field, TCustomImageList* Value) {
  if (Field != nullptr) Field->RemoveFreeNotification(Owner);
  Field = Value;
  if (Value != nullptr) Value->FreeNotification(Owner);
}
}  // namespace

void TCustomListView::SetLargeImages(TCustomImageList* Value) {
  Watch(this, FLargeImages, Value);
  LayoutChanged();
}

void TCustomListView::SetSmallImages(TCustomImageList* Value) {
  Watch(this, FSmallImages, Value);
  FHeader->SetImages(Value);  // column pictures come from the small images
  LayoutChanged();
}

void TCustomListView::SetStateImages(TCustomImageList* Value) {
  Watch(this, FStateImages, Value);
  LayoutChanged();
}

void TCustomListView::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FLargeImages) FLargeImages = nullptr;
  if (AComponent == FSmallImages) FSmallImages = nullptr;
  if (AComponent == FStateImages) FStateImages = nullptr;
  if (AComponent == FHeader) FHeader = nullptr;
  if (AComponent == FEditor) FEditor = nullptr;
}

// ---- columns and their header --------------------------------------------------------------

// The header shows the columns: one section each, with the column's caption, width, alignment
// and picture.
void TCustomListView::ColumnsChanged() {
  if (FHeader == nullptr) return;
  THeaderSections* sections = FHeader->Sections();
  sections->BeginUpdate();
  while (sections->Count() > FColumns->Count()) sections->Delete(sections->Count() - 1);
  while (sections->Count() < FColumns->Count()) sections->Add();
  for (Integer i = 0; i < FColumns->Count(); ++i) {
    TListColumn* column = FColumns->Items(i);
    THeaderSection* section = sections->Items(i);
    section->SetText(column->Caption());
    section->SetWidth(column->Width());
    section->SetAlignment(column->Alignment());
    section->SetImageIndex(column->ImageIndex());
  }
  sections->EndUpdate();
  LayoutChanged();
}

void TCustomListView::ColClick(TListColumn* Column) { OnColumnClick(this, Column); }

// The widest text of a column (and its header), for a double click on the divider after it.
Integer TCustomListView::ContentWidth(Integer Column) {
  TListColumn* column = FColumns->Items(Column);
  constexpr Integer kMargin = 12;
  Integer width = MeasureText(Font(), column->Caption(), TRect(), DT_SINGLELINE | DT_NOPREFIX).Width() + kMargin;
  for (Integer i = 0; i < FItems->Count(); ++i) {
    Integer w = MeasureText(Font(), DisplayText(i, Column), TRect(), DT_SINGLELINE | DT_NOPREFIX).Width() + kMargin;
    if (Column == 0) w += StateWidth() + IconWidth();
    width = std::max(width, w);
  }
  return width;
}

void TCustomListView::HeaderNotify(TMessage& Message) {
  const auto* nm = reinterpret_cast<const NMHEADER*>(Message.LParam);
  Message.Result = 0;
  if (nm->iItem < 0 || nm->iItem >= FColumns->Count()) return;
  TListColumn* column = FColumns->Items(nm->iItem);
  switch (nm->hdr.code) {
    case HDN_ITEMCLICK:
      if (nm->iButton == 0) ColClick(column);
      break;
    case HDN_ITEMCHANGED:
      if (nm->pitem != nullptr && (nm->pitem->mask & HDI_WIDTH) != 0) column->SetWidth(nm->pitem->cxy);
      break;
    case HDN_DIVIDERDBLCLICK: column->SetWidth(ContentWidth(nm->iItem)); break;
    default: break;
  }
}

// ---- messages ------------------------------------------------------------------------------

void TCustomListView::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETDLGCODE:
      // The arrow keys move within the list rather than between controls, and typed characters
      // search its items rather than press buttons with that mnemonic.
      Message.Result = static_cast<LRESULT>(DLGC_WANTARROWS | DLGC_WANTCHARS);
      return;
    case WM_NOTIFY:
      if (FHeader != nullptr && reinterpret_cast<const NMHDR*>(Message.LParam)->hwndFrom == FHeader->Handle()) {
        HeaderNotify(Message);
        return;
      }
      break;
    case CN_NOTIFY:
      AnswerNotify(Message);
      return;
    case WM_VSCROLL:
    case WM_HSCROLL:
      ScrollMessage(Message.Msg == WM_VSCROLL ? SB_VERT : SB_HORZ, Message.WParam);
      Message.Result = 0;
      return;
    case WM_TIMER:
      if (Message.WParam == kSlowClickTimer || Message.WParam == kInfoTipTimer) {
        TimerFired(static_cast<UINT_PTR>(Message.WParam));
        return;
      }
      break;
    case CM_FONTCHANGED:
      FLineHeight = 0;
      FLabelWidthMax = -1;
      TCustomControl::Dispatch(Message);
      LayoutChanged();
      return;
    case CM_MOUSELEAVE:
      HideInfoTip();
      break;
    case CM_ENTER:
    case CM_EXIT:
      Invalidate();
      break;
    default: break;
  }
  TCustomControl::Dispatch(Message);
}

// A right press that goes up without having dragged is a right click, told before anything else
// sees the release, as the native control tells it from the tracking that takes the release; the
// release's default handling then asks for the context menu unless a drag or the click's answer
// took it.
void TCustomListView::WndProc(TMessage& Message) {
  if (Message.Msg == WM_RBUTTONUP) {
    if ((Message.WParam & MK_LBUTTON) == 0 && MouseCapture()) SetMouseCapture(false);
    if (FPress.Released(mbRight)) FPress.SetMenuTaken(TellClick(NM_RCLICK, FPress.At()) != 0);
  }
  TCustomControl::WndProc(Message);
}

LRESULT TCustomListView::TellClick(UINT Code, TPoint At) {
  NMITEMACTIVATE click;
  TListItem* item = GetItemAt(At.X, At.Y);
  click.iItem = item != nullptr ? item->Index() : -1;
  click.ptAction = At;
  return NotifySelf(this, Code, click.hdr);
}

// The built-in mouse and key handling runs before the framework's events, as the native
// control's own does.
void TCustomListView::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: {
      const TPoint at(GetXLParam(Message.LParam), GetYLParam(Message.LParam));
      MouseAt(Message.Msg == WM_RBUTTONDOWN ? mbRight : mbLeft, MouseFlagsToShiftState(Message.WParam), at.X, at.Y,
              Message.Msg == WM_LBUTTONDBLCLK);
      // The click is told once it has selected; a double click is not a click. A right press
      // is watched until its release (WndProc), which tells the click unless it dragged.
      if (Message.Msg == WM_RBUTTONDOWN) SetMouseCapture(true);
      else if (Message.Msg == WM_LBUTTONDOWN) TellClick(NM_CLICK, at);
      return;
    }
    case WM_LBUTTONUP:
      FPress.Released(mbLeft);
      // The second click on a selected label edits it once no double click followed.
      if (FSlowClickItem != nullptr && HandleAllocated()) SetTimer(Handle(), kSlowClickTimer, GetDoubleClickTime());
      return;
    case WM_RBUTTONUP:
      if (!FPress.MenuTaken()) TCustomControl::DefaultHandler(Message);
      return;
    case WM_MOUSEMOVE:
      MouseMoved(MouseFlagsToShiftState(Message.WParam), GetXLParam(Message.LParam), GetYLParam(Message.LParam));
      return;
    case WM_KEYDOWN:
      KeyNavigate(static_cast<Word>(Message.WParam), KeyboardStateToShiftState());
      return;
    case WM_CHAR:
      TypeSelect(static_cast<Char>(Message.WParam));
      return;
    default: TCustomControl::DefaultHandler(Message);
  }
}

// ---- mouse ---------------------------------------------------------------------------------

void TCustomListView::ClickItem(TListItem* Item, TShiftState Shift) {
  if (FMultiSelect && Shift.Contains(ssCtrl)) {
    Item->SetSelected(!Item->FSelected);
  } else if (FMultiSelect && Shift.Contains(ssShift) && FAnchor != nullptr) {
    Integer a = FAnchor->Index(), b = Item->Index();
    if (a > b) std::swap(a, b);
    for (Integer i = 0; i < FItems->Count(); ++i)
      if (i < a || i > b) ChangeState(FItems->Item(i), isSelected, false);
    for (Integer i = a; i <= b; ++i) ChangeState(FItems->Item(i), isSelected, true);
    Item->SetFocused(true);
    return;
  } else {
    SetSelected(Item);
  }
  Item->SetFocused(true);
  FAnchor = Item;
}

void TCustomListView::MouseAt(TMouseButton Button, TShiftState Shift, Integer X, Integer Y, bool Double) {
  HideInfoTip();
  CancelSlowClick();
  const bool hadFocus = Focused();
  if (CanFocus() && !Focused()) SetFocus();
  const THit hit = HitTest(X, Y);
  TListItem* item = ItemHit(hit);
  FPress.Press(Double ? nullptr : item, Button, TPoint(X, Y));
  if (Button == mbRight) {
    // A right click selects an item outside the selection and keeps a selection it falls in; on
    // empty space it drops the selection, as a left click does, so its menu is the view's own.
    if (item == nullptr && !Shift.Contains(ssCtrl)) ClearSelection();
    else if (item != nullptr && !item->FSelected) ClickItem(item, {});
    else if (item != nullptr) item->SetFocused(true);
    return;
  }
  if (item == nullptr) {
    // A click on empty space drops the selection (Ctrl keeps it for adding).
    if (!Shift.Contains(ssCtrl)) ClearSelection();
    return;
  }
  if (hit.Part == hpStateIcon && FCheckboxes) {
    FPress.Forget();
    item->SetChecked(!item->FChecked);
    return;
  }
  // A row-select report takes the whole row as the label, as the native control does.
  const bool onLabel = hit.Part == hpLabel || (FRowSelect && FViewStyle == vsReport && hit.Part == hpElsewhere);
  const bool again = hadFocus && item->FFocused && item->FSelected && onLabel;
  ClickItem(item, Shift);
  if (again && !Double && !FReadOnly && !Shift.Contains(ssShift) && !Shift.Contains(ssCtrl)) FSlowClickItem = item;
}

void TCustomListView::CancelSlowClick() {
  FSlowClickItem = nullptr;
  if (HandleAllocated()) KillTimer(Handle(), kSlowClickTimer);
}

void TCustomListView::TimerFired(UINT_PTR Id) {
  KillTimer(Handle(), Id);
  if (Id == kSlowClickTimer) {
    TListItem* item = FSlowClickItem;
    FSlowClickItem = nullptr;
    if (item != nullptr) StartEdit(item);
    return;
  }
  if (FTipItem == nullptr) return;
  // The info tip of the item under the resting mouse, if it has one.
  Char text[kInfoTipSize];
  const String caption = DisplayText(FTipItem->Index(), 0);
  std::copy_n(caption.data(), std::min<size_t>(caption.size(), kInfoTipSize - 1), text);
  text[std::min<size_t>(caption.size(), kInfoTipSize - 1)] = 0;
  NMLVGETINFOTIP tip;
  tip.pszText = text;
  tip.cchTextMax = kInfoTipSize;
  tip.iItem = FTipItem->Index();
  tip.lParam = reinterpret_cast<LPARAM>(FTipItem);
  NotifySelf(this, LVN_GETINFOTIP, tip.hdr);
  text[kInfoTipSize - 1] = 0;
  const String shown(text);
  if (shown.empty()) return;
  if (FTip == nullptr) FTip = new THintWindow(nullptr);
  TPoint cursor;
  GetCursorPos(&cursor);
  TRect rect = FTip->CalcHintRect(ScreenObject()->Width(), shown, nullptr);
  OffsetRect(rect, cursor.X, cursor.Y + kInfoTipBelowCursor);
  FTip->SetColor(clInfoBk);
  FTip->ActivateHint(rect, shown);
}

// A pressed item moved the drag distance with its button held is dragged. Info tips come for
// the item under the mouse once it rests there, while OnInfoTip is assigned.
void TCustomListView::MouseMoved(TShiftState Shift, Integer X, Integer Y) {
  if (TListItem* dragged = FPress.Dragged(Shift, TPoint(X, Y))) {
    NMLISTVIEW nm;
    nm.iItem = dragged->Index();
    nm.ptAction = FPress.At();
    nm.lParam = reinterpret_cast<LPARAM>(dragged);
    CancelSlowClick();
    NotifySelf(this, FPress.Button() == mbLeft ? LVN_BEGINDRAG : LVN_BEGINRDRAG, nm.hdr);
    return;
  }
  TListItem* item = OnInfoTip ? ItemHit(HitTest(X, Y)) : nullptr;
  if (item == FTipItem) return;
  HideInfoTip();
  FTipItem = item;
  if (item != nullptr && HandleAllocated()) SetTimer(Handle(), kInfoTipTimer, GetDoubleClickTime());
}

void TCustomListView::HideInfoTip() {
  FTipItem = nullptr;
  if (HandleAllocated()) KillTimer(Handle(), kInfoTipTimer);
  if (FTip != nullptr) FTip->ReleaseHandle();
}

void TCustomListView::SetAllocBy(Integer Value) {
  FAllocBy = std::max<Integer>(Value, 0);
  FItems->FItems.reserve(FItems->FItems.size() + static_cast<size_t>(FAllocBy));
}

// ---- keys ----------------------------------------------------------------------------------

void TCustomListView::KeyNavigate(Word Key, TShiftState Shift) {
  CancelSlowClick();
  HideInfoTip();
  const Integer count = FItems->Count();
  if (count == 0) return;
  TListItem* focused = ItemFocused();
  const Integer index = focused != nullptr ? focused->Index() : -1;
  const Integer per = ItemsPerLine();
  // A page: the lines in view less one (at least one line).
  const Integer page = std::max<Integer>(VisibleLines() - 1, 1) * (FViewStyle == vsReport ? 1 : per);
  auto step = [&](TSearchDirection direction) { return index < 0 ? 0 : Neighbour(index, direction); };
  Integer target = -1;
  switch (Key) {
    case VK_UP: target = step(sdAbove); break;
    case VK_DOWN: target = step(sdBelow); break;
    case VK_LEFT:
    case VK_RIGHT:
      if (FViewStyle == vsReport) {
        // The report has nothing beside an item: the keys scroll it across.
        ScrollMessage(SB_HORZ, Key == VK_LEFT ? SB_LINEUP : SB_LINEDOWN);
        return;
      }
      target = step(Key == VK_LEFT ? sdLeft : sdRight);
      break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count - 1; break;
    case VK_PRIOR: target = std::max<Integer>(index - page, 0); break;
    case VK_NEXT: target = std::min<Integer>(index + page, count - 1); break;
    case VK_SPACE:
      if (focused == nullptr) return;
      if (FCheckboxes) focused->SetChecked(!focused->FChecked);
      else if (FMultiSelect && Shift.Contains(ssCtrl)) focused->SetSelected(!focused->FSelected);
      else if (!focused->FSelected) ClickItem(focused, {});
      return;
    case VK_F2:
      if (focused != nullptr) focused->EditCaption();
      return;
    default: return;
  }
  if (target < 0) return;
  TListItem* item = FItems->Item(target);
  if (FMultiSelect && Shift.Contains(ssCtrl) && !Shift.Contains(ssShift)) item->SetFocused(true);
  else ClickItem(item, Shift - TShiftState{ssCtrl});
  item->MakeVisible(false);
}

// A found item becomes the one selected and focused, as an arrow key would make it.
void TCustomListView::TypeSelect(Char Key) {
  TListItem* focused = ItemFocused();
  const Integer found = FSearch.Find(Key, FItems->Count(), focused != nullptr ? focused->Index() : -1,
                                     [this](Integer Index) { return DisplayText(Index, 0); });
  if (found < 0) return;
  TListItem* item = FItems->Item(found);
  ClickItem(item, {});
  item->MakeVisible(false);
}

// ---- label editing -------------------------------------------------------------------------

bool TCustomListView::CanEdit(TListItem* Item) {
  bool allow = true;
  OnEditing(this, Item, allow);
  return allow;
}

void TCustomListView::Edit(TListItem* Item, String Text) {
  OnEdited(this, Item, Text);
  Item->SetCaption(Text);
}

TCustomEdit* TCustomListView::EditControl() const { return FEditor; }

bool TCustomListView::StartEdit(TListItem* Item) {
  if (FReadOnly || FItems->IndexOf(Item) < 0) return false;
  FinishEdit(false);
  CancelSlowClick();
  Item->MakeVisible(false);
  if (FEditor == nullptr) {
    FEditor = new TLabelEditor(this);
    FEditor->OnFinish = [this](bool Cancel) { FinishEdit(Cancel); };
  }
  FEditor->SetText(DisplayText(Item->Index(), 0));
  if (!CanEdit(Item) || FItems->IndexOf(Item) < 0) return false;
  const TRect label = Item->DisplayRect(drLabel);
  const Integer width = std::max<Integer>(label.Width(), MeasureText(Font(), FEditor->Text(), TRect(), DT_SINGLELINE).Width() + 16);
  FEditItem = Item;
  FEditor->Open(Bounds(label.Left, label.Top, width, std::max<Integer>(label.Height(), LineHeight() + 4)));
  return true;
}

void TCustomListView::FinishEdit(bool Cancel) {
  TListItem* item = FEditItem;
  if (item == nullptr) return;
  FEditItem = nullptr;  // before anything that moves the focus and ends the edit again
  if (ComponentState().Contains(csDestroying)) return;  // the editor goes with the list, focus and all
  const String text = FEditor->Close();
  if (!Cancel) Edit(item, text);
}
