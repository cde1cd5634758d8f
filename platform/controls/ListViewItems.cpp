// The list view's items and columns, the state changes with their notifications, the selection
// queries and sorting.
#include <algorithm>

#include "platform/controls/ListModel.h"
#include "platform/controls/ListView.h"
#include "platform/graphics/ImageListHandle.h"
#include "platform/system/StringUtils.h"

// ---- items ---------------------------------------------------------------------------------

TListItem::TListItem(TListItems* AOwner) : FOwner(AOwner), FSubItems(std::make_unique<TStringList>()) {
  // The lambda keeps the raw item pointer, which stays good because TListItems holds its items
  // through unique_ptr: inserting and sorting move the pointers, not the items. A sub item change
  // only repaints, while a caption change lays out again.
  FSubItems->OnChange = [this](TObject*) { ListView()->Invalidate(); };
}

TListItem::~TListItem() = default;

TCustomListView* TListItem::ListView() const { return FOwner->Owner(); }

// Found by a linear search on each call. No index is stored in the item, so none can go stale
// after an insert, a delete or a sort.
Integer TListItem::Index() const { return FOwner->IndexOf(this); }

void TListItem::Delete() { FOwner->Delete(Index()); }

void TListItem::SetCaption(const String& Value) {
  // An equal value ends here, so neither the changing nor the changed notification is sent for it.
  if (FCaption == Value) return;
  // The assignment is handed over as a function because ChangeItem runs it only if the changing
  // notification is not refused. After a refusal FCaption still holds the old text.
  ListView()->ChangeItem(this, LVIF_TEXT, 0, 0, [&] { FCaption = Value; });
}

void TListItem::SetImageIndex(Integer Value) {
  if (FImageIndex == Value) return;
  ListView()->ChangeItem(this, LVIF_IMAGE, 0, 0, [&] { FImageIndex = Value; });
}

void TListItem::SetStateIndex(Integer Value) {
  Value = std::max<Integer>(Value, -1);
  if (FStateIndex == Value) return;
  // The mask counts pictures from 1 and uses 0 for none, hence the + 1: index -1 gives 0, and
  // index 2 gives picture 3, or 0x3000.
  ListView()->ChangeItem(this, LVIF_STATE, INDEXTOSTATEIMAGEMASK(static_cast<UINT>(FStateIndex + 1)),
                         INDEXTOSTATEIMAGEMASK(static_cast<UINT>(Value + 1)), [&] { FStateIndex = Value; });
}

void TListItem::SetOverlayIndex(Integer Value) {
  // The overlay has four bits of the item state, with 0 meaning none. After the + 1 below, -1 to
  // 14 becomes 0 to 15, which just fits; 14 gives 0x0F00.
  Value = std::clamp<Integer>(Value, -1, 14);
  if (FOverlayIndex == Value) return;
  ListView()->ChangeItem(this, LVIF_STATE, INDEXTOOVERLAYMASK(static_cast<UINT>(FOverlayIndex + 1)),
                         INDEXTOOVERLAYMASK(static_cast<UINT>(Value + 1)), [&] { FOverlayIndex = Value; });
}

void TListItem::SetSelected(bool Value) {
  TCustomListView* view = ListView();
  // Deselecting, or selecting with multiple selection on, leaves the other items as they are.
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
    // Focus moves by taking it from the old holder first, so handlers hear of the loss before the
    // gain. Passing false touches this item alone.
    TListItem* old = view->ItemFocused();
    if (old != nullptr && old != this) view->ChangeState(old, isFocused, false);
  }
  view->ChangeState(this, isFocused, Value);
}

// A check box is state picture 1 (unchecked) or 2 (checked).
void TListItem::SetChecked(bool Value) {
  // The flag is stored whether or not the view shows check boxes; ItemState looks at it only when
  // FCheckboxes is set.
  if (FChecked == Value) return;
  ListView()->ChangeItem(this, LVIF_STATE, INDEXTOSTATEIMAGEMASK(FChecked ? 2 : 1), INDEXTOSTATEIMAGEMASK(Value ? 2 : 1),
                         [&] { FChecked = Value; });
}

void TListItem::SetCut(bool Value) { ListView()->ChangeState(this, isCut, Value); }

// Marks this item alone and leaves a mark on another item standing. TCustomListView::SetDropTarget
// is the call that clears the others.
void TListItem::SetDropTarget(bool Value) { ListView()->ChangeState(this, isDropHilited, Value); }

bool TListItem::EditCaption() { return ListView()->StartEdit(this); }

TListItems::~TListItems() = default;

TListItem* TListItems::Insert(Integer Index) {
  // Index equal to Count() is valid and appends.
  if (Index < 0 || Index > Count()) ListIndexError(Index);
  FItems.insert(FItems.begin() + Index, std::make_unique<TListItem>(this));
  TListItem* item = FItems[static_cast<size_t>(Index)].get();
  // The item is already in the list here, so an insert handler can ask for its Index.
  FOwner->InsertItem(item);
  // A new item had no label before, so its old width counts as 0. A negative maximum means the
  // widths are not measured, and there is nothing to keep up to date.
  if (FOwner->FLabelWidthMax >= 0) FOwner->LabelWidthChanged(0, FOwner->LabelWidth(Index));
  FOwner->LayoutChanged();
  return item;
}

void TListItems::Delete(Integer Index) {
  TListItem* item = Item(Index);
  FOwner->ItemDeleting(item);
  // The handler may have deleted items itself; find this one again (where it was, as a rule,
  // so that clearing a long list does not search it once per item).
  const Integer at = Index < Count() && Item(Index) == item ? Index : IndexOf(item);
  // A handler that deleted this very item leaves nothing to erase. The pointer has only been
  // compared since the handler ran, not followed.
  if (at < 0) return;
  // Has to come before the erase, while the index still leads to this item's label.
  if (FOwner->FLabelWidthMax >= 0) FOwner->LabelWidthChanged(FOwner->LabelWidth(at), 0);
  FItems.erase(FItems.begin() + at);
  FOwner->LayoutChanged();
}

// Items go one by one through Delete, so each gets its deletion notification. Working from the end
// means an erase has no later items to shift.
void TListItems::Clear() {
  BeginUpdate();
  while (Count() > 0) Delete(Count() - 1);
  EndUpdate();
}

TListItem* TListItems::Item(Integer Index) const {
  if (Index < 0 || Index >= Count()) ListIndexError(Index);
  return FItems[static_cast<size_t>(Index)].get();
}

Integer TListItems::IndexOf(const TListItem* Item) const {
  for (Integer i = 0; i < Count(); ++i)
    if (FItems[static_cast<size_t>(i)].get() == Item) return i;
  return -1;
}

void TListItems::BeginUpdate() { ++FUpdateCount; }

void TListItems::EndUpdate() {
  // Calls nest, and only the outermost EndUpdate lays out again. One without a matching
  // BeginUpdate does nothing, so the count cannot fall below 0.
  if (FUpdateCount > 0 && --FUpdateCount == 0) FOwner->LayoutChanged();
}

// ---- columns -------------------------------------------------------------------------------

const TClassInfo& TListColumn::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TListColumn, TCollectionItem>(u"TListColumn")
                                     .Property(u"Alignment", &TListColumn::Alignment, &TListColumn::SetAlignment)
                                     .Default(taLeftJustify)
                                     .Property(u"Caption", &TListColumn::Caption, &TListColumn::SetCaption)
                                     .Property(u"ImageIndex", &TListColumn::ImageIndex, &TListColumn::SetImageIndex)
                                     .Default(-1)
                                     .Property(u"Width", &TListColumn::Width, &TListColumn::SetWidth)
                                     .Default(50)
                                     .Build();
  return info;
}

const TClassInfo& TListColumns::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TListColumns, TOwnedCollection>(u"TListColumns").Build();
  return info;
}

void TListColumn::SetCaption(const String& Value) {
  if (FCaption == Value) return;
  FCaption = Value;
  Changed(false);
}

void TListColumn::SetWidth(Integer Value) {
  // Clamped before the comparison: -5 on a column of width 0 counts as no change.
  Value = std::max<Integer>(Value, 0);
  if (FWidth == Value) return;
  FWidth = Value;
  Changed(false);
}

void TListColumn::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Changed(false);
}

void TListColumn::SetImageIndex(Integer Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  Changed(false);
}

void TListColumn::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<TListColumn*>(Source);
  if (other == nullptr) {
    TCollectionItem::Assign(Source);
    return;
  }
  // The fields are copied directly and not through the setters, so Changed runs once for the whole
  // copy.
  FCaption = other->FCaption;
  FWidth = other->FWidth;
  FAlignment = other->FAlignment;
  FImageIndex = other->FImageIndex;
  Changed(false);
}

TListColumns::TListColumns(TCustomListView* AOwner) : TOwnedCollection(AOwner, TListColumn::StaticClassInfo()) {}

TListColumn* TListColumns::Add() {
  BeginUpdate();
  TCollectionItem* column = nullptr;
  try {
    column = TCollection::Add();
  } catch (...) {
    // Balances BeginUpdate before the exception goes on; otherwise the collection would stay in
    // its updating state.
    EndUpdate();
    throw;
  }
  EndUpdate();
  return static_cast<TListColumn*>(column);
}

TListColumn* TListColumns::Insert(Integer Index) {
  // Checked before Add, which raises Count() by one. With three columns, Insert(1) appends the new
  // one at index 3 and then moves it to 1.
  if (Index < 0 || Index > Count()) ListIndexError(Index);
  TListColumn* column = Add();
  column->SetIndex(Index);
  return column;
}

// The cast relies on the constructor, which accepts only a TCustomListView as owner.
TCustomListView* TListColumns::Owner() const { return static_cast<TCustomListView*>(TOwnedCollection::Owner()); }

void TListColumns::Update(TCollectionItem*) { Owner()->ColumnsChanged(); }

// ---- state changes -------------------------------------------------------------------------

UINT TCustomListView::ItemState(const TListItem* Item) const {
  UINT state = 0;
  if (Item->FFocused) state |= LVIS_FOCUSED;
  if (Item->FSelected) state |= LVIS_SELECTED;
  if (Item->FCut) state |= LVIS_CUT;
  if (Item->FDropTarget) state |= LVIS_DROPHILITED;
  state |= INDEXTOOVERLAYMASK(static_cast<UINT>(Item->FOverlayIndex + 1));
  // With check boxes on, the check picture takes the place of FStateIndex. A selected, checked
  // item with overlay index 0 gives 0x0002 | 0x0100 | 0x2000 = 0x2102.
  state |= INDEXTOSTATEIMAGEMASK(FCheckboxes ? (Item->FChecked ? 2u : 1u) : static_cast<UINT>(Item->FStateIndex + 1));
  return state;
}

bool TCustomListView::ChangeItem(TListItem* Item, UINT What, UINT OldState, UINT NewState,
                                 const std::function<void()>& Apply) {
  NMLISTVIEW nm;
  nm.iItem = Item->Index();
  nm.uChanged = What;
  nm.uOldState = OldState;
  nm.uNewState = NewState;
  // The item itself travels in lParam; AnswerNotify takes it from there and does not look it up by
  // index.
  nm.lParam = reinterpret_cast<LPARAM>(Item);
  // A non-zero answer refuses the change: Apply is not run, and no changed notification follows.
  if (NotifySelf(this, LVN_ITEMCHANGING, nm.hdr) != 0) return false;
  const bool measure = What == LVIF_TEXT && FLabelWidthMax >= 0;
  // The old width must be taken before Apply replaces the text.
  const Integer before = measure ? LabelWidth(nm.iItem) : 0;
  Apply();
  if (measure) LabelWidthChanged(before, LabelWidth(nm.iItem));
  if (What == LVIF_TEXT) LayoutChanged();
  else Invalidate();
  // Sent after Apply, so a handler reads the new value from the item.
  NotifySelf(this, LVN_ITEMCHANGED, nm.hdr);
  return true;
}

bool TCustomListView::ChangeState(TListItem* Item, TItemState State, bool Value) {
  bool* field = nullptr;
  UINT bit = 0;
  switch (State) {
    case isSelected: field = &Item->FSelected; bit = LVIS_SELECTED; break;
    case isFocused: field = &Item->FFocused; bit = LVIS_FOCUSED; break;
    case isCut: field = &Item->FCut; bit = LVIS_CUT; break;
    case isDropHilited: field = &Item->FDropTarget; bit = LVIS_DROPHILITED; break;
    default: return false;
  }
  // Already in the wanted state counts as success and sends nothing. False is left for a refused
  // change or a state not handled above.
  if (*field == Value) return true;
  return ChangeItem(Item, LVIF_STATE, *field ? bit : 0, Value ? bit : 0, [&] { *field = Value; });
}

namespace {
TItemChange ChangeOf(UINT What) { return What == LVIF_TEXT ? ctText : What == LVIF_IMAGE ? ctImage : ctState; }
// The texts a notification asks for fit a buffer of this size; longer ones are cut.
void CopyText(const String& Text, Char* Buffer, Integer Size) {
  // Size includes the closing zero: "Column" into a buffer of 5 becomes "Colu".
  if (Buffer == nullptr || Size <= 0) return;
  const size_t n = std::min(Text.size(), static_cast<size_t>(Size - 1));
  std::copy_n(Text.data(), n, Buffer);
  Buffer[n] = 0;
}
}  // namespace

// The default answers to the notifications the control sends itself.
void TCustomListView::AnswerNotify(TMessage& Message) {
  auto* header = reinterpret_cast<NMHDR*>(Message.LParam);
  Message.Result = 0;
  switch (header->code) {
    case LVN_ITEMCHANGING: {
      auto* nm = reinterpret_cast<NMLISTVIEW*>(header);
      Message.Result = CanChange(reinterpret_cast<TListItem*>(nm->lParam), ChangeOf(nm->uChanged)) ? 0 : 1;
      return;
    }
    case LVN_ITEMCHANGED: {
      auto* nm = reinterpret_cast<NMLISTVIEW*>(header);
      auto* item = reinterpret_cast<TListItem*>(nm->lParam);
      Change(item, ChangeOf(nm->uChanged));
      // The exclusive or finds the bits that differ. Selecting goes from 0 to LVIS_SELECTED and
      // raises OnSelectItem; a focus change leaves that bit equal and does not.
      if (nm->uChanged == LVIF_STATE && ((nm->uOldState ^ nm->uNewState) & LVIS_SELECTED) != 0)
        OnSelectItem(this, item, (nm->uNewState & LVIS_SELECTED) != 0);
      return;
    }
    case LVN_GETDISPINFO: {
      LVITEM& item = reinterpret_cast<NMLVDISPINFO*>(header)->item;
      auto* listItem = reinterpret_cast<TListItem*>(item.lParam);
      if (item.mask & LVIF_TEXT) {
        TStrings* sub = listItem->SubItems();
        // Sub item 0 is the caption, so sub item 1 is string 0. A column beyond the stored strings
        // shows empty text.
        const Integer n = item.iSubItem - 1;
        CopyText(item.iSubItem == 0 ? listItem->FCaption : n < sub->Count() ? sub->Strings(n) : String(), item.pszText,
                 item.cchTextMax);
      }
      if (item.mask & LVIF_IMAGE) {
        // The handler may set the item's image index, so the field is read only afterwards.
        GetImageIndex(listItem);
        item.iImage = listItem->FImageIndex;
      }
      return;
    }
    case LVN_GETINFOTIP: {
      auto* tip = reinterpret_cast<NMLVGETINFOTIP*>(header);
      // The text already in the buffer is the handler's starting value, and the result goes back
      // into the same buffer.
      String text(tip->pszText);
      DoInfoTip(reinterpret_cast<TListItem*>(tip->lParam), text);
      CopyText(text, tip->pszText, tip->cchTextMax);
      return;
    }
    default: return;
  }
}

bool TCustomListView::CanChange(TListItem* Item, TItemChange Change) {
  bool allow = true;
  OnChanging(this, Item, Change, allow);
  return allow;
}

void TCustomListView::Change(TListItem* Item, TItemChange Change) { OnChange(this, Item, Change); }

void TCustomListView::InsertItem(TListItem* Item) { OnInsert(this, Item); }

// Only raises the event; TListItems::Delete does the removal.
void TCustomListView::Delete(TListItem* Item) { OnDeletion(this, Item); }

void TCustomListView::GetImageIndex(TListItem* Item) { OnGetImageIndex(this, Item); }

void TCustomListView::DoInfoTip(TListItem* Item, String& InfoTip) { OnInfoTip(this, Item, InfoTip); }

void TCustomListView::LabelWidthChanged(Integer Before, Integer After) {
  // With a maximum of 80, a label going from 60 to 90 raises it to 90, and one going from 80 to 70
  // resets it to -1. Callers test for a maximum of at least 0 first, since any width would pass
  // against -1.
  if (After >= FLabelWidthMax) FLabelWidthMax = After;
  else if (Before >= FLabelWidthMax) FLabelWidthMax = -1;  // the widest got narrower: measure again
}

void TCustomListView::ItemDeleting(TListItem* Item) {
  // Runs while the item is still in the list. The view lets go of its own references to the item
  // before the deletion event is raised.
  if (FEditItem == Item) FinishEdit(true);
  if (FAnchor == Item) FAnchor = nullptr;
  if (FSlowClickItem == Item) FSlowClickItem = nullptr;
  if (FTipItem == Item) HideInfoTip();
  FPress.Forget(Item);
  Delete(Item);
}

// ---- selection -----------------------------------------------------------------------------

TListItem* TCustomListView::Selected() const { return GetNextItem(nullptr, sdAll, {isSelected}); }

void TCustomListView::SetSelected(TListItem* Value) {
  // Clears the other items even with multiple selection on, unlike TListItem::SetSelected. Null
  // therefore clears the whole selection.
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

TListItem* TCustomListView::DropTarget() const { return GetNextItem(nullptr, sdAll, {isDropHilited}); }

void TCustomListView::SetDropTarget(TListItem* Value) {
  for (Integer i = 0; i < FItems->Count(); ++i) {
    TListItem* item = FItems->Item(i);
    if (item != Value && item->FDropTarget) ChangeState(item, isDropHilited, false);
  }
  if (Value != nullptr) ChangeState(Value, isDropHilited, true);
}

TListItem* TCustomListView::GetNextItem(TListItem* StartItem, TSearchDirection Direction, TItemStates States) const {
  // An item must have all the requested states; an empty set matches any item.
  auto holds = [&](const TListItem* item) {
    return (!States.Contains(isSelected) || item->FSelected) && (!States.Contains(isFocused) || item->FFocused) &&
           (!States.Contains(isCut) || item->FCut) && (!States.Contains(isDropHilited) || item->FDropTarget);
  };
  if (Direction == sdAll) {
    // Searches after StartItem without wrapping round: from item 2 of five it tries 3 and 4. A
    // start item not in the list gives -1 + 1 = 0, the top.
    for (Integer i = StartItem != nullptr ? FItems->IndexOf(StartItem) + 1 : 0; i < FItems->Count(); ++i)
      if (holds(FItems->Item(i))) return FItems->Item(i);
    return nullptr;
  }
  if (StartItem == nullptr) return nullptr;
  // A negative index from Neighbour ends the walk.
  for (Integer i = Neighbour(FItems->IndexOf(StartItem), Direction); i >= 0; i = Neighbour(i, Direction))
    if (holds(FItems->Item(i))) return FItems->Item(i);
  return nullptr;
}

void TCustomListView::ClearSelection() { SetSelected(nullptr); }

void TCustomListView::SelectAll() {
  if (!FMultiSelect) return;
  // Each item goes through ChangeState, so a handler can refuse single items.
  for (Integer i = 0; i < FItems->Count(); ++i) ChangeState(FItems->Item(i), isSelected, true);
}

// ---- sorting -------------------------------------------------------------------------------

bool TCustomListView::CustomSort(TLVCompare SortProc, LPARAM Data) {
  // Sorting reorders the owning pointers only. Items keep their addresses and flags, so selection,
  // focus and the view's item pointers survive, but indexes do not.
  auto& items = FItems->FItems;
  auto less = [&](const std::unique_ptr<TListItem>& a, const std::unique_ptr<TListItem>& b) {
    // SortProc comes first, then OnCompare, then the captions. Only a negative result puts a
    // before b.
    if (SortProc)
      return SortProc(reinterpret_cast<LPARAM>(a.get()), reinterpret_cast<LPARAM>(b.get()), Data) < 0;
    Integer compare = 0;
    if (OnCompare) OnCompare(this, a.get(), b.get(), static_cast<Integer>(Data), compare);
    else compare = AnsiCompareText(a->FCaption, b->FCaption);
    return compare < 0;
  };
  FinishEdit(false);
  // Stable, so items that compare equal keep their order, and an earlier sort by another key still
  // shows among them.
  std::stable_sort(items.begin(), items.end(), less);
  Invalidate();
  return true;
}

// Without a SortProc, an assigned OnCompare still decides the order; captions are compared only
// when there is none.
bool TCustomListView::AlphaSort() { return CustomSort(nullptr, 0); }
