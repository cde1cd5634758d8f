#pragma once
// Rectangle and point routines that can swap X and Y (for plots whose axes are exchanged), the
// keyboard-state tests, and the owner-form, focus and page-control helpers of the editor.

#include "platform/controls/Controls.h"
#include "platform/controls/PageControl.h"

struct TDoublePoint {
  double X = 0;
  double Y = 0;
};

// Left/Top the smaller, Right/Bottom the larger coordinates.
TRect OrderedRect(Integer X1, Integer Y1, Integer X2, Integer Y2);
// OrderedRect, with Swap of (Y1, X1, Y2, X2).
TRect OrderedRectSwapXY(bool Swap, Integer X1, Integer Y1, Integer X2, Integer Y2);
// (A, B), or with Swap (B, A).
TPoint PointSwapXY(bool Swap, Integer A, Integer B);
TDoublePoint DoublePoint(double A, double B);
void SwapIntegers(Integer& A, Integer& B);

// The keyboard's Shift and Ctrl keys, as the last input event left them.
bool ShiftKeyDown();
bool CtrlKeyDown();

// Up the owner chain: the first owner that is a form; when none is, the last windowed control
// met on the way (nullptr when there is none either).
TWinControl* GetOwnerForm(TComponent* Component);
void SetFocusToControl(TWinControl* Control);
// Makes page Index active when the control has that many pages; otherwise nothing.
void SetActivePageIndex(TPageControl* PageControl, Integer Index);
// -1 when no page is active.
Integer GetActivePageIndex(TPageControl* PageControl);
