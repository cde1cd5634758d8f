// The colour dialog's boxes, hue/saturation field and luminance bar.

#include "platform/controls/ColorDialogControls.h"

#include <algorithm>

#include "platform/controls/ControlMessages.h"
#include "platform/graphics/ColorHls.h"
#include "platform/graphics/Gdi.h"

namespace {

// A value 0..Max at a pixel offset 0..Span, and back, both rounded to the nearest.
Integer ScaleToValue(Integer Offset, Integer Span, Integer Max) {
  // A surface one pixel wide or high has a span of 0, so this keeps the division below from
  // dividing by zero.
  if (Span <= 0) return 0;
  // Clamping lets a drag beyond the surface settle on an end value. Adding half the span makes the
  // integer division round: offset 100 of span 173 with Max 239 gives (23900 + 86) / 173 = 138.
  return (std::clamp(Offset, 0, Span) * Max + Span / 2) / Span;
}
// The inverse does not clamp, so Value must already lie within 0..Max. Value 138 with the same
// span and Max gives (23874 + 119) / 239 = 100, the offset it came from.
Integer ScaleToOffset(Integer Value, Integer Span, Integer Max) { return (Value * Span + Max / 2) / Max; }

// BF_ADJUST shrinks Rect to the area inside the edge; callers rely on that and fill or measure the
// smaller rectangle afterwards.
void SunkenFrame(TCanvas* Canvas, TRect& Rect) { DrawEdge(Canvas->Handle(), &Rect, EDGE_SUNKEN, BF_RECT | BF_ADJUST); }

// Leaves the brush solid, so code that paints after it needs to change only the colour.
void FillSolid(TCanvas* Canvas, const TRect& Rect, COLORREF Color) {
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(static_cast<TColor>(Color));
  Canvas->FillRect(Rect);
}

}  // namespace

// ---- TColorBoxes ----------------------------------------------------------------------------

TColorBoxes::TColorBoxes(TComponent* AOwner, Integer Columns, Integer Rows)
    : TCustomControl(AOwner), FColumns(Columns), FColors(static_cast<std::size_t>(Columns * Rows), 0xFFFFFF) {
  FControlStyle = TControlStyle{csCaptureMouse, csOpaque, csClickEvents};
  SetBounds(Left(), Top(), Columns * CellWidth, Rows * CellHeight);
  SetTabStop(true);
}

// The checked at() throws for an index outside the grid instead of writing past the colours.
void TColorBoxes::SetColors(Integer Index, COLORREF Value) {
  FColors.at(static_cast<std::size_t>(Index)) = Value;
  Invalidate();
}

void TColorBoxes::SetItemIndex(Integer Value) {
  // An index outside the grid counts as no selection rather than as an error.
  if (Value < -1 || Value >= Count()) Value = -1;
  FItemIndex = Value;
  // Clearing the selection leaves FFocusIndex on the last selected box, so the focus rectangle and
  // the arrow keys still have a place to start from.
  if (Value >= 0) FFocusIndex = Value;
  Invalidate();
}

TRect TColorBoxes::CellRect(Integer Index) const {
  // Boxes are numbered row by row: with 8 columns, index 10 is column 2 of row 1, so its cell
  // starts at (50, 21).
  const Integer x = (Index % FColumns) * CellWidth, y = (Index / FColumns) * CellHeight;
  return TRect(x, y, x + CellWidth, y + CellHeight);
}

void TColorBoxes::Pick(Integer Index) {
  SetItemIndex(Index);
  OnSelect(this);
}

void TColorBoxes::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    // Without this answer a dialog would use the arrow keys to move the focus between controls,
    // and KeyDown would not get them.
    case WM_GETDLGCODE: Message.Result = DLGC_WANTARROWS; return;
    case CM_ENTER:
    case CM_EXIT: Invalidate(); break;
  }
  TCustomControl::Dispatch(Message);
}

void TColorBoxes::Paint() {
  TCanvas* canvas = Canvas();
  FillSolid(canvas, ClientRect(), ColorToRGB(Color()));
  for (Integer i = 0; i < Count(); ++i) {
    const TRect cell = CellRect(i);
    TRect box = cell;
    // The box stays 3 pixels inside its cell, which leaves room for the selection frame and the
    // focus rectangle around it.
    InflateRect(box, -3, -3);
    SunkenFrame(canvas, box);
    FillSolid(canvas, box, FColors[static_cast<std::size_t>(i)]);
    if (i == FItemIndex) {
      canvas->Brush()->SetColor(clBlack);
      // Two nested one-pixel frames make a border 2 pixels thick at insets 1 and 2; the cell's
      // outermost pixel stays free for the focus rectangle.
      for (Integer inset = 1; inset <= 2; ++inset) {
        TRect frame = cell;
        InflateRect(frame, -inset, -inset);
        canvas->FrameRect(frame);
      }
    }
  }
  if (Focused()) canvas->DrawFocusRect(CellRect(FFocusIndex));
}

void TColorBoxes::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // The check on X stops a point right of the last column from wrapping: with 8 columns, X = 200
  // would otherwise count as the first box of the next row. Points below the grid fail the Count()
  // test instead.
  if (Button == mbLeft && X >= 0 && Y >= 0 && X < FColumns * CellWidth) {
    const Integer index = (Y / CellHeight) * FColumns + X / CellWidth;
    if (index < Count()) {
      if (CanFocus()) SetFocus();
      Pick(index);
    }
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TColorBoxes::KeyDown(Word& Key, TShiftState Shift) {
  // The inherited handler runs first and gets Key by reference, so the switch below sees whatever
  // it leaves there.
  TCustomControl::KeyDown(Key, Shift);
  const Integer from = FItemIndex >= 0 ? FItemIndex : FFocusIndex;
  const Integer column = from % FColumns, row = from / FColumns, rows = Count() / FColumns;
  Integer to = from;
  switch (Key) {
    // At an edge of the grid the target stays the current box, and Pick still reports it.
    case VK_LEFT: to = column > 0 ? from - 1 : from; break;
    case VK_RIGHT: to = column < FColumns - 1 ? from + 1 : from; break;
    case VK_UP: to = row > 0 ? from - FColumns : from; break;
    case VK_DOWN: to = row < rows - 1 ? from + FColumns : from; break;
    default: return;
  }
  Pick(to);
}

// ---- TColorPickArea -------------------------------------------------------------------------

TColorPickArea::TColorPickArea(TComponent* AOwner) : TCustomControl(AOwner) {
  // Capturing the mouse keeps the moves coming while a drag is outside the control; PickAt then
  // holds the point to the surface.
  FControlStyle = TControlStyle{csCaptureMouse, csOpaque};
}

void TColorPickArea::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) {
    FTracking = true;
    PickAt(X, Y);
    OnSelect(this);
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TColorPickArea::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  // Moves count only after a left press, so hovering picks nothing.
  if (FTracking) {
    PickAt(X, Y);
    OnSelect(this);
  }
  TCustomControl::MouseMove(Shift, X, Y);
}

void TColorPickArea::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) FTracking = false;
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

// ---- TColorSpectrum -------------------------------------------------------------------------

TColorSpectrum::TColorSpectrum(TComponent* AOwner) : TColorPickArea(AOwner) { SetBounds(Left(), Top(), 178, 162); }

void TColorSpectrum::SetHueSaturation(Word Hue, Word Saturation) {
  // Hue is an angle, so it stops at HLSMAX - 1: the full HLSMAX would be the same hue as 0.
  // Saturation may reach HLSMAX itself.
  FHue = std::min<Word>(Hue, HLSMAX - 1);
  FSaturation = std::min<Word>(Saturation, HLSMAX);
  Invalidate();
}

TRect TColorSpectrum::FieldRect() const {
  TRect field(0, 0, Width(), Height());
  // The 2 pixels are the sunken edge. This must match the area SunkenFrame leaves in Paint, or the
  // cross and the picks would drift from the colours drawn.
  InflateRect(field, -2, -2);
  return field;
}

TPoint TColorSpectrum::PointOf(Word Hue, Word Saturation) const {
  const TRect field = FieldRect();
  return TPoint(field.Left + ScaleToOffset(Hue, field.Width() - 1, HLSMAX - 1),
                field.Top + ScaleToOffset(HLSMAX - Saturation, field.Height() - 1, HLSMAX));
}

void TColorSpectrum::PickAt(Integer X, Integer Y) {
  const TRect field = FieldRect();
  SetHueSaturation(static_cast<Word>(ScaleToValue(X - field.Left, field.Width() - 1, HLSMAX - 1)),
                   static_cast<Word>(HLSMAX - ScaleToValue(Y - field.Top, field.Height() - 1, HLSMAX)));
}

void TColorSpectrum::Paint() {
  TCanvas* canvas = Canvas();
  TRect field = ClientRect();
  SunkenFrame(canvas, field);
  // The colours depend only on the field's size, so the bitmap is kept and rebuilt only when that
  // size changes. Moving the cross just draws it again.
  if (!FField || FField->Width() != field.Width() || FField->Height() != field.Height()) {
    FField = std::make_unique<TBitmap>();
    FField->SetPixelFormat(pf32bit);
    FField->SetSize(field.Width(), field.Height());
    for (Integer y = 0; y < field.Height(); ++y) {
      auto* row = static_cast<std::uint32_t*>(FField->ScanLine(y));
      const auto saturation = static_cast<Word>(HLSMAX - ScaleToValue(y, field.Height() - 1, HLSMAX));
      for (Integer x = 0; x < field.Width(); ++x) {
        const COLORREF c =
            ColorHLSToRGB(static_cast<Word>(ScaleToValue(x, field.Width() - 1, HLSMAX - 1)), HLSMAX / 2, saturation);
        // COLORREF holds red in its lowest byte, while a 32-bit bitmap row holds blue there, so
        // the two are swapped: red 0x0000FF becomes 0xFF0000.
        row[x] = (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
      }
    }
  }
  canvas->Draw(field.Left, field.Top, FField.get());
  // The cross: four short arms around a gap, kept inside the field.
  const TPoint at = PointOf(FHue, FSaturation);
  canvas->Pen()->SetColor(clBlack);
  canvas->Pen()->SetWidth(1);
  const auto arm = [&](Integer x1, Integer y1, Integer x2, Integer y2) {
    canvas->MoveTo(std::clamp(x1, field.Left, field.Right - 1), std::clamp(y1, field.Top, field.Bottom - 1));
    canvas->LineTo(std::clamp(x2, field.Left, field.Right - 1), std::clamp(y2, field.Top, field.Bottom - 1));
  };
  // Three passes, each one pixel further across, make the arms 3 pixels thick with a pen of width
  // 1.
  for (Integer thick = -1; thick <= 1; ++thick) {
    arm(at.X - 9, at.Y + thick, at.X - 3, at.Y + thick);
    arm(at.X + 3, at.Y + thick, at.X + 9, at.Y + thick);
    arm(at.X + thick, at.Y - 9, at.X + thick, at.Y - 3);
    arm(at.X + thick, at.Y + 3, at.X + thick, at.Y + 9);
  }
}

// ---- TLuminanceBar --------------------------------------------------------------------------

namespace {
constexpr Integer BarWidth = 14;
constexpr Integer ArrowSize = 6;
}  // namespace

TLuminanceBar::TLuminanceBar(TComponent* AOwner) : TColorPickArea(AOwner) {
  // The width holds the bar, the arrow and 4 spare pixels: 14 + 6 + 4 = 24.
  SetBounds(Left(), Top(), BarWidth + ArrowSize + 4, 162);
}

void TLuminanceBar::SetHueSaturation(Word Hue, Word Saturation) {
  // The pair is stored unclamped and used as it stands when the bar is painted, so the caller must
  // pass values within range.
  FHue = Hue;
  FSaturation = Saturation;
  Invalidate();
}

void TLuminanceBar::SetLuminance(Word Value) {
  FLuminance = std::min<Word>(Value, HLSMAX);
  Invalidate();
}

TRect TLuminanceBar::BarRect() const {
  TRect bar(0, 0, BarWidth, Height());
  InflateRect(bar, -2, -2);
  return bar;
}

Integer TLuminanceBar::RowOf(Word Luminance) const {
  const TRect bar = BarRect();
  // At the default height of 162 the bar starts at row 2 and spans 157, so luminance 120 lies at 2
  // + (120 * 157 + 120) / 240 = 81.
  return bar.Top + ScaleToOffset(HLSMAX - Luminance, bar.Height() - 1, HLSMAX);
}

// The horizontal position is ignored, so a press beside the bar, on the arrow, picks as well.
void TLuminanceBar::PickAt(Integer, Integer Y) {
  const TRect bar = BarRect();
  SetLuminance(static_cast<Word>(HLSMAX - ScaleToValue(Y - bar.Top, bar.Height() - 1, HLSMAX)));
}

void TLuminanceBar::Paint() {
  TCanvas* canvas = Canvas();
  FillSolid(canvas, ClientRect(), ColorToRGB(Color()));
  TRect bar(0, 0, BarWidth, Height());
  SunkenFrame(canvas, bar);
  for (Integer y = bar.Top; y < bar.Bottom; ++y) {
    const auto luminance = static_cast<Word>(HLSMAX - ScaleToValue(y - bar.Top, bar.Height() - 1, HLSMAX));
    // Each row is a one-pixel strip of its own luminance, computed with the same scaling as
    // PickAt, so a click takes the colour shown under it.
    FillSolid(canvas, TRect(bar.Left, y, bar.Right, y + 1), ColorHLSToRGB(FHue, luminance, FSaturation));
  }
  const Integer row = RowOf(FLuminance), tip = BarWidth + 1;
  const TPoint arrow[3] = {TPoint(tip, row), TPoint(tip + ArrowSize, row - ArrowSize),
                           TPoint(tip + ArrowSize, row + ArrowSize)};
  canvas->Pen()->SetColor(clBlack);
  canvas->Brush()->SetColor(clBlack);
  canvas->Polygon(arrow, 3);
}

