#pragma once
// What the item controls (list view, tree view) share in telling themselves what happens, as the
// native controls tell their owner: the notification sent to the control itself as CN_NOTIFY,
// so a descendant can answer it in Dispatch, and the press on an item that becomes a drag.

#include <utility>

#include "platform/controls/Controls.h"

// A left or right click on the control: a left click is told with the press, a right click with
// the release of a press that did not become a drag; a non-zero answer to NM_RCLICK keeps the
// context menu away.
enum : UINT { NM_CLICK = 0u - 2u, NM_RCLICK = 0u - 5u };

// Fills in the control's window and Code and sends Header to the control as CN_NOTIFY; returns
// the answer.
LRESULT NotifySelf(TWinControl* Control, UINT Code, NMHDR& Header);

// True when To lies beyond the system's drag distance from From.
bool BeyondDragDistance(TPoint From, TPoint To);

// A press on an item that becomes a drag once the pointer moves beyond the drag distance with
// the pressing button still held; one drag per press. A press that never dragged is a click when
// its button goes up: the view tells a right click only then, so a right-button drag is never
// preceded by the click's context menu.
template <class TItem>
class TItemPress {
public:
  void Press(TItem* Item, TMouseButton Button, TPoint At) {
    FItem = Item;
    FButton = Button;
    FAt = At;
    FHeld = true;
    FDragged = false;
    FMenuTaken = false;
  }
  // The item goes (any item when nullptr): the press can no longer drag it.
  void Forget(const TItem* Item = nullptr) {
    if (Item == nullptr || Item == FItem) FItem = nullptr;
  }
  // The pressed item when a move to Pos with the buttons of Shift drags it, else nullptr; the
  // press is over once it has dragged.
  TItem* Dragged(TShiftState Shift, TPoint Pos) {
    if (FItem == nullptr || !Shift.Contains(FButton == mbLeft ? ssLeft : ssRight) || !BeyondDragDistance(FAt, Pos))
      return nullptr;
    FDragged = true;
    return std::exchange(FItem, nullptr);
  }
  // Button went up: true when that ends a press of Button that never dragged, a click. After a
  // drag the release's context menu is taken (MenuTaken); a release without a press of its own
  // here leaves the menu to the window's default.
  bool Released(TMouseButton Button) {
    const bool own = FHeld && FButton == Button;
    if (own) {
      FHeld = false;
      FItem = nullptr;
    }
    FMenuTaken = own && FDragged;
    return own && !FDragged;
  }
  TMouseButton Button() const { return FButton; }
  // Where the press was, in client coordinates.
  TPoint At() const { return FAt; }
  // Whether the last release's context menu is taken: by a drag, or by the right click's answer.
  bool MenuTaken() const { return FMenuTaken; }
  void SetMenuTaken(bool Value) { FMenuTaken = Value; }

private:
  TItem* FItem = nullptr;
  TMouseButton FButton = mbLeft;
  TPoint FAt;
  bool FHeld = false;     // the pressing button is still down
  bool FDragged = false;  // the press became a drag
  bool FMenuTaken = false;
};
