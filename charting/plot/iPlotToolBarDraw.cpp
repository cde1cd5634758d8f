// The toolbar's picture: which spacers and tracking buttons apply, the bar, and each button's
// face, edge and image; the buttons' hover state and hints.

#include "charting/base/iDrawing.h"
#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotComponent.h"
#include "charting/plot/iPlotToolBar.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/ResourceBitmaps.h"

namespace {

// The face of a pressed or down button: white less $101010.
constexpr TColor kDownFace = static_cast<TColor>(0xEFEFEF);

}  // namespace

// A gap is shown only if a button of the group before it is visible. With Resume and Pause both
// hidden, the row starts at the axis-mode buttons without an empty stretch.
void TiPlotToolBar::UpdateSpacers() {
  FResumePauseSpacer->SetVisible(FResumeButton->Visible() || FPauseButton->Visible());
  FAxesModeSpacer->SetVisible(FAxesModeScrollButton->Visible() || FAxesModeZoomButton->Visible());
  FZoomInOutSpacer->SetVisible(FZoomInButton->Visible() || FZoomOutButton->Visible());
  FZoomBoxCursorSpacer->SetVisible(FZoomBoxButton->Visible() || FCursorButton->Visible());
  FEditSpacer->SetVisible(FEditButton->Visible());
}

void TiPlotToolBar::Draw(TCanvas* Canvas, TColor BackGroundColor) {
  if (!Visible()) return;
  // Cell size: the 16 or 24 pixel picture plus three on each side. GetRequiredWidth returns 28 or
  // 36, this size plus another three on each side, so the numbers must change together.
  const Integer size = FSmallButtons ? 22 : 30;
  // Must run before the loop below, which skips whatever is hidden.
  UpdateSpacers();
  UpdateTrackingButtons();
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(clBtnFace);
  Canvas->Pen()->SetWidth(1);
  TRect bar = DrawRect();
  bar.Right += 1;
  Canvas->FillRect(bar);
  if (!FFlatBorder) iDrawBevel(Canvas, DrawRect(), 1);
  // One row from the left edge, whatever the orientation.
  Integer x = Left() + 3;
  for (auto& button : FButtonList) {
    if (!button->Visible()) continue;
    const Integer left = x;
    // With large buttons and Left() at 0, Resume covers 3 to 33, Pause 33 to 63, the spacer 63 to
    // 73 and Scroll starts at 73. A hidden cell does not advance x, so the row closes up.
    x += button->Style() == iptbbsSpacer ? 10 : size;
    // Set before the cell draws itself; the same rectangle later serves the mouse test in
    // GetMouseOverObject.
    button->SetDrawRect(TRect(left, Top() + 3, x, Top() + 3 + size));
    button->Draw(Canvas, BackGroundColor);
  }
}

void TiPlotToolBarButton::Draw(TCanvas* Canvas, TColor) {
  // Has to come first, since a spacer has no image list to measure below.
  if (FStyle == iptbbsSpacer) return;
  // Loads the picture on first use and caches its index. Teal pixels become transparent.
  if (FImageIndex == -1 && !FImageName.empty()) {
    TBitmap bitmap;
    LoadResourceBitmap(&bitmap, FImageName);
    FImageIndex = FImageList->AddMasked(&bitmap, clTeal);
  }
  // Centres the picture: 30 / 2 - 24 / 2 gives an offset of 3, and so does 22 / 2 - 16 / 2.
  Integer x = Left() + Width() / 2 - FImageList->Width() / 2;
  Integer y = Top() + Height() / 2 - FImageList->Height() / 2;
  const bool pressed = MouseDown() || Down();
  auto fillDownFace = [&] {
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(kDownFace);
    Canvas->FillRect(DrawRect());
  };
  // A flat button has an edge only while enabled and either pressed or under the mouse. The
  // one-pixel shift makes the picture sink with the lowered edge.
  if (FFlat) {
    if (pressed && !FMouseOver) fillDownFace();
    if (Enabled()) {
      if (pressed) {
        DrawLoweredEdge(Canvas);
        ++x;
        ++y;
      } else if (FMouseOver) {
        DrawRaisedEdge(Canvas);
      }
    }
  } else if (pressed) {
    fillDownFace();
    iDrawBevel(Canvas, DrawRect(), 0);
    ++x;
    ++y;
  } else {
    iDrawBevel(Canvas, DrawRect(), 1);
  }
  FImageList->Draw(Canvas, x, y, FImageIndex, Enabled());
}

void TiPlotToolBarButton::DrawEdge(TCanvas* Canvas, TColor TopLeft, TColor BottomRight) {
  // Right and bottom lie just outside the rectangle, so one is taken off: a cell from 0 to 30 gets
  // its lines at 0 and 29.
  const Integer l = Left(), t = Top(), r = Right() - 1, b = Bottom() - 1;
  Canvas->Pen()->SetStyle(psSolid);
  Canvas->Pen()->SetWidth(1);
  Canvas->Pen()->SetColor(TopLeft);
  Canvas->MoveTo(l, b);
  Canvas->LineTo(l, t);
  Canvas->LineTo(r, t);
  Canvas->Pen()->SetColor(BottomRight);
  Canvas->LineTo(r, b);
  Canvas->LineTo(l, b);
}

void TiPlotToolBarButton::DrawLoweredEdge(TCanvas* Canvas) { DrawEdge(Canvas, clBtnShadow, clBtnHighlight); }
void TiPlotToolBarButton::DrawRaisedEdge(TCanvas* Canvas) { DrawEdge(Canvas, clBtnHighlight, clBtnShadow); }

void TiPlotToolBarButton::iMouseMove(TiHintData& HintData, TShiftState Shift, Integer X, Integer Y, Integer ScreenX,
                                     Integer ScreenY, bool DblClickActive) {
  TiPlotButton::iMouseMove(HintData, Shift, X, Y, ScreenX, ScreenY, DblClickActive);
  FMouseOver = true;
  // Only the flat look depends on hovering, so other buttons are spared a repaint on each move.
  if (FFlat) DoChange();
}

void TiPlotToolBarButton::DoMouseNotOver() {
  FMouseOver = false;
  DoChange();
}

void TiPlotToolBarButton::DoMouseHint(const TiPlotMouseData&, TiHintData& HintData) {
  if (FStyle == iptbbsSpacer) return;
  TCanvas* canvas = Owner()->Canvas();
  // The hint font must be set before the text is measured, or the box would be sized for another
  // font.
  canvas->Font()->Assign(Owner()->HintsFont());
  HintData.Text = TranslateString(FHint);
  HintData.Top = Bottom() + 3;
  HintData.Left = Left();
  HintData.Width = canvas->TextWidth(HintData.Text) + 4;
  HintData.Height = canvas->TextHeight(HintData.Text) + 4;
  if (FToolBar != nullptr) Owner()->DoToolBarCustomizeHint(FToolBar, HintData.Text);
}
