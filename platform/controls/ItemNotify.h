#pragma once
// What the item controls (list view, tree view) share in telling themselves what happens, as the
// native controls tell their owner: the notification sent to the control itself as CN_NOTIFY,
// so a descendant can answer it in Dispatch, and the press on an item that becomes a drag.

#include <utility>

#include "platform/controls/Controls.h"

// A left or right click on the control, sent with the press as the native controls send it from
// their button-down handling; a non-zero answer to NM_RCLICK keeps the context menu away.
enum : UINT { NM_CLICK = 0u - 2u, NM_RCLICK = 0u - 5u };

// Fills in the control's window and Code and sends Header to the control as CN_NOTIFY; returns
// the answer.
LRESULT NotifySelf(TWinControl* Control, UINT Code, NMHDR& Header);

// True when To lies beyond the system's drag distance from From.
bool BeyondDragDistance(TPoint From, TPoint To);

// A press on an item that becomes a drag once the pointer moves beyond the drag distance with
// the pressing button still held; one drag per press.
template <class TItem>
class TItemPress {
public:
  void Press(TItem* Item, TMouseButton Button, TPoint At) {
    FItem = Item;
    FButton = Button;
    FAt = At;
    FMenuTaken = false;
  }
  // Ends the press on Item (any item when nullptr): its button went up, or the item goes.
  void Forget(const TItem* Item = nullptr) {
    if (Item == nullptr || Item == FItem) FItem = nullptr;
  }
  // The pressed item when a move to Pos with the buttons of Shift drags it, else nullptr; the
  // press is over once it has dragged.
  TItem* Dragged(TShiftState Shift, TPoint Pos) {
    if (FItem == nullptr || !Shift.Contains(FButton == mbLeft ? ssLeft : ssRight) || !BeyondDragDistance(FAt, Pos))
      return nullptr;
    return std::exchange(FItem, nullptr);
  }
  TMouseButton Button() const { return FButton; }
  // Where the press was, in client coordinates.
  TPoint At() const { return FAt; }
  // Whether the right-click notification's answer took the press's context menu.
  bool MenuTaken() const { return FMenuTaken; }
  void SetMenuTaken(bool Value) { FMenuTaken = Value; }

private:
  TItem* FItem = nullptr;
  TMouseButton FButton = mbLeft;
  TPoint FAt;
  bool FMenuTaken = false;
};
