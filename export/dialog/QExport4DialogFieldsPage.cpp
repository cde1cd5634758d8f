// The Fields page's drag and drop: between the two lists an item moves as the buttons move it;
// inside a list it takes the place of the item it is dropped on.

#include "export/dialog/QExport4DialogForm.h"
#include "platform/controls/ListView.h"

namespace QExport4 {

void TQExport4DialogF::MoveInsideList(TListView* List, TListItem* Item, Integer Index) {
  TListItems* items = List->Items();
  const Integer from = Item->Index();
  if (Index == from) return;
  // Removing the item first shifts the later places by one.
  TListItem* moved = items->Insert(Index > from ? Index + 1 : Index);
  moved->SetCaption(Item->Caption());
  moved->SubItems()->Assign(Item->SubItems());
  moved->SetData(Item->Data());
  moved->SetImageIndex(Item->ImageIndex());
  Item->Delete();
  moved->SetFocused(true);
  moved->SetSelected(true);
  MarkXLSExportedFields();
}

void TQExport4DialogF::DropField(TListView* Target, TListView* Source, Integer X, Integer Y) {
  TListItem* dragged = Source->Selected();
  if (!dragged) return;
  TListItem* under = Target->GetItemAt(X, Y);
  if (Source != Target) {
    const Integer index = Target == AvailableList() ? AvailableInsertIndex(dragged) : (under ? under->Index() : -1);
    MoveFieldItem(dragged, Target, index);
  } else if (Target == AvailableList()) {
    // Onto the item under the mouse, just after it when dragged downwards.
    if (under) MoveInsideList(Target, dragged, under->Index());
  } else {
    MoveInsideList(Target, dragged, under ? under->Index() - (under->Index() > dragged->Index() ? 1 : 0)
                                          : Target->Items()->Count() - 1);
  }
}

void TQExport4DialogF::BindFieldsDragging() {
  for (TListView* list : {AvailableList(), ExportedList()}) {
    list->SetDragMode(dmAutomatic);
    list->OnDragOver = [](TObject*, TObject* Source, Integer, Integer, TDragState, bool& Accept) {
      Accept = dynamic_cast<TListView*>(Source) != nullptr;
    };
    list->OnDragDrop = [this, list](TObject*, TObject* Source, Integer X, Integer Y) {
      if (auto* source = dynamic_cast<TListView*>(Source)) DropField(list, source, X, Y);
    };
  }
}

}  // namespace QExport4
