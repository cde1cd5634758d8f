// The splitter under the mouse and the window messages it answers: dragging the bar (an inverted
// patterned bar on the parent's window until the release, or the panes moving live), the hot
// spot's clicks and highlight, the cursors over the bar, and the panes following a visual style.

#include <climits>

#include "platform/controls/Controls.h"
#include "platform/controls/GdiFlush.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Gdi.h"
#include "shell/RzSplit.h"

namespace Rz {

TPoint TRzSplitter::MousePoint() {
  TPoint point;
  GetCursorPos(&point);
  return ScreenToClient(point);
}

void TRzSplitter::FocusSplitter() {
  if (CanFocus()) SetFocus();
}

// ---- drag drawing ----------------------------------------------------------------------------------

void TRzSplitter::BeginDragDrawing() {
  // The bar is drawn over the parent's window, across the panes and whatever they hold.
  FMaskWindow = Parent() != nullptr ? Parent()->Handle() : Handle();
  FMaskDC = GetDC(FMaskWindow);
  if (FRealTimeDrag) return;
  if (FBrush == nullptr) {
    // The framework's two-colour checker: every other pixel inverts.
    FPattern = std::make_unique<TBitmap>();
    FPattern->SetSize(8, 8);
    for (Integer y = 0; y < 8; ++y)
      for (Integer x = 0; x < 8; ++x) FPattern->Canvas()->SetPixels(x, y, (x + y) % 2 == 0 ? clBlack : clWhite);
    FBrush = std::make_unique<TBrush>();
    FBrush->SetBitmap(FPattern.get());
  }
  FPrevBrush = SelectObject(FMaskDC, FBrush->Handle());
}

void TRzSplitter::EndDragDrawing() {
  if (FMaskDC == nullptr) return;
  if (FPrevBrush != nullptr) SelectObject(FMaskDC, FPrevBrush);
  FPrevBrush = nullptr;
  ReleaseDC(FMaskWindow, FMaskDC);
  FMaskDC = nullptr;
  FMaskWindow = nullptr;
  FBrush.reset();
  FPattern.reset();
}

void TRzSplitter::DrawDragBar(Integer Pos) {
  if (FRealTimeDrag || FMaskDC == nullptr) return;
  const Integer inset = GetBorderInset();
  TPoint point(inset, inset);
  if (FOrientation == orHorizontal) point.X += Pos;
  else point.Y += Pos;
  if (Parent() != nullptr) point = Parent()->ScreenToClient(ClientToScreen(point));
  // Inverting twice at one place gives the picture back.
  PatBlt(FMaskDC, point.X, point.Y, FBarRect.Width(), FBarRect.Height(), PATINVERT);
  GdiFlush();
}

// ---- mouse and keys --------------------------------------------------------------------------------

void TRzSplitter::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TRzCustomPanel::MouseDown(Button, Shift, X, Y);
  const TPoint point(X, Y);
  if (Button != mbLeft || !PtInRect(FBarRect, point)) return;
  if (FLockBar && !HotSpotHit(point)) return;
  if (!FRealTimeDrag) FocusSplitter();
  SetMouseCapture(true);
  FSliding = true;
  FHotSpotting = HotSpotHit(point);
  FCenterOffset = FOrientation == orHorizontal ? X - Width() / 2 : Y - Height() / 2;
  BeginDragDrawing();
  FOrigPos = FPosition;
  DrawDragBar(FPosition);
  FLastPos = FPosition;
}

void TRzSplitter::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TRzCustomPanel::MouseMove(Shift, X, Y);
  if (!FSliding || (FHotSpotting && FLockBar)) return;
  const Integer coordinate = FOrientation == orHorizontal ? X : Y;
  // The start position plus the mouse's travel since the press.
  Integer pos = coordinate + FOrigPos - Size() / 2 - FCenterOffset;
  ConstrainPosition(pos);
  if (!DoChanging(pos)) return;
  if (pos != FLastPos) {
    ResetHotSpot();
    FHotSpotting = false;
    DrawDragBar(FLastPos);
    DrawDragBar(pos);
    if (FRealTimeDrag) {
      SetPosition(pos);
      FManualPosition = FFixedPane == fpLowerRight ? Size() - pos : pos;
    }
  }
  FLastPos = pos;
}

void TRzSplitter::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TRzCustomPanel::MouseUp(Button, Shift, X, Y);
  if (!((FSliding && Button == mbLeft) || FHotSpotting)) return;
  FSliding = false;
  SetMouseCapture(false);
  if (!FRealTimeDrag) {
    DrawDragBar(FLastPos);
    SetPosition(FLastPos);
    UpdateManualPosition(FLastPos);
  }
  if (FHotSpotting) {
    FHotSpotting = false;
    ToggleHotSpot(TPoint(X, Y));
  }
  EndDragDrawing();
  FRefreshHotSpot = true;
}

void TRzSplitter::ToggleHotSpot(TPoint Point) {
  if (!PtInRect(FHotSpotRect, Point)) return;
  if (!FHotSpotClosed) {
    FHotSpotPosition = FPosition;
    // With both directions the half released on decides: the upper (or left) one closes toward
    // the minimum.
    const bool firstHalf = FOrientation == orHorizontal
                               ? Point.Y < FHotSpotRect.Top + FHotSpotRect.Height() / 2
                               : Point.X < FHotSpotRect.Left + FHotSpotRect.Width() / 2;
    const bool toMin = FHotSpotDirection == hsdMin || (FHotSpotDirection == hsdBoth && firstHalf);
    FHotSpotClosed = true;
    if (toMin) {
      FHotSpotClosedToMin = true;
      SetPosition(0);
    } else {
      FHotSpotClosedToMax = true;
      SetPosition(INT_MAX);
    }
  } else {
    ResetHotSpot();
    SetPosition(FHotSpotPosition);
    UpdateManualPosition(FPosition);
  }
  DoHotSpotClick();
}

void TRzSplitter::CancelDrag() {
  FSliding = false;
  // A press on the hot spot is cancelled too: its release closes nothing.
  FHotSpotting = false;
  SetMouseCapture(false);
  // The bar stays where it was before the drag.
  if (!FRealTimeDrag) {
    DrawDragBar(FLastPos);
    UpdateManualPosition(FPosition);
  }
  EndDragDrawing();
  FRefreshHotSpot = true;
}

void TRzSplitter::KeyDown(Word& Key, TShiftState Shift) {
  TRzCustomPanel::KeyDown(Key, Shift);
  if (Key == VK_ESCAPE && FSliding) CancelDrag();
}

// ---- cursor and highlight --------------------------------------------------------------------------

void TRzSplitter::SetCursorForBar() {
  const bool hotSpot = HotSpotHit(MousePoint());
  if (FOrientation == orVertical) SetCursorShape(hotSpot ? FVertCursorHotSpot : FVertCursor);
  else SetCursorShape(hotSpot ? FHorzCursorHotSpot : FHorzCursor);
}

void TRzSplitter::UpdateHotSpotHighlight() {
  if (!FHotSpotVisible) return;
  const TPoint point = MousePoint();
  if (PtInRect(FHotSpotRect, point)) {
    // With both directions the highlighted half follows the mouse.
    if (FOutsideHotSpot || FHotSpotDirection == hsdBoth) DrawHotSpot(true, point);
    FOutsideHotSpot = false;
  } else {
    if (!FOutsideHotSpot) DrawHotSpot(false, point);
    FOutsideHotSpot = true;
  }
}

void TRzSplitter::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SETCURSOR: {
      UpdateHotSpotHighlight();
      if (LoWord(Message.LParam) != HTCLIENT || FLockBar || !PtInRect(FBarRect, MousePoint())) break;
      SetCursorForBar();
      Message.Result = 1;
      return;
    }
    case CM_MOUSELEAVE:
      UpdateHotSpotHighlight();
      break;
    case WM_CANCELMODE:
      if (FSliding) CancelDrag();
      break;
    case WM_SHOWWINDOW:
      for (TRzSplitterPane* pane : FPanes) pane->Invalidate();
      break;
    case CM_STYLECHANGED:
      // The panel takes the style's face colour; the panes take the splitter's.
      TRzCustomPanel::Dispatch(Message);
      for (TRzSplitterPane* pane : FPanes) pane->SetColor(Color());
      return;
    default:
      break;
  }
  TRzCustomPanel::Dispatch(Message);
}

}  // namespace Rz
