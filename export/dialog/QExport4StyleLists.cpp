/*
 * Keeps a list view and the styles behind its items in step. An item carries its style as a raw
 * data pointer, and deleting the item frees the style once OwnItemStyles has been called for that
 * list. Adding and removing strip styles wrap their changes in BeginUpdate and EndUpdate and then
 * focus the list, while moving swaps data pointers and leaves the items in place.
 */
#include "export/dialog/QExport4StyleLists.h"

#include <algorithm>

#include "platform/controls/Forms.h"
#include "platform/system/NumberText.h"

namespace QExport4 {

void OwnItemStyles(TListView* List) {
  // Captures nothing: it also runs while the list and its form are torn down.
  List->OnDeletion = [](TObject*, TListItem* Item) {
    delete static_cast<TPersistent*>(Item->Data());
    Item->SetData(nullptr);
  };
}

TListItem* AddStyleItem(TListView* List, const String& Caption, TPersistent* Style, Integer ImageIndex) {
  TListItem* item = List->Items()->Add();
  item->SetCaption(Caption);
  item->SetData(Style);
  item->SetImageIndex(ImageIndex);
  return item;
}

void SelectStyleItem(TListView* List, TListItem* Item) {
  TListItems* items = List->Items();
  for (Integer i = 0; i < items->Count(); ++i) {
    TListItem* each = items->Item(i);
    if (each == Item) continue;
    each->SetSelected(false);
    each->SetFocused(false);
  }
  if (!Item) return;
  Item->SetSelected(true);
  Item->SetFocused(true);
}

void RenumberStyleItems(TListView* List, const String& Prefix, Integer First) {
  TListItems* items = List->Items();
  for (Integer i = 0; i < items->Count(); ++i) items->Item(i)->SetCaption(Prefix + IntToStr(i + First));
}

namespace {

void FocusList(TListView* List) {
  if (TCustomForm* form = GetParentForm(List); form && List->CanFocus()) form->SetActiveControl(List);
}

}  // namespace

void AddStripStyle(TListView* List, const String& Prefix, TPersistent* Style) {
  List->Items()->BeginUpdate();
  // The count is read before the item is added: in a list of two the new style gets number 3.
  TListItem* item = AddStyleItem(List, Prefix + IntToStr(List->Items()->Count() + 1), Style, 2);
  SelectStyleItem(List, item);
  List->Items()->EndUpdate();
  FocusList(List);
}

void RemoveSelectedStripStyles(TListView* List, const String& Prefix) {
  TListItems* items = List->Items();
  if (!List->Selected()) return;
  items->BeginUpdate();
  const TListItem* focused = List->ItemFocused();
  // Taken before the deletions, which shift the indexes and may free the focused item itself.
  const Integer place = focused ? focused->Index() : items->Count() - 1;
  // Runs downwards so that a deletion does not shift the items still to be visited.
  for (Integer i = items->Count() - 1; i >= 0; --i)
    if (items->Item(i)->Selected()) items->Item(i)->Delete();
  // With five items, the focus at 3 and items 3 and 4 deleted, three remain and min(3, 2) selects
  // the last one.
  if (items->Count() > 0) SelectStyleItem(List, items->Item(std::min(place, items->Count() - 1)));
  RenumberStyleItems(List, Prefix);
  items->EndUpdate();
  FocusList(List);
}

void MoveStripStyle(TListView* List, Integer Delta) {
  TListItem* item = List->ItemFocused();
  if (!item) return;
  const Integer other = item->Index() + Delta;
  if (other < 0 || other >= List->Items()->Count()) return;
  TListItem* neighbour = List->Items()->Item(other);
  // A plain exchange of pointers: each item still owns exactly one style, so OnDeletion frees each
  // of them once.
  void* data = item->Data();
  item->SetData(neighbour->Data());
  neighbour->SetData(data);
  const bool selected = item->Selected();
  item->SetSelected(neighbour->Selected());
  neighbour->SetSelected(selected);
  neighbour->SetFocused(true);
}

void UpdateStripButtons(TListView* List, TControl* Remove, TControl* Up, TControl* Down, bool DisableWithoutFocus) {
  const TListItem* item = List->ItemFocused();
  if (!item) {
    if (!DisableWithoutFocus) return;
    for (TControl* button : {Remove, Up, Down}) button->SetEnabled(false);
    return;
  }
  Remove->SetEnabled(item->Index() >= 0);
  Up->SetEnabled(item->Index() > 0);
  Down->SetEnabled(item->Index() < List->Items()->Count() - 1);
}

}  // namespace QExport4
