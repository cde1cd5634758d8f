// The data view under the pointer: dragging, the wheel and the zoom box scroll and zoom the
// axes; selection and the popup menu.

#include <cstdlib>

#include "charting/plot/iPlotComponent.h"
#include "charting/plot/iPlotDataView.h"
#include "charting/plot/iPlotToolBar.h"
#include "platform/system/StringUtils.h"

// Reads the first toolbar afresh on each call, so the answer can change between a press and the
// moves after it. Select wins over the zoom box and the zoom box over axes control. With
// FAxesControlAllowInSelectMode set, an active select button is passed over and the later tests
// decide.
TiPlotDataViewMouseMode TiPlotDataView::MouseMode() const {
  TiPlotComponent* plot = Owner();
  TiPlotToolBar* toolBar = plot->ToolBarCount() > 0 ? plot->GetToolBar(0) : nullptr;
  if (toolBar != nullptr && toolBar->SelectActive() && !FAxesControlAllowInSelectMode) return ipdvmmSelect;
  if (toolBar != nullptr && toolBar->ZoomBoxActive()) return ipdvmmZoomBox;
  if (FAxesControlEnabled) return ipdvmmAxesControl;
  return ipdvmmNone;
}

// Without FDirectionLock both kinds of axis get Action; with it, FDirectionLockXAxis picks X or Y.
// The lock outlives the call, so a caller has to set or clear it first.
template <class F>
void TiPlotDataView::ForEachAxis(F Action) {
  TiPlotComponent* plot = Owner();
  if (!FDirectionLock || FDirectionLockXAxis)
    for (Integer i = 0; i < plot->XAxisCount(); ++i) Action(plot->GetXAxis(i));
  if (!FDirectionLock || !FDirectionLockXAxis)
    for (Integer i = 0; i < plot->YAxisCount(); ++i) Action(plot->GetYAxis(i));
}

void TiPlotDataView::DoMouseLeft(const TiPlotMouseData& MouseData) {
  // Drops a lock left by an earlier wheel turn, so axes of both kinds see the press. A drag picks
  // its own lock later, in DoMouseMove.
  FDirectionLock = false;
  FMouseDownLeft = true;
  const TiPlotDataViewMouseMode mode = MouseMode();
  if (mode == ipdvmmZoomBox) {
    Owner()->DisableAllTracking();
    // Both corners start at the press, so a release without movement fails the strict comparisons
    // in DoMouseUp and zooms nothing.
    FMouseDownX = FMouseMoveX = MouseData.X;
    FMouseDownY = FMouseMoveY = MouseData.Y;
    FZoomBoxActive = true;
    DoInvalidateNow();
  } else if (mode == ipdvmmAxesControl) {
    FMouseDownX = MouseData.X;
    FMouseDownY = MouseData.Y;
    ForEachAxis([&](TiPlotAxis* axis) { axis->DoMouseLeft(MouseData); });
  }
}

void TiPlotDataView::DoMouseRight(const TiPlotMouseData& MouseData) {
  if (MouseMode() != ipdvmmAxesControl) return;
  FMouseDownRight = true;
  FMouseDownX = FMouseMoveX = MouseData.X;
  FMouseDownY = FMouseMoveY = MouseData.Y;
}

void TiPlotDataView::DoMouseMove(const TiPlotMouseData& MouseData) {
  if (!FMouseDownLeft && !FMouseDownRight) return;
  if (FZoomBoxActive) {
    // During a double click the box keeps its corners.
    if (MouseData.DblClickActive) return;
    FMouseMoveX = MouseData.X;
    FMouseMoveY = MouseData.Y;
    DoInvalidateNow();
    return;
  }
  if (MouseMode() != ipdvmmAxesControl) return;
  if (FMouseDownRight) {
    // A right drag becomes a zoom box (and no menu) once it leaves the 5-pixel square.
    if (std::abs(MouseData.X - FMouseDownX) <= 5 && std::abs(MouseData.Y - FMouseDownY) <= 5) return;
    FMouseMoveX = MouseData.X;
    FMouseMoveY = MouseData.Y;
    // Later moves take the branch at the top, so returning to within 5 pixels does not cancel the
    // box. With a press at X 100 and Y unchanged, X 105 is still a click and 106 starts the box.
    FZoomBoxActive = true;
    ClearMouseDownPopup();
    Owner()->DisableAllTracking();
    DoInvalidateNow();
    return;
  }
  const bool shift = ShiftState().Contains(ssShift);
  switch (FAxesControlMouseStyle) {
    case ipacsXAxis:
    case ipacsYAxis:
      FDirectionLock = true;
      // The inequality acts as an exclusive or: the X style gives true != false, the X axes, and
      // with Shift true != true, the Y axes. It is worked out at each move, so Shift can switch
      // the axes in mid-drag.
      FDirectionLockXAxis = (FAxesControlMouseStyle == ipacsXAxis) != shift;
      break;
    case ipacsBoth:
      // With Shift the first clear movement picks the kind of axis.
      if (shift && !FDirectionLock) {
        if (std::abs(MouseData.X - FMouseDownX) > 3) FDirectionLock = FDirectionLockXAxis = true;
        // Tested last, so the Y axes win when one move passes 3 pixels both ways: from (50, 50) to
        // (54, 54) locks to Y. The lock then holds even if Shift is let go.
        if (std::abs(MouseData.Y - FMouseDownY) > 3) {
          FDirectionLock = true;
          FDirectionLockXAxis = false;
        }
      }
      break;
    case ipacsNone: return;
  }
  ForEachAxis([&](TiPlotAxis* axis) { axis->DoMouseMove(MouseData); });
}

void TiPlotDataView::DoMouseUp(const TiPlotMouseData& MouseData) {
  // After Escape in iKeyDown both flags are clear, so the release that follows stops here and
  // reports no click.
  if (!FMouseDownLeft && !FMouseDownRight) return;
  if (FZoomBoxActive) {
    // Only a box dragged to the right and downwards zooms.
    if (!MouseData.DblClickActive && FMouseDownX < FMouseMoveX && FMouseMoveY > FMouseDownY) {
      TRect box(FMouseDownX, FMouseDownY, FMouseMoveX, FMouseMoveY);
      bool cancel = false;
      if (Owner()->OnBeforeZoomBox.Assigned()) Owner()->OnBeforeZoomBox(box, cancel);
      if (!cancel) {
        // The box has both a width and a height, so both kinds of axis must zoom, whatever lock a
        // wheel turn left behind.
        FDirectionLock = false;
        ForEachAxis([&](TiPlotAxis* axis) { axis->ZoomToPixelRect(box); });
      }
      DoInvalidateNow();
    }
  } else if (MouseMode() == ipdvmmAxesControl) {
    // Unlocks first, so that axes kept out of the drag still get the release matching the press
    // they had in DoMouseLeft.
    FDirectionLock = false;
    ForEachAxis([&](TiPlotAxis* axis) { axis->DoMouseUp(MouseData); });
  }
  if (iHitTest(MouseData)) Owner()->DoObjectClick(this);
  FMouseDownLeft = false;
  FMouseDownRight = false;
  FZoomBoxActive = false;
  DoInvalidateNow();
}

// Returns true once the turn has been offered to the axes, even if the plot has none of the chosen
// kind. The lock set here stays after the turn.
bool TiPlotDataView::DoMouseWheel(Integer WheelDelta, TShiftState Shift, Integer X, Integer Y) {
  if (MouseMode() != ipdvmmAxesControl) return false;
  const bool shift = Shift.Contains(ssShift);
  switch (FAxesControlWheelStyle) {
    case ipacsXAxis:
    case ipacsYAxis:
      FDirectionLock = true;
      FDirectionLockXAxis = (FAxesControlWheelStyle == ipacsXAxis) != shift;
      break;
    case ipacsBoth: FDirectionLock = false; break;
    case ipacsNone: return false;
  }
  ForEachAxis([&](TiPlotAxis* axis) { axis->DoMouseWheel(WheelDelta, Shift, X, Y); });
  return true;
}

void TiPlotDataView::iKeyDown(Word& CharCode, TShiftState Shift, TPopupMenu* PopupMenu) {
  TiPlotLayoutObject::iKeyDown(CharCode, Shift, PopupMenu);
  if (CharCode == VK_ESCAPE && FZoomBoxActive) {
    // The gesture ends with the box: the buttons still held neither bring it back nor zoom.
    FZoomBoxActive = false;
    FMouseDownLeft = false;
    FMouseDownRight = false;
    DoInvalidateNow();
  }
}

TCursor TiPlotDataView::GetMouseCursor(TPoint Point) {
  TCursor cursor = TiPlotLayoutObject::GetMouseCursor(Point);
  // The edges count as inside. Outside them the base class's cursor stands.
  if (Point.X >= Left() && Point.X <= Right() && Point.Y >= Top() && Point.Y <= Bottom()) {
    switch (MouseMode()) {
      case ipdvmmZoomBox: cursor = crDrag; break;
      case ipdvmmAxesControl: cursor = crHandPoint; break;
      default: cursor = crDefault; break;
    }
  }
  Owner()->DoObjectGetMouseCursor(this, cursor);
  return cursor;
}

void TiPlotDataView::PreparePopupMenu(TPopupMenu* PopupMenu) {
  TiPlotLayoutObject::PreparePopupMenu(PopupMenu);
  AddEditMenuItem(PopupMenu);
}

void TiPlotDataView::NotificationRemove(TObject* Sender) {
  // Clears the pointer so the view does not keep one to a removed axis.
  if (Sender == FXAxis) FXAxis = nullptr;
  if (Sender == FYAxis) FYAxis = nullptr;
}

void TiPlotDataView::NotificationRename(TObject* Sender) {
  if (IsRenamedAxis<TiPlotXAxis>(Sender, FXAxis, FGridXAxisName))
    SetGridXAxisName(static_cast<TiPlotAxis*>(Sender)->Name());
  if (IsRenamedAxis<TiPlotYAxis>(Sender, FYAxis, FGridYAxisName))
    SetGridYAxisName(static_cast<TiPlotAxis*>(Sender)->Name());
}

void TiPlotDataView::NotificationSetFocus(TObject* Sender) {
  if (OtherSelectedObject(Sender) != nullptr) SetUserSelected(false);
}
