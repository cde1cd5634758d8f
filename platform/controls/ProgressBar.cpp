/*
 * Keeps a position within a range and paints it as a bar. The setters hold to Min <= Position <=
 * Max: moving one end past the other drags the other along, and the position is then clamped
 * again. Stepping goes through SetPosition too, and a changed value invalidates the control so
 * that PaintWindow redraws it from the fields.
 */
#include "platform/controls/ProgressBar.h"

#include <algorithm>

#include "platform/classes/Properties.h"
#include "platform/graphics/Gdi.h"

const TClassInfo& TProgressBar::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TProgressBar, TWinControl>(u"TProgressBar")
                                     .Property(u"Max", &TProgressBar::Max, &TProgressBar::SetMax)
                                     .Default(100)
                                     .Property(u"Min", &TProgressBar::Min, &TProgressBar::SetMin)
                                     .Default(0)
                                     .Property(u"Orientation", &TProgressBar::Orientation, &TProgressBar::SetOrientation)
                                     .Default(pbHorizontal)
                                     .Property(u"Position", &TProgressBar::Position, &TProgressBar::SetPosition)
                                     .Default(0)
                                     .Property(u"Smooth", &TProgressBar::Smooth, &TProgressBar::SetSmooth)
                                     .Default(false)
                                     .Property(u"Step", &TProgressBar::Step, &TProgressBar::SetStep)
                                     .Default(10)
                                     .Build();
  return info;
}

namespace {
const bool kEnumNames = [] {
  RegisterEnum<TProgressBarOrientation>({u"pbHorizontal", u"pbVertical"});
  return true;
}();
}  // namespace

TProgressBar::TProgressBar(TComponent* AOwner) : TWinControl(AOwner) {
  FControlStyle = TControlStyle{csOpaque};
  SetBounds(Left(), Top(), 150, 16);
}

void TProgressBar::SetMin(Integer Value) {
  FMin = Value;
  // Max follows Min upward, since std::clamp in SetPosition needs its low bound no higher than its
  // high one. Setting Min to 150 on a 0..100 bar gives Max 150 and Position 150.
  if (FMax < FMin) FMax = FMin;
  SetPosition(FPosition);
  Invalidate();
}

void TProgressBar::SetMax(Integer Value) {
  FMax = Value;
  if (FMin > FMax) FMin = FMax;
  SetPosition(FPosition);
  Invalidate();
}

void TProgressBar::SetPosition(Integer Value) {
  Value = std::clamp(Value, FMin, FMax);
  if (Value == FPosition) return;
  FPosition = Value;
  Invalidate();
}

void TProgressBar::SetSmooth(bool Value) {
  FSmooth = Value;
  Invalidate();
}

void TProgressBar::SetOrientation(TProgressBarOrientation Value) {
  if (FOrientation == Value) return;
  FOrientation = Value;
  // Turning the bar swaps its sides, so 150 by 16 becomes 16 by 150. While loading, the swap is
  // left out so it does not disturb the bounds being read.
  if (!ComponentState().Contains(csLoading)) SetBounds(Left(), Top(), Height(), Width());
  Invalidate();
}

void TProgressBar::StepIt() {
  // Summed in 64 bits, so a large step cannot overflow before the comparison. At 95 with Step 10
  // and Max 100 the sum is 105 and the bar restarts at Min; a sum of exactly 100 is kept, so the
  // full bar is seen.
  Int64 next = static_cast<Int64>(FPosition) + FStep;
  // Past the end the bar starts over, so a long job of unknown length keeps showing motion.
  if (next > FMax) next = FMin;
  else if (next < FMin) next = FMax;
  SetPosition(static_cast<Integer>(next));
}

void TProgressBar::PaintWindow(HDC DC) {
  TRect r = ClientRect();
  HBRUSH face = CreateSolidBrush(ColorToRGB(clBtnFace));
  FillRect(DC, r, face);
  DeleteObject(face);
  DrawEdge(DC, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  InflateRect(r, -1, -1);
  // An empty range would divide by zero below; the frame alone is drawn then.
  if (FMax <= FMin || IsRectEmpty(r)) return;
  bool vertical = FOrientation == pbVertical;
  Integer length = vertical ? r.Height() : r.Width();
  // The product is taken in 64 bits because range times length can pass 32. A 150-pixel bar has
  // 146 inside its frame, so 50 of 0..100 fills 73.
  Integer filled = static_cast<Integer>(static_cast<Int64>(FPosition - FMin) * length / (static_cast<Int64>(FMax) - FMin));
  HBRUSH bar = CreateSolidBrush(ColorToRGB(clHighlight));
  // Blocks are two thirds of the thickness wide with a two-pixel gap; smooth fills solid.
  Integer block = FSmooth ? length : std::max(2, (vertical ? r.Width() : r.Height()) * 2 / 3);
  Integer gap = FSmooth ? 0 : 2;
  // A block that starts before the filled length is drawn whole: with 12 pixels of thickness
  // blocks are 8 wide, so a fill of 73 draws eight, the last from 70 to 78. In smooth mode one
  // pass covers it all.
  for (Integer at = 0; at < filled; at += block + gap) {
    Integer end = std::min(at + block, FSmooth ? filled : length);
    // A vertical bar grows from the bottom up, so its offsets are taken from r.Bottom.
    TRect piece = vertical ? TRect(r.Left, r.Bottom - end, r.Right, r.Bottom - at) : TRect(r.Left + at, r.Top, r.Left + end, r.Bottom);
    FillRect(DC, piece, bar);
  }
  DeleteObject(bar);
}
