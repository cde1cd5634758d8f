/*
 * Supplies drawing extents, painting, cursor values and an OPC feed for a channel whose points
 * keep the order they were added in. With no order by X to search, the drawing range spans the
 * whole list and the extremes come from a full scan. PrepareDraw decides whether there is anything
 * to paint, and Draw then paints trace and markers through the base class. The OPC side puts two
 * items into one private group, and an update of that group adds one point.
 */
#include "charting/plot/iXYPlotChannel.h"

#include <cmath>
#include <limits>

#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotComponent.h"
#include "charting/plot/iPlotDataCursor.h"

const TClassInfo& TiXYPlotChannel::StaticClassInfo() {
  static const TClassInfo info = [] {
    using C = TiXYPlotChannel;
    TClassBuilder<C, TiPlotChannelCustom> table(u"TiXYPlotChannel");
    PublishOPCSource(table);
    return PublishOPCScaling(table)
        .Property(u"OPCItem2Name", &C::OPCItem2Name, &C::SetOPCItem2Name)
        .Build();
  }();
  return info;
}

TiXYPlotChannel::TiXYPlotChannel(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange,
                                 const TNotifyEvent& AOnInsert, const TNotifyEvent& AOnRemove,
                                 const TNotifyEvent& AOnRename)
    : TiPlotChannelCustom(AOwner, AOnChange, AOnInsert, AOnRemove, AOnRename),
      TiPlotChannelOPC(AOwner, TNotifyEvent(), TGroupUpdateEvent(this, &TiXYPlotChannel::OPCAfterGroupUpdate)) {}

// LeavePlot runs while the object still has its full type, so virtual calls made from it still
// reach this class.
TiXYPlotChannel::~TiXYPlotChannel() { LeavePlot(); }

// ---- points -----------------------------------------------------------------------------------------

Integer TiXYPlotChannel::AddMarked(bool Null, bool Empty) {
  const Integer index = StorePoint(0, 0, Null, Empty);
  // Announced after the point is stored, so whoever reacts to the change already finds it in the
  // list.
  DoChange();
  return index;
}

Integer TiXYPlotChannel::AddNull() { return AddMarked(true, false); }
Integer TiXYPlotChannel::AddEmpty() { return AddMarked(false, true); }

void TiXYPlotChannel::CalcStartIndex() { SetStartIndex(0); }
// An empty channel gets -1 here, the value DrawExtreme and PrepareDraw test for.
void TiXYPlotChannel::CalcStopIndex() { SetStopIndex(Count() - 1); }

// Starts from None and lets a better value replace it, so None has to lose against real data:
// -1e300 for a maximum, 1e300 for a minimum. With Greater and the values 3, -2, 7 the result goes
// -1e300, 3, 3, 7. The drawing range is refreshed as a side effect, even when None is returned.
template <class Extent, class Better>
double TiXYPlotChannel::DrawExtreme(double None, Extent GetExtent, Better IsBetter) {
  CalcStartIndex();
  CalcStopIndex();
  double result = None;
  if (XAxis() == nullptr || YAxis() == nullptr || !Visible() || DrawStopIndex() == -1) return result;
  for (Integer i = 0; i < Count(); ++i) {
    // Points added by AddNull and AddEmpty are stored at 0, 0; counted here, such a point would
    // pull the extreme towards 0.
    if (!GetDataValid(i)) continue;
    const double value = (this->*GetExtent)(i);
    if (IsBetter(value, result)) result = value;
  }
  return result;
}

namespace {
bool Greater(double A, double B) { return A > B; }
bool Less(double A, double B) { return A < B; }
}  // namespace

double TiXYPlotChannel::GetXDrawMax() { return DrawExtreme(-1e300, &TiXYPlotChannel::GetDataXDrawMax, Greater); }
double TiXYPlotChannel::GetXDrawMin() { return DrawExtreme(1e300, &TiXYPlotChannel::GetDataXDrawMin, Less); }
double TiXYPlotChannel::GetYDrawMax() { return DrawExtreme(-1e300, &TiXYPlotChannel::GetDataYDrawMax, Greater); }
double TiXYPlotChannel::GetYDrawMin() { return DrawExtreme(1e300, &TiXYPlotChannel::GetDataYDrawMin, Less); }

void TiXYPlotChannel::UpdateDataCursor(TiPlotDataCursor* Cursor) {
  TiPlotXAxis* xAxis = XAxis();
  TiPlotYAxis* yAxis = YAxis();
  // A coordinate the cursor style does not ask for is reported as 0, and so are both when an axis
  // is missing.
  double x = 0, y = 0;
  if (xAxis != nullptr && yAxis != nullptr) {
    // The cursor reads an axis that covers only part of the data view through its pixels.
    const double p1 = Cursor->Pointer1Position(), p2 = Cursor->Pointer2Position();
    const double x1 = Cursor->PointerPositionToValue(xAxis, p1), x2 = Cursor->PointerPositionToValue(xAxis, p2);
    const double y1 = Cursor->PointerPositionToValue(yAxis, p1), y2 = Cursor->PointerPositionToValue(yAxis, p2);
    const double scaler = xAxis->CursorScaler();
    switch (Cursor->Style()) {
      case ipcsValueXY:
        x = x1;
        y = y2;
        break;
      case ipcsValueX: x = x1; break;
      case ipcsValueY: y = y2; break;
      case ipcsDeltaX: x = std::fabs(x1 - x2); break;
      case ipcsDeltaY: y = std::fabs(y1 - y2); break;
      case ipcsInverseDeltaX:
        // Equal positions or a zero scaler would divide by zero, so they give infinity. With x1 =
        // 2, x2 = 6 and a scaler of 0.5 the quotient is 1 / -2, reported as 0.5.
        x = x1 == x2 || scaler == 0 ? std::numeric_limits<double>::infinity() : std::fabs(1 / ((x1 - x2) * scaler));
        break;
    }
  }
  ReportDataCursor(Cursor, ipdpsValid, x, y);
}

// ---- painting -------------------------------------------------------------------------------------

void TiXYPlotChannel::PrepareDraw(TCanvas*) {
  // Cleared first, so that the early return below cannot leave the answer of an earlier paint
  // standing.
  FCanDraw = false;
  if (XAxis() == nullptr || YAxis() == nullptr || !Visible() || Count() == 0) return;
  CalcStartIndex();
  CalcStopIndex();
  FCanDraw = DrawStartIndex() != -1 && DrawStopIndex() != -1;
}

void TiXYPlotChannel::Draw(TCanvas* Canvas, TColor BackGroundColor) {
  DrawClipped(Canvas, [&] {
    // The trace goes first so that the markers lie on top of it.
    DrawTrace(Canvas, XYAxesReversed(), BackGroundColor);
    DrawMarkers(Canvas, XYAxesReversed(), BackGroundColor);
  });
}

void TiXYPlotChannel::DoInsert() {
  TiPlotChannelCustom::DoInsert();
  if (OPCAutoConnect()) OPCActivate();
}

// ---- OPC ------------------------------------------------------------------------------------------

void TiXYPlotChannel::OPCActivate() {
  if (Owner()->GetDesigning()) return;
  // Suspend and resume address group 0, so the old groups are reset before the one that both items
  // share is added.
  ResetPrivateGroups();
  const String group = AddPrivateGroup(this);
  for (Integer i = 0; i < 2; ++i) {
    OPCItem(i)->SetGroupName(group);
    OPCItem(i)->Activate();
  }
}

void TiXYPlotChannel::OPCActivateSuspend() {
  // Activation has to come first, since it creates the group to suspend.
  OPCActivate();
  OPCUpdateSuspend();
}

void TiXYPlotChannel::OPCDeactivate() {
  OPCItem(0)->Deactivate();
  OPCItem(1)->Deactivate();
}

void TiXYPlotChannel::OPCUpdateSuspend() {
  // There may be no group yet: OPCActivate returns before adding one while the owner is in design
  // mode.
  if (OPCManager()->GroupCount() > 0) OPCManager()->GetGroup(0)->Suspend();
}

void TiXYPlotChannel::OPCUpdateResume() {
  if (OPCManager()->GroupCount() > 0) OPCManager()->GetGroup(0)->Resume();
}

void TiXYPlotChannel::OPCAfterGroupUpdate(TObject*, const String&) {
  AddXY(static_cast<double>(OPCItem(0)->Data()), static_cast<double>(OPCItem(1)->Data()));
}
