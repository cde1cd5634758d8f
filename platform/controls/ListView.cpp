#include "platform/controls/ListView.h"

#include <algorithm>
#include <cstdlib>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Properties.h"
#include "platform/controls/HeaderControl.h"
#include "platform/controls/ListModel.h"
#include "platform/graphics/Gdi.h"
#include "platform/system/StringUtils.h"

const TClassInfo& TCustomListView::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TCustomListView, TCustomControl>(u"TCustomListView").Build();
  return info;
}

const TClassInfo& TListView::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TListView, TCustomListView>(u"TListView")
          .Property(u"ViewStyle", &TListView::ViewStyle, &TListView::SetViewStyle)
          .Default(vsIcon)
          .Property(u"MultiSelect", &TListView::MultiSelect, &TListView::SetMultiSelect)
          .Default(false)
          .Property(u"RowSelect", &TListView::RowSelect, &TListView::SetRowSelect)
          .Default(false)
          .Property(u"Checkboxes", &TListView::Checkboxes, &TListView::SetCheckboxes)
          .Default(false)
          .Property(u"ShowColumnHeaders", &TListView::ShowColumnHeaders, &TListView::SetShowColumnHeaders)
          .Default(true)
          .Property(u"ReadOnly", &TListView::ReadOnly, &TListView::SetReadOnly)
          .Default(false)
          .Property(u"OnChange", &TListView::OnChange)
          .Property(u"OnChanging", &TListView::OnChanging)
          .Property(u"OnSelectItem", &TListView::OnSelectItem)
          .Property(u"OnDeletion", &TListView::OnDeletion)
          .Property(u"OnColumnClick", &TListView::OnColumnClick)
          .Property(u"OnCompare", &TListView::OnCompare)
          .Build();
  return info;
}

namespace {
const bool kRegistered = [] {
  RegisterEnum<TViewStyle>({u"vsIcon", u"vsSmallIcon", u"vsList", u"vsReport"});
  RegisterClasses<TListView>();
  return true;
}();

constexpr Integer kCheckBoxWidth = 16;
constexpr Integer kTextMargin = 2;
}  // namespace

// ---- items ---------------------------------------------------------------------------------

TListItem::TListItem(TListItems* AOwner) : FOwner(AOwner), FSubItems(std::make_unique<TStringList>()) {
  FSubItems->OnChange = [this](TObject*) { ListView()->ListChanged(); };
}

TListItem::~TListItem() = default;

TCustomListView* TListItem::ListView() const { return FOwner->Owner(); }

Integer TListItem::Index() const { return FOwner->IndexOf(this); }

void TListItem::Delete() { FOwner->Delete(Index()); }

void TListItem::SetCaption(const String& Value) {
  if (FCaption == Value || !ListView()->AskChanging(this, ctText)) return;
  FCaption = Value;
  ListView()->Changed(this, ctText);
}

void TListItem::SetImageIndex(Integer Value) {
  if (FImageIndex == Value || !ListView()->AskChanging(this, ctImage)) return;
  FImageIndex = Value;
  ListView()->Changed(this, ctImage);
}

void TListItem::SetSelected(bool Value) {
  TCustomListView* view = ListView();
  if (Value && !view->MultiSelect()) {
    // One selection replaces another: the old one goes first.
    for (Integer i = 0; i < FOwner->Count(); ++i) {
      TListItem* other = FOwner->Item(i);
      if (other != this && other->FSelected) view->ChangeState(other, isSelected, false);
    }
  }
  view->ChangeState(this, isSelected, Value);
}

void TListItem::SetFocused(bool Value) {
  TCustomListView* view = ListView();
  if (Value) {
    TListItem* old = view->ItemFocused();
    if (old != nullptr && old != this) view->ChangeState(old, isFocused, false);
  }
  view->ChangeState(this, isFocused, Value);
}

void TListItem::SetChecked(bool Value) {
  if (FChecked == Value || !ListView()->AskChanging(this, ctState)) return;
  FChecked = Value;
  ListView()->Changed(this, ctState);
}

TListItems::~TListItems() = default;

TListItem* TListItems::Insert(Integer Index) {
  if (Index < 0 || Index > Count()) ListIndexError(Index);
  FItems.insert(FItems.begin() + Index, std::make_unique<TListItem>(this));
  FOwner->ListChanged();
  return FItems[Index].get();
}

void TListItems::Delete(Integer Index) {
  TListItem* item = Item(Index);
  FOwner->ItemDeleting(item);
  // The handler may have deleted items itself; find this one again.
  Integer at = IndexOf(item);
  if (at >= 0) FItems.erase(FItems.begin() + at);
  FOwner->ListChanged();
}

void TListItems::Clear() {
  BeginUpdate();
  while (Count() > 0) Delete(Count() - 1);
  EndUpdate();
}

TListItem* TListItems::Item(Integer Index) const {
  if (Index < 0 || Index >= Count()) ListIndexError(Index);
  return FItems[Index].get();
}

Integer TListItems::IndexOf(const TListItem* Item) const {
  for (Integer i = 0; i < Count(); ++i)
    if (FItems[i].get() == Item) return i;
  return -1;
}

void TListItems::BeginUpdate() { ++FUpdateCount; }

void TListItems::EndUpdate() {
  if (FUpdateCount > 0 && --FUpdateCount == 0) FOwner->ListChanged();
}

// ---- columns -------------------------------------------------------------------------------

void TListColumn::SetCaption(const String& Value) {
  FCaption = Value;
  FOwner->Owner()->Invalidate();
}

void TListColumn::SetWidth(Integer Value) {
  FWidth = std::max<Integer>(Value, 0);
  FOwner->Owner()->Invalidate();
}

void TListColumn::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  FOwner->Owner()->Invalidate();
}

Integer TListColumn::Index() const { return FOwner->IndexOf(this); }

TListColumn* TListColumns::Add() {
  FItems.push_back(std::make_unique<TListColumn>(this));
  FOwner->Invalidate();
  return FItems.back().get();
}

void TListColumns::Delete(Integer Index) {
  Items(Index);  // range check
  FItems.erase(FItems.begin() + Index);
  FOwner->Invalidate();
}

void TListColumns::Clear() {
  FItems.clear();
  FOwner->Invalidate();
}

TListColumn* TListColumns::Items(Integer Index) const {
  if (Index < 0 || Index >= Count()) ListIndexError(Index);
  return FItems[Index].get();
}

Integer TListColumns::IndexOf(const TListColumn* Column) const {
  for (Integer i = 0; i < Count(); ++i)
    if (FItems[i].get() == Column) return i;
  return -1;
}

// ---- the view ------------------------------------------------------------------------------

TCustomListView::TCustomListView(TComponent* AOwner)
    : TCustomControl(AOwner), FItems(std::make_unique<TListItems>(this)), FColumns(std::make_unique<TListColumns>(this)) {
  SetControlStyle(TControlStyle{csCaptureMouse, csDoubleClicks, csOpaque});
  FStyle |= WS_TABSTOP;
  FExStyle |= WS_EX_CLIENTEDGE;
  SetTabStop(true);
  SetColor(clWindow);
  SetParentColor(false);
  SetBounds(Left(), Top(), 250, 150);
}

TCustomListView::~TCustomListView() {
  // Handlers free the items' data in OnDeletion, so every item goes through it.
  FItems->Clear();
}

void TCustomListView::SetViewStyle(TViewStyle Value) {
  if (FViewStyle == Value) return;
  FViewStyle = Value;
  Invalidate();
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
  Invalidate();
}

void TCustomListView::SetShowColumnHeaders(bool Value) {
  FShowColumnHeaders = Value;
  Invalidate();
}

TListItem* TCustomListView::Selected() const { return GetNextItem(nullptr, sdAll, {isSelected}); }

void TCustomListView::SetSelected(TListItem* Value) {
  for (Integer i = 0; i < FItems->Count(); ++i) {
    TListItem* item = FItems->Item(i);
    if (item != Value && item->FSelected) ChangeState(item, isSelected, false);
  }
  if (Value != nullptr) ChangeState(Value, isSelected, true);
}

Integer TCustomListView::SelCount() const {
  Integer n = 0;
  for (Integer i = 0; i < FItems->Count(); ++i) n += FItems->Item(i)->FSelected ? 1 : 0;
  return n;
}

TListItem* TCustomListView::ItemFocused() const { return GetNextItem(nullptr, sdAll, {isFocused}); }

void TCustomListView::SetItemFocused(TListItem* Value) {
  if (Value != nullptr) Value->SetFocused(true);
  else if (TListItem* old = ItemFocused()) old->SetFocused(false);
}

TListItem* TCustomListView::GetNextItem(TListItem* StartItem, TSearchDirection, TItemStates States) const {
  // Only the list order is kept for now: every direction searches forward.
  Integer from = StartItem != nullptr ? FItems->IndexOf(StartItem) + 1 : 0;
  for (Integer i = from; i < FItems->Count(); ++i) {
    TListItem* item = FItems->Item(i);
    if (States.Contains(isSelected) && !item->FSelected) continue;
    if (States.Contains(isFocused) && !item->FFocused) continue;
    return item;
  }
  return nullptr;
}

void TCustomListView::ClearSelection() { SetSelected(nullptr); }

void TCustomListView::SelectAll() {
  if (!FMultiSelect) return;
  for (Integer i = 0; i < FItems->Count(); ++i) ChangeState(FItems->Item(i), isSelected, true);
}

bool TCustomListView::AskChanging(TListItem* Item, TItemChange Change) {
  bool allow = true;
  if (OnChanging) OnChanging(this, Item, Change, allow);
  return allow;
}

void TCustomListView::Changed(TListItem* Item, TItemChange Change) {
  if (OnChange) OnChange(this, Item, Change);
  Invalidate();
}

bool TCustomListView::ChangeState(TListItem* Item, TItemState State, bool Value) {
  bool& field = State == isSelected ? Item->FSelected : Item->FFocused;
  if (field == Value) return true;
  if (!AskChanging(Item, ctState)) return false;
  field = Value;
  Changed(Item, ctState);
  if (State == isSelected && OnSelectItem) OnSelectItem(this, Item, Value);
  return true;
}

void TCustomListView::ItemDeleting(TListItem* Item) {
  if (FAnchor == Item) FAnchor = nullptr;
  if (OnDeletion) OnDeletion(this, Item);
}

void TCustomListView::ListChanged() {
  if (FItems->FUpdateCount == 0) Invalidate();
}

bool TCustomListView::CustomSort(TLVCompare SortProc, LPARAM Data) {
  auto& items = FItems->FItems;
  auto less = [&](const std::unique_ptr<TListItem>& a, const std::unique_ptr<TListItem>& b) {
    if (SortProc)
      return SortProc(reinterpret_cast<LPARAM>(a.get()), reinterpret_cast<LPARAM>(b.get()), Data) < 0;
    Integer compare = 0;
    if (OnCompare) OnCompare(this, a.get(), b.get(), static_cast<Integer>(Data), compare);
    else compare = AnsiCompareText(a->FCaption, b->FCaption);
    return compare < 0;
  };
  std::stable_sort(items.begin(), items.end(), less);
  Invalidate();
  return true;
}

bool TCustomListView::AlphaSort() { return CustomSort(nullptr, 0); }

// ---- layout and painting -------------------------------------------------------------------

Integer TCustomListView::HeaderHeight() const {
  if (FViewStyle != vsReport || !FShowColumnHeaders) return 0;
  return RowHeight() + 4;
}

Integer TCustomListView::RowHeight() const {
  // Small images are 16 pixels; a taller font makes taller rows.
  return std::max<Integer>(16, std::abs(Font()->Height()) + 4);
}

Integer TCustomListView::ColumnsWidth() const {
  Integer w = 0;
  for (Integer i = 0; i < FColumns->Count(); ++i) w += FColumns->Items(i)->Width();
  return w;
}

TRect TCustomListView::ItemRect(Integer Index) const {
  const Integer top = HeaderHeight() + Index * RowHeight();
  const Integer width = FViewStyle == vsReport ? ColumnsWidth() : const_cast<TCustomListView*>(this)->ClientWidth();
  return TRect{0, top, width, top + RowHeight()};
}

TListItem* TCustomListView::GetItemAt(Integer X, Integer Y) const {
  if (X < 0 || Y < HeaderHeight()) return nullptr;
  const Integer index = (Y - HeaderHeight()) / RowHeight();
  if (index >= FItems->Count()) return nullptr;
  TRect r = ItemRect(index);
  // Without RowSelect only the first column (check box, image, label) belongs to the item.
  Integer right = r.Right;
  if (FViewStyle == vsReport && !FRowSelect && FColumns->Count() > 0) right = FColumns->Items(0)->Width();
  if (X >= right) return nullptr;
  return FItems->Item(index);
}

void TCustomListView::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(ClientRect());
  for (Integer i = 0; i < FItems->Count(); ++i) PaintItem(canvas, i);
  if (HeaderHeight() > 0) {
    canvas->Font()->Assign(Font());
    Integer left = 0;
    for (Integer c = 0; c < FColumns->Count(); ++c) {
      TListColumn* col = FColumns->Items(c);
      DrawHeaderSection(canvas, TRect{left, 0, left + col->Width(), HeaderHeight()}, col->Caption(), col->Alignment(), false);
      left += col->Width();
    }
    if (left < ClientWidth())
      DrawHeaderSection(canvas, TRect{left, 0, ClientWidth(), HeaderHeight()}, String(), taLeftJustify, false);
  }
}

void TCustomListView::PaintItem(TCanvas* Canvas, Integer Index) {
  TListItem* item = FItems->Item(Index);
  const TRect row = ItemRect(Index);
  if (row.Top >= ClientHeight()) return;
  const bool report = FViewStyle == vsReport;
  const Integer columns = report ? std::max<Integer>(FColumns->Count(), 1) : 1;
  Integer left = 0;
  for (Integer c = 0; c < columns; ++c) {
    const Integer width = report && FColumns->Count() > 0 ? FColumns->Items(c)->Width() : row.Right;
    const TAlignment align = report && FColumns->Count() > 0 ? FColumns->Items(c)->Alignment() : taLeftJustify;
    TRect cell{left, row.Top, left + width, row.Bottom};
    left += width;
    if (cell.Right <= cell.Left) continue;
    TRect text = cell;
    if (c == 0 && FCheckboxes) {
      TRect box{cell.Left + 2, cell.Top + (RowHeight() - 13) / 2, cell.Left + 15, cell.Top + (RowHeight() - 13) / 2 + 13};
      DrawFrameControl(Canvas->Handle(), &box, DFC_BUTTON, static_cast<Cardinal>(DFCS_BUTTONCHECK) | (item->FChecked ? static_cast<Cardinal>(DFCS_CHECKED) : 0u));
      text.Left += kCheckBoxWidth;
    }
    const String s = c == 0 ? item->FCaption : (c - 1 < item->FSubItems->Count() ? item->FSubItems->Strings(c - 1) : String());
    const bool highlight = item->FSelected && (c == 0 || FRowSelect);
    if (highlight) {
      TRect fill = text;
      if (!FRowSelect) fill.Right = std::min(fill.Right, text.Left + Canvas->TextWidth(s) + 2 * kTextMargin);
      Canvas->Brush()->SetColor(Focused() ? clHighlight : clBtnFace);
      Canvas->FillRect(fill);
      Canvas->Font()->SetColor(Focused() ? clHighlightText : clBtnText);
    } else {
      Canvas->Font()->SetColor(Font()->Color());
    }
    Canvas->Brush()->SetStyle(bsClear);
    TRect inner{text.Left + kTextMargin, text.Top, text.Right - kTextMargin, text.Bottom};
    const Integer w = Canvas->TextWidth(s);
    Integer x = inner.Left;
    if (align == taRightJustify) x = inner.Right - w;
    else if (align == taCenter) x = inner.Left + (inner.Right - inner.Left - w) / 2;
    if (inner.Right > inner.Left) Canvas->TextRect(inner, x, inner.Top + (RowHeight() - Canvas->TextHeight(s)) / 2, s);
    Canvas->Brush()->SetStyle(bsSolid);
  }
  if (item->FFocused && Focused()) {
    TRect focus{0, row.Top, FRowSelect ? row.Right : (FColumns->Count() > 0 && report ? FColumns->Items(0)->Width() : row.Right), row.Bottom};
    Canvas->DrawFocusRect(focus);
  }
}

// ---- user actions --------------------------------------------------------------------------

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

void TCustomListView::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (CanFocus()) SetFocus();
  if (Button == mbLeft && Y < HeaderHeight()) {
    Integer left = 0;
    for (Integer c = 0; c < FColumns->Count(); ++c) {
      TListColumn* col = FColumns->Items(c);
      if (X >= left && X < left + col->Width()) {
        if (OnColumnClick) OnColumnClick(this, col);
        break;
      }
      left += col->Width();
    }
  } else if (Button == mbLeft) {
    TListItem* item = GetItemAt(X, Y);
    if (item == nullptr) {
      // A click on empty space drops the selection (Ctrl keeps it for adding).
      if (!Shift.Contains(ssCtrl)) ClearSelection();
    } else if (FCheckboxes && X < kCheckBoxWidth) {
      item->SetChecked(!item->FChecked);
    } else {
      ClickItem(item, Shift);
    }
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomListView::KeyDown(Word& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  if (Key == 0 || FItems->Count() == 0) return;
  TListItem* focused = ItemFocused();
  Integer index = focused != nullptr ? focused->Index() : -1;
  switch (Key) {
    case VK_UP: index = std::max<Integer>(index - 1, 0); break;
    case VK_DOWN: index = std::min<Integer>(index + 1, FItems->Count() - 1); break;
    case VK_HOME: index = 0; break;
    case VK_END: index = FItems->Count() - 1; break;
    case VK_SPACE:
      if (FCheckboxes && focused != nullptr) focused->SetChecked(!focused->FChecked);
      return;
    default: return;
  }
  ClickItem(FItems->Item(index), Shift - TShiftState{ssCtrl});
}

void TCustomListView::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_GETDLGCODE) {
    Message.Result = static_cast<LRESULT>(DLGC_WANTARROWS);
    return;
  }
  TCustomControl::Dispatch(Message);
}
