#include "charting/plot/iXYPlotChannel.h"

#include <cmath>
#include <limits>

#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotChannelOPC.h"
#include "charting/plot/iPlotComponent.h"
#include "charting/plot/iPlotDataCursor.h"
#include "platform/graphics/Gdi.h"

const TClassInfo& TiXYPlotChannel::StaticClassInfo() {
  static const TClassInfo info = [] {
    using C = TiXYPlotChannel;
    return TClassBuilder<C, TiPlotChannelCustom>(u"TiXYPlotChannel")
        .Property(u"OPCComputerName", &C::OPCComputerName, &C::SetOPCComputerName)
        .Property(u"OPCServerName", &C::OPCServerName, &C::SetOPCServerName)
        .Property(u"OPCItemName", &C::OPCItemName, &C::SetOPCItemName)
        .Property(u"OPCUpdateRate", &C::OPCUpdateRate, &C::SetOPCUpdateRate)
        .Default(500)
        .Property(u"OPCScalar", &C::OPCScalar, &C::SetOPCScalar)
        .Property(u"OPCOffset", &C::OPCOffset, &C::SetOPCOffset)
        .Property(u"OPCScalar2", &C::OPCScalar2, &C::SetOPCScalar2)
        .Property(u"OPCOffset2", &C::OPCOffset2, &C::SetOPCOffset2)
        .Property(u"OPCAutoConnect", &C::OPCAutoConnect, &C::SetOPCAutoConnect)
        .Default(true)
        .Property(u"OPCItem2Name", &C::OPCItem2Name, &C::SetOPCItem2Name)
        .Build();
  }();
  return info;
}

TiXYPlotChannel::TiXYPlotChannel(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange,
                                 const TNotifyEvent& AOnInsert, const TNotifyEvent& AOnRemove,
                                 const TNotifyEvent& AOnRename)
    : TiPlotChannelCustom(AOwner, AOnChange, AOnInsert, AOnRemove, AOnRename),
      FOPC(std::make_unique<TiPlotChannelOPC>(AOwner, TNotifyEvent(),
                                              TGroupUpdateEvent(this, &TiXYPlotChannel::OPCAfterGroupUpdate))) {}

TiXYPlotChannel::~TiXYPlotChannel() = default;

// ---- points -----------------------------------------------------------------------------------------

Integer TiXYPlotChannel::AddMarked(bool Null, bool Empty) {
  const Integer index = StorePoint(0, 0, Null, Empty);
  DoChange();
  return index;
}

Integer TiXYPlotChannel::AddNull() { return AddMarked(true, false); }
Integer TiXYPlotChannel::AddEmpty() { return AddMarked(false, true); }

void TiXYPlotChannel::CalcStartIndex() { SetStartIndex(0); }
void TiXYPlotChannel::CalcStopIndex() { SetStopIndex(Count() - 1); }

template <class Extent, class Better>
double TiXYPlotChannel::DrawExtreme(double None, Extent GetExtent, Better IsBetter) {
  CalcStartIndex();
  CalcStopIndex();
  double result = None;
  if (XAxis() == nullptr || YAxis() == nullptr || !Visible() || DrawStopIndex() == -1) return result;
  for (Integer i = 0; i < Count(); ++i) {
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
        x = x1 == x2 || scaler == 0 ? std::numeric_limits<double>::infinity() : std::fabs(1 / ((x1 - x2) * scaler));
        break;
    }
  }
  ReportDataCursor(Cursor, ipdpsValid, x, y);
}

// ---- painting -------------------------------------------------------------------------------------

void TiXYPlotChannel::PrepareDraw(TCanvas*) {
  FCanDraw = false;
  if (XAxis() == nullptr || YAxis() == nullptr || !Visible() || Count() == 0) return;
  CalcStartIndex();
  CalcStopIndex();
  FCanDraw = DrawStartIndex() != -1 && DrawStopIndex() != -1;
}

void TiXYPlotChannel::Draw(TCanvas* Canvas, TColor BackGroundColor) {
  HDC dc = Canvas->Handle();
  const Integer saved = SaveDC(dc);
  try {
    if (ClipToAxes()) {
      const TRect clip = AxesClipRect();
      IntersectClipRect(dc, clip.Left, clip.Top, clip.Right, clip.Bottom);
    }
    DrawTrace(Canvas, XYAxesReversed(), BackGroundColor);
    DrawMarkers(Canvas, XYAxesReversed(), BackGroundColor);
  } catch (...) {
    RestoreDC(dc, saved);
    throw;
  }
  RestoreDC(dc, saved);
}

void TiXYPlotChannel::DoInsert() {
  TiPlotChannelCustom::DoInsert();
  if (OPCAutoConnect()) OPCActivate();
}

// ---- OPC ------------------------------------------------------------------------------------------

String TiXYPlotChannel::OPCComputerName() const { return FOPC->Item(0)->ComputerName(); }
void TiXYPlotChannel::SetOPCComputerName(const String& Value) { FOPC->Item(0)->SetComputerName(Value); }
String TiXYPlotChannel::OPCServerName() const { return FOPC->Item(0)->ServerName(); }
void TiXYPlotChannel::SetOPCServerName(const String& Value) { FOPC->Item(0)->SetServerName(Value); }
String TiXYPlotChannel::OPCItemName() const { return FOPC->Item(0)->ItemName(); }
void TiXYPlotChannel::SetOPCItemName(const String& Value) { FOPC->Item(0)->SetItemName(Value); }
Integer TiXYPlotChannel::OPCUpdateRate() const { return FOPC->Item(0)->UpdateRate(); }
void TiXYPlotChannel::SetOPCUpdateRate(Integer Value) { FOPC->Item(0)->SetUpdateRate(Value); }
double TiXYPlotChannel::OPCScalar() const { return FOPC->Item(0)->Scalar(); }
void TiXYPlotChannel::SetOPCScalar(double Value) { FOPC->Item(0)->SetScalar(Value); }
double TiXYPlotChannel::OPCOffset() const { return FOPC->Item(0)->Offset(); }
void TiXYPlotChannel::SetOPCOffset(double Value) { FOPC->Item(0)->SetOffset(Value); }
double TiXYPlotChannel::OPCScalar2() const { return FOPC->Item(1)->Scalar(); }
void TiXYPlotChannel::SetOPCScalar2(double Value) { FOPC->Item(1)->SetScalar(Value); }
double TiXYPlotChannel::OPCOffset2() const { return FOPC->Item(1)->Offset(); }
void TiXYPlotChannel::SetOPCOffset2(double Value) { FOPC->Item(1)->SetOffset(Value); }
bool TiXYPlotChannel::OPCAutoConnect() const { return FOPC->Item(0)->AutoConnect(); }
void TiXYPlotChannel::SetOPCAutoConnect(bool Value) { FOPC->Item(0)->SetAutoConnect(Value); }
String TiXYPlotChannel::OPCItem2Name() const { return FOPC->Item(1)->ItemName(); }
void TiXYPlotChannel::SetOPCItem2Name(const String& Value) { FOPC->Item(1)->SetItemName(Value); }
bool TiXYPlotChannel::OPCActive() const { return FOPC->Item(0)->Active(); }
bool TiXYPlotChannel::OPCQualityGood() const { return FOPC->Item(0)->QualityGood(); }

void TiXYPlotChannel::OPCActivate() {
  if (Owner()->GetDesigning()) return;
  FOPC->ResetPrivateGroups();
  const String group = FOPC->AddPrivateGroup(this);
  for (Integer i = 0; i < 2; ++i) {
    FOPC->Item(i)->SetGroupName(group);
    FOPC->Item(i)->Activate();
  }
}

void TiXYPlotChannel::OPCActivateSuspend() {
  OPCActivate();
  OPCUpdateSuspend();
}

void TiXYPlotChannel::OPCDeactivate() {
  FOPC->Item(0)->Deactivate();
  FOPC->Item(1)->Deactivate();
}

void TiXYPlotChannel::OPCUpdateSuspend() {
  if (FOPC->Manager()->GroupCount() > 0) FOPC->Manager()->GetGroup(0)->Suspend();
}

void TiXYPlotChannel::OPCUpdateResume() {
  if (FOPC->Manager()->GroupCount() > 0) FOPC->Manager()->GetGroup(0)->Resume();
}

void TiXYPlotChannel::OPCAfterGroupUpdate(TObject*, const String&) {
  AddXY(static_cast<double>(FOPC->Item(0)->Data()), static_cast<double>(FOPC->Item(1)->Data()));
}
