// The layout computation: the layout manager's side lists turned into rectangles. Objects of
// one place get the place's full depth; the places of each side stack outward from the data
// view; along the side each object covers its StartPercent..StopPercent stretch; the ends of a
// side reserve room for what sticks out of the objects there (half a tick label, say), except
// where two objects share a place and abut. Cartesian axes take no room and lie inside the data
// view; at the end the data view ends exactly where the axis scales end.

#include <algorithm>
#include <cmath>

#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotComponent.h"
#include "charting/plot/iPlotDataView.h"
#include "charting/plot/iPlotLabel.h"
#include "charting/plot/iPlotLegend.h"
#include "charting/plot/iPlotTable.h"
#include "charting/plot/iPlotToolBar.h"

namespace {

using TObjects = std::vector<TiPlotLayoutObject*>;

bool IsCartesian(const TiPlotLayoutObject* Object) {
  const auto* axis = dynamic_cast<const TiPlotAxis*>(Object);
  return axis != nullptr && axis->IsCartesian();
}

template <class K>
bool Is(const TObject* Object) {
  return dynamic_cast<const K*>(Object) != nullptr;
}

// Rounds halves to the even neighbour.
Integer Round(double Value) { return static_cast<Integer>(std::nearbyint(Value)); }

void CopyVisible(const TiPlotSideList& List, TObjects& Visible) {
  Visible.clear();
  for (Integer i = 0; i < List.Count(); ++i)
    if (List.Items(i)->Visible()) Visible.push_back(List.Items(i));
}

// Objects sharing a place abut along the side: the earlier one stops stacked, the later one
// starts stacked, and neither reserves end room at the shared end.
void MarkStacking(const TObjects& Objects) {
  for (TiPlotLayoutObject* object : Objects) {
    object->SetStartStacked(false);
    object->SetStopStacked(false);
  }
  TiPlotLayoutObject* previous = nullptr;
  Integer lastZOrder = -1;
  for (TiPlotLayoutObject* object : Objects) {
    if (IsCartesian(object)) continue;
    if (object->ForceStacking()) {
      object->SetStartStacked(true);
      object->SetStopStacked(true);
    } else if (object->ZOrder() != lastZOrder) {
      lastZOrder = object->ZOrder();
    } else if (previous != nullptr) {
      previous->SetStopStacked(true);
      object->SetStartStacked(true);
    }
    previous = object;
  }
}

struct TSideRoom {
  Integer StartOverhang = 0;
  Integer StopOverhang = 0;
  Integer Depth = 0;
};

TSideRoom MeasureSide(const TObjects& Objects, TCanvas* Canvas) {
  TSideRoom room;
  Integer placeZOrder = 0, placeDepth = 0;
  bool inPlace = false;
  for (TiPlotLayoutObject* object : Objects) {
    if (IsCartesian(object)) continue;
    const Integer overhang = object->GetRequiredOverhang(Canvas);
    if (!object->StartStacked()) room.StartOverhang = std::max(room.StartOverhang, overhang);
    if (!object->StopStacked()) room.StopOverhang = std::max(room.StopOverhang, overhang);
    if (!inPlace || object->ZOrder() != placeZOrder) {
      room.Depth += placeDepth;
      placeZOrder = object->ZOrder();
      placeDepth = 0;
      inPlace = true;
    }
    placeDepth = std::max(placeDepth, object->GetRequiredWidth(Canvas));
  }
  room.Depth += placeDepth;
  return room;
}

// The depth of the place an object stands in (the largest required width of its ZOrder).
Integer PlaceDepth(const TObjects& Objects, Integer ZOrder, TCanvas* Canvas) {
  Integer depth = 0;
  for (TiPlotLayoutObject* object : Objects)
    if (!IsCartesian(object) && object->ZOrder() == ZOrder) depth = std::max(depth, object->GetRequiredWidth(Canvas));
  return depth;
}

// Walks a side outward from Start; Place(object, cursor, depth) sets the object's coordinates
// across the side. The cursor moves past a place when the ZOrder changes; Outward is -1 for
// the left and top sides (coordinates fall), +1 for the right and bottom.
template <class F>
void StackSide(const TObjects& Ordered, Integer Start, Integer Outward, TCanvas* Canvas, const TObjects& Side,
               F Place) {
  Integer cursor = Start, depth = 0;
  bool first = true;
  Integer zOrder = 0;
  for (TiPlotLayoutObject* object : Ordered) {
    if (IsCartesian(object)) continue;
    if (first || object->ZOrder() != zOrder) {
      if (!first) cursor += Outward * depth;
      zOrder = object->ZOrder();
      depth = PlaceDepth(Side, zOrder, Canvas);
      first = false;
    }
    Place(object, cursor, depth);
  }
}

}  // namespace

void TiPlotComponent::CalcLayout(TCanvas* Canvas) {
  TiPlotLayoutManager* layout = FMaster->LayoutManager();
  const Integer b = BorderWidth();
  const Integer width = Width(), height = Height();

  CopyVisible(layout->LeftList(), FVisibleListLeft);
  CopyVisible(layout->RightList(), FVisibleListRight);
  CopyVisible(layout->TopList(), FVisibleListTop);
  CopyVisible(layout->BottomList(), FVisibleListBottom);
  for (const TObjects* side : {&FVisibleListLeft, &FVisibleListRight, &FVisibleListTop, &FVisibleListBottom})
    MarkStacking(*side);

  TSideRoom left = MeasureSide(FVisibleListLeft, Canvas), right = MeasureSide(FVisibleListRight, Canvas);
  TSideRoom top = MeasureSide(FVisibleListTop, Canvas), bottom = MeasureSide(FVisibleListBottom, Canvas);
  // Horizontal objects run left to right, vertical ones bottom to top.
  const Integer topRoom = std::max({0, left.StopOverhang, right.StopOverhang});
  const Integer bottomRoom = std::max({0, left.StartOverhang, right.StartOverhang});
  const Integer leftRoom = std::max({0, top.StartOverhang, bottom.StartOverhang});
  const Integer rightRoom = std::max({0, top.StopOverhang, bottom.StopOverhang});
  top.Depth = std::max(top.Depth, topRoom);
  bottom.Depth = std::max(bottom.Depth, bottomRoom);
  left.Depth = std::max(left.Depth, leftRoom);
  right.Depth = std::max(right.Depth, rightRoom);

  const bool toolBarAlone = FVisibleListTop.size() == 1 && Is<TiPlotToolBar>(FVisibleListTop[0]);
  TRect dv;
  dv.Left = left.Depth + b + FOuterMarginLeft;
  dv.Right = width - (right.Depth + b + FOuterMarginRight) - 1;
  dv.Bottom = height - (bottom.Depth + b + FOuterMarginBottom) - 1;
  dv.Top = top.Depth + b + FOuterMarginTop + (toolBarAlone ? topRoom : 0);

  const TObjects leftOutward(FVisibleListLeft.rbegin(), FVisibleListLeft.rend());
  StackSide(leftOutward, dv.Left, -1, Canvas, FVisibleListLeft, [](TiPlotLayoutObject* o, Integer cursor, Integer depth) {
    o->SetLeft(cursor - depth);
    o->SetRight(cursor);
  });
  StackSide(FVisibleListRight, dv.Right, 1, Canvas, FVisibleListRight,
            [](TiPlotLayoutObject* o, Integer cursor, Integer depth) {
              o->SetLeft(cursor);
              o->SetRight(cursor + depth);
            });
  // The top side starts above the corner room, once the axes next to the data view are placed.
  {
    Integer cursor = dv.Top, depth = 0, zOrder = 0;
    bool first = true, roomAdded = false;
    for (TiPlotLayoutObject* object : FVisibleListTop) {
      if (IsCartesian(object)) continue;
      if (first || object->ZOrder() != zOrder) {
        if (!first) cursor -= depth;
        zOrder = object->ZOrder();
        depth = PlaceDepth(FVisibleListTop, zOrder, Canvas);
        first = false;
      }
      if (!roomAdded && !Is<TiPlotAxis>(object)) {
        cursor -= topRoom;
        roomAdded = true;
      }
      object->SetTop(cursor - depth);
      object->SetBottom(cursor);
      if (Is<TiPlotToolBar>(object)) {
        object->SetTop(b);
        object->SetBottom(b + object->GetRequiredWidth(Canvas));
      }
    }
  }
  const TObjects bottomOutward(FVisibleListBottom.rbegin(), FVisibleListBottom.rend());
  StackSide(bottomOutward, dv.Bottom, 1, Canvas, FVisibleListBottom,
            [](TiPlotLayoutObject* o, Integer cursor, Integer depth) {
              o->SetTop(cursor);
              o->SetBottom(cursor + depth);
            });

  TiPlotDataView* view = DataViewCount() > 0 ? GetDataView(0) : nullptr;
  if (view != nullptr) view->SetDrawRect(dv);

  // Along the side.
  for (Integer i = 0; i < layout->Count(); ++i) {
    TiPlotLayoutObject* object = layout->GetItem(i);
    if (Is<TiPlotDataView>(object) || Is<TiPlotDataViewLayout>(object)) continue;
    const double s = object->StartPercent() / 100, e = object->StopPercent() / 100;
    if (object->IsHorz()) {
      if (Is<TiPlotToolBar>(object)) {
        object->SetLeft(b + Round(s * (width - 2 * b)));
        object->SetRight(b + Round(e * (width - 2 * b)) - 1);
      } else if (Is<TiPlotLabel>(object)) {
        const Integer span = width - b - FOuterMarginLeft - FOuterMarginRight;
        object->SetLeft(b + FOuterMarginLeft + Round(s * span));
        object->SetRight(b + FOuterMarginLeft + Round(e * span));
      } else if (Is<TiPlotLegend>(object) || Is<TiPlotTable>(object) || Is<TiPlotAxis>(object)) {
        object->SetLeft(dv.Left + Round(dv.Width() * s));
        object->SetRight(dv.Left + Round(dv.Width() * e));
      }
    } else if (Is<TiPlotLegend>(object) || Is<TiPlotTable>(object) || Is<TiPlotLabel>(object) ||
               Is<TiPlotAxis>(object)) {
      object->SetTop(dv.Bottom - Round(dv.Height() * e));
      object->SetBottom(dv.Bottom - Round(dv.Height() * s));
    }
  }

  // Cartesian axes inside the data view.
  std::vector<TiPlotAxis*> xAxes, yAxes;
  for (Integer i = 0; i < XAxisCount(); ++i) xAxes.push_back(GetXAxis(i));
  for (Integer i = 0; i < YAxisCount(); ++i) yAxes.push_back(GetYAxis(i));
  std::vector<TiPlotAxis*> axes(xAxes);
  axes.insert(axes.end(), yAxes.begin(), yAxes.end());
  for (TiPlotAxis* axis : axes) {
    if (axis->CartesianStyle() == ipcsMaster) {
      if (axis->IsHorz())
        axis->SetDrawRect(TRect(dv.Left, (dv.Top + dv.Bottom) / 2, dv.Right, (dv.Top + dv.Bottom) / 2));
      else
        axis->SetDrawRect(TRect((dv.Left + dv.Right) / 2, dv.Top, (dv.Left + dv.Right) / 2, dv.Bottom));
    } else if (axis->CartesianStyle() == ipcsChild) {
      TiPlotAxis* reference = axis->GetCartesianRefAxis();
      if (reference == nullptr) {
        axis->SetDrawRect(TRect());
      } else {
        const Integer pixel = reference->PositionToPixels(axis->CartesianChildRefValue());
        if (axis->IsHorz())
          axis->SetDrawRect(TRect(dv.Left, pixel, dv.Right, pixel));
        else
          axis->SetDrawRect(TRect(pixel, dv.Top, pixel, dv.Bottom));
      }
    }
  }

  // Aligned axes copy their reference's extent along the side.
  for (TiPlotAxis* axis : axes) {
    TiPlotAxis* reference = axis->GetAlignRefAxis();
    if (reference == nullptr) continue;
    if (axis->IsHorz()) {
      axis->SetLeft(reference->Left());
      axis->SetRight(reference->Right());
    } else {
      axis->SetTop(reference->Top());
      axis->SetBottom(reference->Bottom());
    }
    axis->SetStartStacked(reference->StartStacked());
    axis->SetStopStacked(reference->StopStacked());
    axis->CalcScaleRect(Canvas);
  }

  // The data view ends where the axis scales end: the Y axes bound it across their direction,
  // the X axes along theirs. Without an axis of a kind it keeps the layout's extent there.
  for (TiPlotAxis* axis : axes) axis->CalcScaleRect(Canvas);
  if (view == nullptr) return;
  TRect final = dv;
  const auto fitTo = [&final, width, height](const std::vector<TiPlotAxis*>& Kind, bool LeftToRight) {
    if (Kind.empty()) return;
    Integer from = LeftToRight ? width : height, to = 0;
    for (TiPlotAxis* axis : Kind) {
      const TRect scale = axis->ScaleRect();
      from = std::min(from, LeftToRight ? scale.Left : scale.Top);
      to = std::max(to, LeftToRight ? scale.Right : scale.Bottom);
    }
    (LeftToRight ? final.Left : final.Top) = from;
    (LeftToRight ? final.Right : final.Bottom) = to;
  };
  const bool reversed = XYAxesReverse();
  fitTo(yAxes, reversed);
  fitTo(xAxes, !reversed);
  view->SetDrawRect(final);
}
