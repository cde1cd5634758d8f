/*
 * Turns a value between a minimum and a maximum into a thumb position along a channel, and mouse
 * or key input back into a value. Geometry starts at ChannelRect: ValueToPixel and PixelToValue
 * map along it, and ThumbRect and the painting build on them, so drawing and hit testing agree.
 * Dragging, paging, keys and limit changes end in SetPosition, which clamps, repaints and reports
 * through Changed. A drag lives in FDragging and FDragOffset from the press on the thumb until the
 * left button's release or the loss of the capture.
 */
#include "platform/controls/TrackBar.h"

#include <algorithm>

#include "platform/classes/Properties.h"
#include "platform/graphics/Gdi.h"

const TClassInfo& TTrackBar::StaticClassInfo() {
  // Built once, on the first call. The defaults repeat the field initialisers in the class, and
  // TabStop's default matches the constructor, so they have to be changed together.
  static const TClassInfo info = TClassBuilder<TTrackBar, TWinControl>(u"TTrackBar")
                                     .Property(u"Frequency", &TTrackBar::Frequency, &TTrackBar::SetFrequency)
                                     .Default(1)
                                     .Property(u"LineSize", &TTrackBar::LineSize, &TTrackBar::SetLineSize)
                                     .Default(1)
                                     .Property(u"Max", &TTrackBar::Max, &TTrackBar::SetMax)
                                     .Default(10)
                                     .Property(u"Min", &TTrackBar::Min, &TTrackBar::SetMin)
                                     .Default(0)
                                     .Property(u"Orientation", &TTrackBar::Orientation, &TTrackBar::SetOrientation)
                                     .Default(trHorizontal)
                                     .Property(u"PageSize", &TTrackBar::PageSize, &TTrackBar::SetPageSize)
                                     .Default(2)
                                     .Property(u"Position", &TTrackBar::Position, &TTrackBar::SetPosition)
                                     .Default(0)
                                     .Property(u"SelEnd", &TTrackBar::SelEnd, &TTrackBar::SetSelEnd)
                                     .Default(0)
                                     .Property(u"SelStart", &TTrackBar::SelStart, &TTrackBar::SetSelStart)
                                     .Default(0)
                                     .Property(u"TickMarks", &TTrackBar::TickMarks, &TTrackBar::SetTickMarks)
                                     .Default(tmBottomRight)
                                     .Property(u"TickStyle", &TTrackBar::TickStyle, &TTrackBar::SetTickStyle)
                                     .Default(tsAuto)
                                     .Property(u"TabOrder", &TTrackBar::TabOrder, &TTrackBar::SetTabOrder)
                                     .Property(u"TabStop", &TTrackBar::TabStop, &TTrackBar::SetTabStop)
                                     .Default(true)
                                     .Property(u"OnChange", &TTrackBar::OnChange)
                                     .Build();
  return info;
}

namespace {
// The constant exists for its initialiser, which registers the enum names during static
// initialisation. Each list follows the order of its enumerators.
const bool kEnumNames = [] {
  RegisterEnum<TTrackBarOrientation>({u"trHorizontal", u"trVertical"});
  RegisterEnum<TTickStyle>({u"tsNone", u"tsAuto", u"tsManual"});
  RegisterEnum<TTickMark>({u"tmBottomRight", u"tmTopLeft", u"tmBoth"});
  return true;
}();

// Being odd, this gives the thumb a centre pixel with 5 pixels on either side.
constexpr Integer ThumbLength = 11;  // along the channel
constexpr Integer ThumbThickness = 20;
constexpr Integer ChannelMargin = 8;  // from the ends of the control to the channel
constexpr Integer TickLength = 4;
}  // namespace

TTrackBar::TTrackBar(TComponent* AOwner) : TWinControl(AOwner) {
  // csOpaque fits PaintWindow, which fills the whole client area itself. csCaptureMouse keeps the
  // moves coming when a drag leaves the control.
  FControlStyle = TControlStyle{csCaptureMouse, csOpaque, csClickEvents};
  SetBounds(Left(), Top(), 150, 45);
  SetTabStop(true);
}

// A minimum above the maximum pulls the maximum up, because std::clamp in SetPosition requires
// FMin <= FMax. With 0..10 and Position 3, SetMin(12) gives 12..12 and Position 12. Setting the
// position to itself clamps it again and fires OnChange only if it moved.
void TTrackBar::SetMin(Integer Value) {
  if (Value == FMin) return;
  FMin = Value;
  if (FMax < FMin) FMax = FMin;
  SetPosition(FPosition);
  Invalidate();
}

void TTrackBar::SetMax(Integer Value) {
  if (Value == FMax) return;
  FMax = Value;
  // The mirror of SetMin: a maximum below the minimum pulls the minimum down before the position
  // is clamped.
  if (FMin > FMax) FMin = FMax;
  SetPosition(FPosition);
  Invalidate();
}

// Clamping comes before the comparison, so a step past an end while already there changes nothing
// and fires nothing. The field is set before Changed runs, so a handler reads the new Position.
void TTrackBar::SetPosition(Integer Value) {
  Value = std::clamp(Value, FMin, FMax);
  if (Value == FPosition) return;
  FPosition = Value;
  Invalidate();
  Changed();
}

// OnChange fires from here, so a subclass that overrides this has to call it to keep the event.
void TTrackBar::Changed() { OnChange(this); }

void TTrackBar::SetFrequency(Integer Value) {
  // Zero and negative values are accepted; TickValues then gives automatic ticks at the two ends
  // only.
  FFrequency = Value;
  Invalidate();
}

void TTrackBar::SetOrientation(TTrackBarOrientation Value) {
  if (FOrientation == Value) return;
  FOrientation = Value;
  // Height is passed as the width and the reverse, so 150 by 45 becomes 45 by 150. While the
  // component is loading, its size is left alone.
  if (!ComponentState().Contains(csLoading)) SetBounds(Left(), Top(), Height(), Width());
  Invalidate();
}

void TTrackBar::SetTickStyle(TTickStyle Value) {
  FTickStyle = Value;
  Invalidate();
}

void TTrackBar::SetTickMarks(TTickMark Value) {
  FTickMarks = Value;
  Invalidate();
}

// A value outside the current limits is dropped silently. The check is made only here, so Min and
// Max should be set before the ticks.
void TTrackBar::SetTick(Integer Value) {
  if (Value < FMin || Value > FMax) return;
  FTicks.push_back(Value);
  Invalidate();
}

void TTrackBar::SetSelStart(Integer Value) {
  // Stored as given, without clamping or ordering against SelEnd; PaintWindow does both when it
  // draws.
  FSelStart = Value;
  Invalidate();
}

void TTrackBar::SetSelEnd(Integer Value) {
  FSelEnd = Value;
  Invalidate();
}

// "across" is the channel's centre line, measured at right angles to the travel. At 150 by 45,
// horizontal, it is 12 for tmBottomRight, 45 - 2 - 10 = 33 for tmTopLeft and 22 for tmBoth. The
// first case gives the rectangle 8, 9, 142, 15.
TRect TTrackBar::ChannelRect() {
  TRect c = ClientRect();
  // The thumb sits 2 px from the tick-free side; the channel runs through the thumb's middle.
  Integer across = FTickMarks == tmTopLeft ? (FOrientation == trHorizontal ? c.Height() : c.Width()) - 2 - ThumbThickness / 2
                                           : 2 + ThumbThickness / 2;
  if (FTickMarks == tmBoth) across = (FOrientation == trHorizontal ? c.Height() : c.Width()) / 2;
  Integer length = FOrientation == trHorizontal ? c.Width() : c.Height();
  // Six pixels across: a two-pixel sunken edge round a two-pixel groove the selection fills.
  if (FOrientation == trHorizontal) return TRect(ChannelMargin, across - 3, length - ChannelMargin, across + 3);
  return TRect(across - 3, ChannelMargin, across + 3, length - ChannelMargin);
}

// The thumb's centre travels the channel less one thumb length, so the thumb never sticks out at
// the ends. For a channel from 8 to 142, first is 13 and span 123; value 5 of 0..10 lands on 13 +
// 615 / 10 = 74. The product is Int64 because a wide range times the span can exceed Integer.
Integer TTrackBar::ValueToPixel(Integer Value) {
  TRect ch = ChannelRect();
  Integer first = (FOrientation == trHorizontal ? ch.Left : ch.Top) + ThumbLength / 2;
  Integer span = (FOrientation == trHorizontal ? ch.Width() : ch.Height()) - ThumbLength;
  // With a single possible value the division below would be by zero.
  if (FMax == FMin) return first;
  return first + static_cast<Integer>(static_cast<Int64>(Value - FMin) * span / (static_cast<Int64>(FMax) - FMin));
}

// The inverse of ValueToPixel, rounding to the nearest value by adding half the span. With first
// 13 and span 123, pixel 74 gives (61 * 10 + 61) / 123 = 5. Pixels beyond either end are clamped,
// giving FMin or FMax.
Integer TTrackBar::PixelToValue(Integer Pixel) {
  TRect ch = ChannelRect();
  Integer first = (FOrientation == trHorizontal ? ch.Left : ch.Top) + ThumbLength / 2;
  Integer span = (FOrientation == trHorizontal ? ch.Width() : ch.Height()) - ThumbLength;
  // A control too short for the thumb to travel has no scale to divide by.
  if (span <= 0) return FMin;
  Int64 range = static_cast<Int64>(FMax) - FMin;
  Int64 offset = std::clamp<Int64>(Pixel - first, 0, span);
  return FMin + static_cast<Integer>((offset * range + span / 2) / span);
}

TRect TTrackBar::ThumbRect() {
  TRect ch = ChannelRect();
  Integer at = ValueToPixel(FPosition);
  if (FOrientation == trHorizontal) {
    Integer mid = (ch.Top + ch.Bottom) / 2;
    // The right side is computed from the left plus ThumbLength, because halving 11 twice would
    // lose a pixel. At centre 13 the thumb covers 8 to 19.
    return TRect(at - ThumbLength / 2, mid - ThumbThickness / 2, at - ThumbLength / 2 + ThumbLength,
                 mid + ThumbThickness / 2);
  }
  Integer mid = (ch.Left + ch.Right) / 2;
  return TRect(mid - ThumbThickness / 2, at - ThumbLength / 2, mid + ThumbThickness / 2,
               at - ThumbLength / 2 + ThumbLength);
}

// The ends are added separately, so the loop stops short of FMax: 0..10 with Frequency 4 gives 0,
// 4, 8, 10. The Int64 counter can step past the largest Integer without wrapping, which would keep
// the loop from ending.
std::vector<Integer> TTrackBar::TickValues() {
  std::vector<Integer> ticks;
  if (FTickStyle == tsNone) return ticks;
  ticks.push_back(FMin);
  if (FTickStyle == tsAuto && FFrequency > 0)
    for (Int64 v = static_cast<Int64>(FMin) + FFrequency; v < FMax; v += FFrequency) ticks.push_back(static_cast<Integer>(v));
  if (FTickStyle == tsManual) ticks.insert(ticks.end(), FTicks.begin(), FTicks.end());
  ticks.push_back(FMax);
  return ticks;
}

void TTrackBar::PaintWindow(HDC DC) {
  TRect client = ClientRect();
  HBRUSH face = CreateSolidBrush(ColorToRGB(Color()));
  FillRect(DC, client, face);
  DeleteObject(face);
  TRect ch = ChannelRect();
  // BF_ADJUST shrinks ch to the inside of the edge, so from here on it is the two-pixel groove:
  // 9..15 across becomes 11..13.
  DrawEdge(DC, &ch, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  // Orders the two ends and cuts them to the limits: SelStart 8 and SelEnd 3 give 3 to 8. Equal
  // ends, or a range wholly outside the limits, leave hi <= lo and no selection is drawn.
  Integer lo = std::max(FMin, std::min(FSelStart, FSelEnd)), hi = std::min(FMax, std::max(FSelStart, FSelEnd));
  if (hi > lo) {
    TRect sel = ch;
    if (FOrientation == trHorizontal) sel = TRect(ValueToPixel(lo), ch.Top, ValueToPixel(hi), ch.Bottom);
    else sel = TRect(ch.Left, ValueToPixel(lo), ch.Right, ValueToPixel(hi));
    HBRUSH b = CreateSolidBrush(ColorToRGB(clHighlight));
    FillRect(DC, sel, b);
    DeleteObject(b);
  } else {
    HBRUSH b = CreateSolidBrush(ColorToRGB(clWindow));
    FillRect(DC, ch, b);
    DeleteObject(b);
  }
  TRect thumb = ThumbRect();
  HPEN pen = CreatePen(PS_SOLID, 1, ColorToRGB(clWindowText));
  HGDIOBJ old = SelectObject(DC, pen);
  for (Integer v : TickValues()) {
    Integer at = ValueToPixel(v);
    // Draws one tick across the channel at "at"; from and to are distances at right angles to the
    // travel, so the same calls serve both orientations.
    auto line = [&](Integer from, Integer to) {
      if (FOrientation == trHorizontal) {
        MoveToEx(DC, at, from, nullptr);
        LineTo(DC, at, to);
      } else {
        MoveToEx(DC, from, at, nullptr);
        LineTo(DC, to, at);
      }
    };
    Integer before = FOrientation == trHorizontal ? thumb.Top : thumb.Left;
    Integer after = FOrientation == trHorizontal ? thumb.Bottom : thumb.Right;
    // LineTo leaves out its end point, so a tick is 4 pixels long. With the thumb's lower side at
    // 22 it covers 24 to 27.
    if (FTickMarks != tmTopLeft) line(after + 2, after + 2 + TickLength);
    if (FTickMarks != tmBottomRight) line(before - 2 - TickLength, before - 2);
  }
  // The pen must be out of the device context before it is deleted.
  SelectObject(DC, old);
  DeleteObject(pen);
  // Drawn after the channel and the groove because the thumb lies over them.
  DrawFrameControl(DC, &thumb, DFC_BUTTON, DFCS_BUTTONPUSH | (Enabled() ? 0u : static_cast<Cardinal>(DFCS_INACTIVE)));
  if (Focused()) {
    TRect focus = client;
    DrawFocusRect(DC, focus);
  }
}

// Position and drag state are updated before the inherited call, so an OnMouseDown handler sees
// the result of the press.
void TTrackBar::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft && IsEnabledInTree()) {
    if (CanFocus()) SetFocus();
    Integer along = Along(X, Y);
    if (PtInRect(ThumbRect(), Point(X, Y))) {
      FDragging = true;
      // Remembers where the thumb was gripped so it does not jump to the pointer. Gripped at 76
      // with its centre at 74, the offset is 2, and MouseMove subtracts it again.
      FDragOffset = along - ValueToPixel(FPosition);
    } else {
      // A click beside the thumb pages towards the pointer.
      SetPosition(along < ValueToPixel(FPosition) ? FPosition - FPageSize : FPosition + FPageSize);
    }
  }
  TWinControl::MouseDown(Button, Shift, X, Y);
}

void TTrackBar::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  if (FDragging) SetPosition(PixelToValue(Along(X, Y) - FDragOffset));
  TWinControl::MouseMove(Shift, X, Y);
}

void TTrackBar::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // Releasing another button leaves the drag running.
  if (Button == mbLeft) FDragging = false;
  TWinControl::MouseUp(Button, Shift, X, Y);
}

void TTrackBar::KeyDown(Word& Key, TShiftState Shift) {
  // The inherited call comes first and takes Key by reference, so a handler that sets it to 0
  // there suppresses the step below.
  TWinControl::KeyDown(Key, Shift);
  switch (Key) {
    case VK_LEFT:
    case VK_UP: SetPosition(FPosition - FLineSize); break;
    case VK_RIGHT:
    case VK_DOWN: SetPosition(FPosition + FLineSize); break;
    case VK_PRIOR: SetPosition(FPosition - FPageSize); break;
    case VK_NEXT: SetPosition(FPosition + FPageSize); break;
    case VK_HOME: SetPosition(FMin); break;
    case VK_END: SetPosition(FMax); break;
    default: break;
  }
}

void TTrackBar::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETDLGCODE:
      // Asks for the arrow keys, which dialog navigation would otherwise use to move the focus;
      // KeyDown needs them.
      Message.Result = static_cast<LRESULT>(DLGC_WANTARROWS);
      return;
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
      // Once the capture is gone the release may never arrive here, and the thumb would go on
      // following the pointer. Position keeps the last value it reached.
      FDragging = false;
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case CM_ENABLEDCHANGED:
      // The focus rectangle and the thumb's disabled look are chosen while painting, so these
      // changes need a repaint. The message then goes on to the base class.
      Invalidate();
      break;
  }
  TWinControl::Dispatch(Message);
}
