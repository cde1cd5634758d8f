#pragma once
// The style lists of the export form's XLSX, DOCX, ODS and ODT pages: each list item owns one
// style object through its data, freed when the item goes. The strip style lists are edited with
// add, remove and move buttons; their captions are a prefix and the 1-based position.

#include "platform/controls/ListView.h"

class TControl;

namespace QExport4 {

// The style item Item owns; nullptr for no item or a style of another class.
template <class S>
S* ItemStyle(const TListItem* Item) {
  return Item ? dynamic_cast<S*>(static_cast<TPersistent*>(Item->Data())) : nullptr;
}

// From now on List's items free their styles when they are deleted.
void OwnItemStyles(TListView* List);
// Appends an item owning Style.
TListItem* AddStyleItem(TListView* List, const String& Caption, TPersistent* Style, Integer ImageIndex);
// Item alone is selected and focused.
void SelectStyleItem(TListView* List, TListItem* Item);
// Captions: Prefix followed by the position counted from First.
void RenumberStyleItems(TListView* List, const String& Prefix, Integer First = 1);

// Appends a strip style captioned Prefix and the new count, selected and focused, and gives the
// list the input focus.
void AddStripStyle(TListView* List, const String& Prefix, TPersistent* Style);
// Deletes the selected items; the item at the old focused place (or the last) is then selected,
// and the rest renumbered.
void RemoveSelectedStripStyles(TListView* List, const String& Prefix);
// Exchanges the styles of the focused item and its neighbour Delta away; the selection follows
// the moved style, the captions stay. Nothing without a focused item or neighbour.
void MoveStripStyle(TListView* List, Integer Delta);
// With a focused item: Remove enabled, Up unless it is first, Down unless it is last. Without
// one the buttons are disabled when DisableWithoutFocus, else left as they are.
void UpdateStripButtons(TListView* List, TControl* Remove, TControl* Up, TControl* Down, bool DisableWithoutFocus);

}  // namespace QExport4
