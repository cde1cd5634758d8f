// The axis under the user's hands: dragging scrolls or zooms it, so do the wheel and the keys
// (each switching tracking off); the hint, the cursor shapes, selection and the popup menu.

#include <cmath>

#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotComponent.h"

namespace {

TiMenuItem* NewMenuItem(TPopupMenu* PopupMenu, const String& Caption, const TNotifyEvent& OnClick) {
  // The item is created for the menu but not placed in it. The caller chooses the position with
  // Insert.
  auto* item = new TiMenuItem(PopupMenu);
  item->SetCaption(Caption);
  item->OnClick = OnClick;
  return item;
}

}  // namespace

bool TiPlotAxis::iHitTest(const TiPlotMouseData& MouseData) {
  // Left and top edges count as inside, right and bottom do not. The rectangle comes from
  // CalcScaleRect, and Draw replaces its extent across a cartesian axis.
  return MouseData.X >= FFocusRect.Left && MouseData.X < FFocusRect.Right && MouseData.Y >= FFocusRect.Top &&
         MouseData.Y < FFocusRect.Bottom;
}

void TiPlotAxis::NotificationSetFocus(TObject* Sender) {
  TiPlotObject* object = OtherSelectedObject(Sender);
  if (object == nullptr) return;
  // Shift or Ctrl keeps several axes selected together.
  if (dynamic_cast<TiPlotAxis*>(object) != nullptr && (ShiftState().Contains(ssShift) || ShiftState().Contains(ssCtrl)))
    return;
  SetUserSelected(false);
}

void TiPlotAxis::DoMouseHint(const TiPlotMouseData& MouseData, TiHintData& HintData) {
  // The hint stands in for a title that is not displayed, so an axis showing its title gives none.
  if (FTitleShow) return;
  TCanvas* canvas = Owner()->Canvas();
  canvas->Font()->Assign(Owner()->Font());
  HintData.Text = FTitle;
  HintData.Left = MouseData.X;
  HintData.Top = MouseData.Y - 20;
  HintData.Width = canvas->TextWidth(FTitle) + 4;
  HintData.Height = canvas->TextHeight(FTitle) + 4;
  if (dynamic_cast<TiPlotXAxis*>(this) != nullptr)
    Owner()->DoXAxisCustomizeHint(this, HintData.Text);
  else
    Owner()->DoYAxisCustomizeHint(this, HintData.Text);
}

void TiPlotAxis::DoMouseLeft(const TiPlotMouseData& MouseData) {
  // The master call comes first, before this axis records its own drag state.
  if (FMasterUIInput) Owner()->MasterAxisMouseLeft(this, MouseData);
  FMouseDownAxis = true;
  FMouseDownX = MouseData.X;
  FMouseDownY = MouseData.Y;
  // The range at the press is kept for the whole drag, so that FinishRangeChange can compare
  // against it. The pointer position below is different, since DoMouseMove overwrites it at each
  // step.
  FMouseDownMin = FMin;
  FMouseDownSpan = FSpan;
}

void TiPlotAxis::DoMouseMove(const TiPlotMouseData& MouseData) {
  if (!FMouseDownAxis) return;
  if (FMasterUIInput) Owner()->MasterAxisMouseMove(this, MouseData);
  if (MouseData.DblClickActive) return;
  DoInvalidateNow();
  // This must come before the range changes. Switching tracking off can store the current range as
  // the resume values, and they should hold the range from before the drag.
  SetTrackingEnabled(false);
  // A positive distance means movement towards larger values, which is right on a horizontal axis
  // and up on a vertical one, where pixels grow downwards. A reversed scale flips both.
  Integer distance;
  if (IsHorz())
    distance = FReverseScale ? FMouseDownX - MouseData.X : MouseData.X - FMouseDownX;
  else
    distance = FReverseScale ? MouseData.Y - FMouseDownY : FMouseDownY - MouseData.Y;
  // A scale of no length gives no fraction to move by.
  if (ScaleLength() != 0) {
    // On a 400 pixel scale, moving 40 pixels gives 0.1. Scrolling a range of 0 to 100 then moves
    // Min to -10. Zooming uses the exponent 0.025, a factor of about 1.059, and narrows the span
    // to about 94.4.
    const double fraction = static_cast<double>(distance) / ScaleLength();
    if (EffectiveMode() == ipamScroll)
      ScrollByFraction(FMin, FSpan, Max(), -fraction);  // the scale follows the pointer
    else
      ZoomByFactor(FMin, FSpan, Max(), FScaleType == ipstLog10 ? fraction * 2 : fraction / 4);
  }
  // Each move is measured from the previous one because the range has already been changed by it.
  // Measuring from the press would apply the earlier movement again.
  FMouseDownX = MouseData.X;
  FMouseDownY = MouseData.Y;
}

void TiPlotAxis::DoMouseUp(const TiPlotMouseData& MouseData) {
  if (!FMouseDownAxis) return;
  if (FMasterUIInput) Owner()->MasterAxisMouseUp(this, MouseData);
  // Releasing outside the axis ends the drag without counting as a click.
  if (iHitTest(MouseData)) Owner()->DoObjectClick(this);
  FinishRangeChange();
  FMouseDownAxis = false;
}

bool TiPlotAxis::DoMouseWheel(Integer WheelDelta, TShiftState Shift, Integer X, Integer Y) {
  if (WheelDelta == 0) return false;
  SetTrackingEnabled(false);
  if (FMasterUIInput) Owner()->MasterAxisMouseWheel(this, WheelDelta, Shift, X, Y);
  // Only the direction of the wheel counts, so a large delta still makes one step. That step is 5
  // percent of the span when scrolling, or a factor of about 1.059 when zooming a linear scale.
  const double sign = WheelDelta > 0 ? 1 : -1;
  if (EffectiveMode() == ipamScroll)
    ScrollByFraction(FMin, FSpan, Max(), 0.05 * sign);
  else
    ZoomByFactor(FMin, FSpan, Max(), (FScaleType == ipstLog10 ? 0.05 : 0.025) * sign);
  return true;
}

void TiPlotAxis::iKeyDown(Word& CharCode, TShiftState Shift, TPopupMenu* PopupMenu) {
  TiPlotLayoutObject::iKeyDown(CharCode, Shift, PopupMenu);
  if (FMasterUIInput) Owner()->MasterAxisKeyDown(this, CharCode, Shift);
  SetTrackingEnabled(false);
  // Treats the key press as a complete gesture. The starting range is stored here so that
  // FinishRangeChange at the end reports a change made by this key alone.
  FMouseDownMin = FMin;
  FMouseDownSpan = FSpan;
  double step = 0;
  switch (CharCode) {
    case VK_PRIOR:
    case VK_END: step = 1; break;
    case VK_NEXT:
    case VK_HOME: step = -1; break;
    case VK_UP:
    // An arrow key scrolls by one percent of the span, or zooms by 10^0.01, about 2.3 percent.
    case VK_RIGHT: step = 0.01; break;
    case VK_LEFT:
    case VK_DOWN: step = -0.01; break;
    default: break;
  }
  if (step != 0) {
    DoInvalidateNow();
    // Keys ignore Ctrl: a page key scrolls a whole span or zooms by ten.
    if (FMode == ipamScroll)
      ScrollByFraction(FMin, FSpan, Max(), step);
    else
      ZoomByFactor(FMin, FSpan, Max(), step);
  }
  FinishRangeChange();
}

TCursor TiPlotAxis::GetMouseCursor(TPoint) {
  TCursor cursor = crHandPoint;
  if (FMode == ipamZoom) cursor = IsHorz() ? crSizeWE : crSizeNS;
  Owner()->DoObjectGetMouseCursor(this, cursor);
  return cursor;
}

void TiPlotAxis::PreparePopupMenu(TPopupMenu* PopupMenu) {
  TiPlotLayoutObject::PreparePopupMenu(PopupMenu);
  AddEditMenuItem(PopupMenu);
  TMenuItem* items = PopupMenu->Items();
  TiMenuItem* tracking = NewMenuItem(PopupMenu, TranslateString(u"Tracking Enabled"),
                                     TNotifyEvent(this, &TiPlotAxis::MenuTrackingEnabledClick));
  tracking->SetChecked(FTrackingEnabled);
  items->Insert(0, tracking);
  TiMenuItem* resume = NewMenuItem(PopupMenu, TranslateString(u"Update Resume Values"),
                                   TNotifyEvent(this, &TiPlotAxis::MenuUpdateResumeValuesClick));
  // Offered only while tracking is off and the present range differs from the stored one, since
  // otherwise there is nothing new to store.
  resume->SetEnabled(!FTrackingEnabled && (FMin != FPreviousMin || FSpan != FPreviousSpan));
  // Fixed positions 0, 1 and 2 put these items above those added earlier, in this order. Changing
  // one index shifts the others.
  items->Insert(1, resume);
  items->Insert(2, NewMenuItem(PopupMenu, TranslateString(u"Zoom to Fit"),
                               TNotifyEvent(this, &TiPlotAxis::MenuZoomToFitClick)));
}
