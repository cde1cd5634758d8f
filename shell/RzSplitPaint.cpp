// The splitter's bar and hot spot on the screen.

#include "platform/graphics/Gdi.h"
#include "shell/RzSplit.h"
#include "widgets/RzBorders.h"
#include "widgets/RzColors.h"

namespace Rz {

namespace {

// The four colours DrawHotSpot paints with. It fills them from the splitter's own colour fields
// and replaces all four when a custom style is active, so the drawing after that choice never
// needs to ask which style is in use.
struct THotSpotColors {
  TColor Face, Dots, Frame, Highlight;
};

// A filled triangle 5 pixels across and 3 deep whose tip lies at Tip, pointing along (DX, DY).
void DrawArrow(TCanvas* Canvas, TPoint Tip, Integer DX, Integer DY, TColor Color) {
  // Each row back from the tip is two pixels wider: depths 0, 1 and 2 mark 1, 3 and 5 pixels. One
  // of DX and DY must be 0 and the other 1 or -1. With the tip at (10, 20) and DX = -1 the rows
  // stand at x = 10, 11 and 12, and the last covers y = 18 to 22.
  for (Integer depth = 0; depth < 3; ++depth)
    for (Integer across = -depth; across <= depth; ++across) {
      const Integer along = -depth;
      const Integer x = Tip.X + along * DX + across * DY;
      const Integer y = Tip.Y + along * DY + across * DX;
      Canvas->SetPixels(x, y, Color);
    }
}

}  // namespace

// The panel must paint first, as its face would otherwise cover the bar; with FullRepaint on,
// DrawSplitter relies on that face for the plain bar's background.
void TRzSplitter::Paint() {
  TRzCustomPanel::Paint();
  DrawSplitter();
}

void TRzSplitter::DrawSplitter() {
  TCanvas* canvas = Canvas();
  const bool horizontal = FOrientation == orHorizontal;
  if (FSplitterStyle == ssGroove || FSplitterStyle == ssBump) {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(FBarRect);
    // Two 3-pixel strips side by side across the middle of the bar.
    TRect strip = horizontal ? TRect(FBarRect.Left + FBarRect.Width() / 2 - 3, FBarRect.Top,
                                     FBarRect.Left + FBarRect.Width() / 2, FBarRect.Bottom)
                             : TRect(FBarRect.Left, FBarRect.Top + FBarRect.Height() / 2 - 3, FBarRect.Right,
                                     FBarRect.Top + FBarRect.Height() / 2);
    const TFrameStyle style = FSplitterStyle == ssGroove ? fsStatus : fsPopup;
    // The second strip starts where the first one ends. In a bar 8 pixels wide they cover offsets
    // 1 to 3 and 4 to 6, which leaves one free pixel on each side.
    for (Integer i = 0; i < 2; ++i) {
      DrawFrameStyleBorder(canvas, strip, style);
      OffsetRect(strip, horizontal ? 3 : 0, horizontal ? 0 : 3);
    }
  } else if (FSplitterStyle == ssGroupBar && VisualStyle() != vsClassic) {
    // A group bar under the classic visual style does not get here; it goes on to the plain fill
    // below, like a standard bar.
    DrawGroupBarBackground(canvas, FBarRect, VisualStyle(), GradientColorStyle(), FGradientPath == gpBottomToTop,
                           GradientColorStart(), GradientColorStop());
  } else if (!FullRepaint()) {
    // With a full repaint the panel's face already covers the bar.
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(FBarRect);
  }
  if (!FHotSpotVisible) return;
  const TPoint mouse = MousePoint();
  // MouseUp and CancelDrag set this flag, because the mouse may rest on the hot spot when a drag
  // or click ends. One paint then checks the mouse and spends the flag; other paints draw the hot
  // spot unlit and leave lighting it to UpdateHotSpotHighlight.
  if (FRefreshHotSpot) {
    FRefreshHotSpot = false;
    DrawHotSpot(PtInRect(FHotSpotRect, mouse), mouse);
  } else {
    DrawHotSpot(false, mouse);
  }
}

// Both painting and the mouse handling call this, so it redraws the whole hot spot each time, with
// the arrows and dots last, over the fresh face. MousePoint counts only when a highlighted, open
// hot spot has both directions.
void TRzSplitter::DrawHotSpot(bool Highlight, TPoint MousePoint) {
  if (IsRectEmpty(FHotSpotRect)) return;
  TCanvas* canvas = Canvas();
  THotSpotColors colors{FHotSpotColor, FHotSpotDotColor, FHotSpotFrameColor, FHotSpotHighlight};
  if (!UsingSystemStyle()) {
    colors.Face = ActiveStyleColor(scPanel);
    colors.Dots = ActiveStyleSystemColor(clHighlight);
    colors.Frame = ActiveStyleSystemColor(clBtnShadow);
    colors.Highlight = BlendColors(clWhite, colors.Face, 40);
  }
  const bool horizontal = FOrientation == orHorizontal;
  const TRect inner = DrawSides(canvas, FHotSpotRect, colors.Frame, colors.Frame, sdAllSides);
  // The hot spot runs down a vertical bar and across a horizontal one.
  const Integer start = horizontal ? FHotSpotRect.Top : FHotSpotRect.Left;
  const Integer end = horizontal ? FHotSpotRect.Bottom : FHotSpotRect.Right;
  // A coordinate on the canvas, not a length: a hot spot from 10 to 90 has its middle at 50.
  // ToggleHotSpot splits the hot spot at the same place, so the lit half is the one a click will
  // act on.
  const Integer middle = (start + end) / 2;
  const Integer centre =
      horizontal ? (FHotSpotRect.Left + FHotSpotRect.Right) / 2 : (FHotSpotRect.Top + FHotSpotRect.Bottom) / 2;
  auto at = [horizontal](Integer along, Integer across) {
    return horizontal ? TPoint(across, along) : TPoint(along, across);
  };

  canvas->Brush()->SetStyle(bsSolid);
  if (FHotSpotDirection == hsdBoth) {
    canvas->Brush()->SetColor(colors.Face);
    canvas->FillRect(inner);
    if (Highlight) {
      TRect lit = inner;
      // A closed hot spot stays lit as a whole, since a click anywhere on it does the same thing:
      // it reopens the pane.
      if (!FHotSpotClosed) {
        const bool firstHalf = (horizontal ? MousePoint.Y : MousePoint.X) < middle;
        if (horizontal) (firstHalf ? lit.Bottom : lit.Top) = middle;
        else (firstHalf ? lit.Right : lit.Left) = middle;
      }
      canvas->Brush()->SetColor(colors.Highlight);
      canvas->FillRect(lit);
    }
    // The dividing line shows only while the two halves do different things.
    if (!FHotSpotClosed) {
      canvas->Pen()->SetColor(colors.Frame);
      const TPoint from = horizontal ? TPoint(inner.Left, middle) : TPoint(middle, inner.Top);
      const TPoint to = horizontal ? TPoint(inner.Right, middle) : TPoint(middle, inner.Bottom);
      canvas->MoveTo(from.X, from.Y);
      canvas->LineTo(to.X, to.Y);
    }
  } else {
    canvas->Brush()->SetColor(Highlight ? colors.Highlight : colors.Face);
    canvas->FillRect(inner);
  }

  // Which way each end's arrow points: true toward the minimum (left or up).
  bool firstToMin, secondToMin;
  // The arrows show where the next click sends the bar. With hsdMin they point to the minimum
  // while open and away from it once closed; hsdMax is the reverse. With both directions, open
  // arrows point apart, and closed ones both point away from the side the bar was closed to.
  switch (FHotSpotDirection) {
    case hsdMin: firstToMin = secondToMin = !FHotSpotClosed; break;
    case hsdMax: firstToMin = secondToMin = FHotSpotClosed; break;
    default:
      if (FHotSpotClosedToMin) firstToMin = secondToMin = false;
      else if (FHotSpotClosedToMax) firstToMin = secondToMin = true;
      else firstToMin = true, secondToMin = false;
      break;
  }
  auto arrow = [&](Integer along, bool toMin) {
    // The tip leads by one pixel on the side the arrow points to.
    const Integer tip = toMin ? centre - 1 : centre + 1;
    const Integer step = toMin ? -1 : 1;
    // With the tip one pixel off the centre, the arrow's three rows fall on centre - 1, centre and
    // centre + 1, so it looks centred whichever way it points.
    DrawArrow(canvas, at(along, tip), horizontal ? step : 0, horizontal ? 0 : step, colors.Dots);
  };
  arrow(start + 8, firstToMin);
  arrow(end - 8, secondToMin);

  const Integer length = end - start;
  // Dots stand 3 pixels apart from start + 15 up to end - 17 at the furthest, clear of both
  // arrows. A length of 80 gives 48 / 3 + 1 = 17 dots, the last at start + 63. Below a length of
  // 30 the count is zero or less and the loop draws none.
  const Integer dots = (length - 32) / 3 + 1;
  for (Integer i = 0; i < dots; ++i) {
    const Integer along = start + 15 + 3 * i;
    // Keeps the dividing line clear. From 0 to 80 the middle is 40, so the dots at 39 and 42 are
    // left out while those at 36 and 45 stay.
    if (FHotSpotDirection == hsdBoth && !FHotSpotClosed && std::abs(along - middle) <= 3) continue;
    const TPoint p = at(along, centre);
    canvas->SetPixels(p.X, p.Y, colors.Dots);
  }
}

}  // namespace Rz
