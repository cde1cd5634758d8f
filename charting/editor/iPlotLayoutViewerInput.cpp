// TiPlotLayoutViewer: pressing, hovering, dragging, sizing and dropping blocks.

#include <cstdlib>

#include "charting/editor/iPlotLayoutViewer.h"
#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotDataView.h"
#include "charting/plot/iPlotLabel.h"
#include "charting/plot/iPlotLayoutManager.h"
#include "charting/plot/iPlotLegend.h"
#include "charting/plot/iPlotTable.h"
#include "charting/plot/iPlotToolBar.h"
#include "platform/system/MathUtils.h"

namespace {

// How near (in pixels) to a block's end the pointer must be to size it.
constexpr Integer kSizingReach = 6;
// Sizing moves an end in whole steps of this many percent of the data view.
constexpr double kSizingStep = 1.25;

template <class T>
bool Is(const TiPlotLayoutObject* Object) {
  return dynamic_cast<const T*>(Object) != nullptr;
}

// Merging into a strip is offered only where the kinds can share a side.
bool CanMerge(const TiPlotLayoutObject* Dragged, const TiPlotLayoutObject* Occupant) {
  if (Is<TiPlotAxis>(Dragged)) return Is<TiPlotAxis>(Occupant);
  if (Is<TiPlotLabel>(Dragged)) return Is<TiPlotLabel>(Occupant) || Is<TiPlotLegend>(Occupant);
  if (Is<TiPlotLegend>(Dragged)) return Is<TiPlotLabel>(Occupant);
  return false;
}

}  // namespace

void TiPlotLayoutViewer::iMouseDown(TMouseButton, TShiftState Shift, Integer X, Integer Y) {
  TiPlotLayoutObject* object = GetMouseOverBlock(X, Y);
  if (object == nullptr || Is<TiPlotDataView>(object) || Is<TiPlotToolBar>(object)) return;
  FSelectedBlock = object;
  FMouseDownX = X;
  FMouseDownY = Y;
  FMouseDown = true;
  if (!Shift.Contains(ssLeft)) FInsertDirection = iidMerge;
  if (FResizeBlock != nullptr) {
    FEditMode = ilemSize;
    FMouseDownStartPercent = FSelectedBlock->StartPercent();
    FMouseDownStopPercent = FSelectedBlock->StopPercent();
  } else {
    FEditMode = ilemDrag;
  }
  RequestRepaint();
}

void TiPlotLayoutViewer::iMouseMove(TShiftState Shift, Integer X, Integer Y) {
  SetCursor(crDefault);
  // Only the left button drags.
  if (FEditMode == ilemDrag && !Shift.Contains(ssLeft)) return;
  FOverLayoutObject = nullptr;
  FDragOverRefBlock2 = nullptr;
  TiPlotLayoutObject* object = GetMouseOverBlock(X, Y);
  TBlockObject* strip = GetMouseOverBlock2(X, Y);
  switch (FEditMode) {
    case ilemNone:
      HoverOver(object, X, Y);
      break;
    case ilemDrag:
      if (FMouseDown && !DragOver(object, strip, X, Y)) return;
      break;
    case ilemSize:
      if (FMouseDown) SizeTo(X, Y);
      break;
  }
  RequestRepaint();
}

void TiPlotLayoutViewer::HoverOver(TiPlotLayoutObject* Object, Integer X, Integer Y) {
  if (Object == nullptr) {
    FResizeBlock = nullptr;
    return;
  }
  if (!Is<TiPlotAxis>(Object) && !Is<TiPlotLabel>(Object) && !Is<TiPlotTable>(Object) && !Is<TiPlotLegend>(Object))
    return;
  const TRect r = Object->LayoutRect();
  // Objects start at the left (rows) or at the bottom (columns) of the data view.
  const Integer toStart = Object->IsHorz() ? X - r.Left : r.Bottom - Y;
  const Integer toStop = Object->IsHorz() ? r.Right - X : Y - r.Top;
  if (std::abs(toStart) <= kSizingReach || std::abs(toStop) <= kSizingReach) {
    FSizingSide = std::abs(toStart) <= kSizingReach ? ilssStart : ilssStop;
    SetCursor(Object->IsHorz() ? crSizeWE : crSizeNS);
    FResizeBlock = Object;
  } else {
    SetCursor(crDefault);
    FResizeBlock = nullptr;
  }
}

bool TiPlotLayoutViewer::DragOver(TiPlotLayoutObject* Object, TBlockObject* Strip, Integer X, Integer Y) {
  if (Object != nullptr && !Is<TiPlotDataView>(Object) && Object != FSelectedBlock &&
      Object->Horizontal() == FSelectedBlock->Horizontal() && Object->ZOrder() == FSelectedBlock->ZOrder())
    FOverLayoutObject = Object;
  if (Strip == nullptr) return true;
  const TiPlotLayoutObject* occupant = FindRowOccupant(Strip);
  // An axis scales its data view along one direction: it stays a row or a column.
  if (Is<TiPlotAxis>(FSelectedBlock) && Strip->Horizontal != FSelectedBlock->Horizontal()) return true;
  FDragOverRefBlock2 = Strip;
  if (occupant == nullptr) return false;
  const TRect& r = Strip->ARect;
  const Integer h = r.Bottom - r.Top, w = r.Right - r.Left;
  // Rows: the lower part goes below (a lower place), the upper part above. Columns: the left
  // part goes below, the right part above. With merging, the middle third merges.
  if (!CanMerge(FSelectedBlock, occupant)) {
    if (Strip->Horizontal)
      FInsertDirection = Y > r.Top + h / 2 ? iidBelow : iidAbove;
    else
      FInsertDirection = X < r.Left + w / 2 ? iidBelow : iidAbove;
  } else if (Strip->ToolBar) {
    // Nothing goes above the toolbar, nor into its place.
    if (Y > r.Top + 2 * h / 3)
      FInsertDirection = iidBelow;
    else
      FDragOverRefBlock2 = nullptr;
  } else if (Strip->Horizontal) {
    FInsertDirection = Y > r.Top + 2 * h / 3 ? iidBelow : Y > r.Top + h / 3 ? iidMerge : iidAbove;
  } else {
    FInsertDirection = X < r.Left + w / 3 ? iidBelow : X < r.Left + 2 * w / 3 ? iidMerge : iidAbove;
  }
  return true;
}

void TiPlotLayoutViewer::SizeTo(Integer X, Integer Y) {
  const bool vertical = FSelectedBlock->IsVert();
  const Integer span = vertical ? FDataViewHeight : FDataViewWidth;
  if (span <= 0) return;
  const double moved = vertical ? double(FMouseDownY - Y) / span * 100 : double(X - FMouseDownX) / span * 100;
  const double snapped = static_cast<double>(Round(moved / kSizingStep)) * kSizingStep;
  if (FSizingSide == ilssStart)
    FSelectedBlock->SetStartPercent(FMouseDownStartPercent + snapped);
  else
    FSelectedBlock->SetStopPercent(FMouseDownStopPercent + snapped);
}

void TiPlotLayoutViewer::iMouseUp(TMouseButton, TShiftState, Integer, Integer) {
  FMouseDown = false;
  bool changed = false;
  if (FEditMode == ilemDrag)
    changed = Drop();
  else if (FEditMode == ilemSize)
    changed = FSelectedBlock != nullptr;
  FEditMode = ilemNone;
  SetCursor(crDefault);
  FOverLayoutObject = nullptr;
  FDragOverRefBlock2 = nullptr;
  FSelectedBlock = nullptr;
  FResizeBlock = nullptr;
  RequestRepaint();
  // Last, so that the handler finds the drag over.
  if (changed && OnChange) OnChange(this);
}

bool TiPlotLayoutViewer::Drop() {
  TiPlotLayoutObject* dragged = FSelectedBlock;
  const TBlockObject* strip = FDragOverRefBlock2;
  if (dragged == nullptr || strip == nullptr || FLayoutManager == nullptr) return false;
  if (FOverLayoutObject != nullptr) {
    const double start = dragged->StartPercent(), stop = dragged->StopPercent();
    dragged->SetStartStopPercent(FOverLayoutObject->StartPercent(), FOverLayoutObject->StopPercent());
    FOverLayoutObject->SetStartStopPercent(start, stop);
    return true;
  }
  // Every place holds an object while the places are numbered without gaps, so a strip with
  // nothing else in it is the dragged object's own: dropping it there changes nothing.
  const TiPlotLayoutObject* occupant = FindRowOccupant(strip);
  if (occupant == nullptr) return false;
  if (strip->Horizontal != dragged->Horizontal()) {
    FLayoutManager->RemoveZOrder(dragged);
    dragged->SetHorizontal(!dragged->Horizontal());
    FLayoutManager->InsertZOrder(dragged, occupant->ZOrder(), FInsertDirection);
    return true;
  }
  if (FInsertDirection == iidMerge) {
    std::vector<TiPlotLayoutObject*> sharing = StripObjects(strip);
    sharing.push_back(dragged);
    const double share = 100.0 / static_cast<double>(sharing.size());
    for (std::size_t k = 0; k < sharing.size(); ++k) {
      sharing[k]->SetStopPercent(share * static_cast<double>(k + 1));
      sharing[k]->SetStartPercent(share * static_cast<double>(k));
    }
  }
  // The occupant's place is read after the removal, which closes the gap the dragged object
  // may leave below it.
  FLayoutManager->RemoveZOrder(dragged);
  FLayoutManager->InsertZOrder(dragged, occupant->ZOrder(), FInsertDirection);
  if (FInsertDirection != iidMerge) {
    dragged->SetStartPercent(0);
    dragged->SetStopPercent(100);
  }
  return true;
}

std::vector<TiPlotLayoutObject*> TiPlotLayoutViewer::StripObjects(const TBlockObject* Strip) const {
  std::vector<TiPlotLayoutObject*> objects;
  for (Integer i = 0; i < FLayoutManager->Count(); ++i) {
    TiPlotLayoutObject* object = FLayoutManager->GetItem(i);
    if (object == FSelectedBlock || Is<TiPlotDataView>(object)) continue;
    if (object->Horizontal() == Strip->Horizontal && object->ZOrder() == Strip->ZOrder) objects.push_back(object);
  }
  return objects;
}

TiPlotLayoutObject* TiPlotLayoutViewer::FindRowOccupant(const TBlockObject* Strip) const {
  const TiPlotLayoutObject* otherPlace = Strip->Horizontal
                                             ? static_cast<const TiPlotLayoutObject*>(FLayoutManager->DataViewVert())
                                             : FLayoutManager->DataViewHorz();
  for (TiPlotLayoutObject* object : StripObjects(Strip))
    if (object != otherPlace) return object;
  return nullptr;
}
