/*
 * Orders and swaps plot coordinates and serves the editor's keyboard, owner, focus and page needs
 * through free functions that share no state.
 */
#include "charting/base/iGeometry.h"

#include <algorithm>
#include <utility>

#include "platform/controls/Forms.h"

TRect OrderedRect(Integer X1, Integer Y1, Integer X2, Integer Y2) {
  return TRect(std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2));
}

TRect OrderedRectSwapXY(bool Swap, Integer X1, Integer Y1, Integer X2, Integer Y2) {
  // Only the arguments are exchanged; OrderedRect still sorts them. With Swap, (1, 9, 5, 2) is
  // passed on as (9, 1, 2, 5) and gives (2, 1, 9, 5).
  return Swap ? OrderedRect(Y1, X1, Y2, X2) : OrderedRect(X1, Y1, X2, Y2);
}

TPoint PointSwapXY(bool Swap, Integer A, Integer B) { return Swap ? TPoint(B, A) : TPoint(A, B); }

TDoublePoint DoublePoint(double A, double B) { return TDoublePoint{A, B}; }

void SwapIntegers(Integer& A, Integer& B) { std::swap(A, B); }

// GetKeyState sets the high bit while a key is down, which makes the result negative; the low
// toggle bit does not affect the sign.
bool ShiftKeyDown() { return GetKeyState(VK_SHIFT) < 0; }
bool CtrlKeyDown() { return GetKeyState(VK_CONTROL) < 0; }

TWinControl* GetOwnerForm(TComponent* Component) {
  TWinControl* lastWindowed = nullptr;
  // The search starts at the owner, so Component itself is not considered even when it is a form.
  for (TComponent* owner = Component ? Component->Owner() : nullptr; owner != nullptr; owner = owner->Owner()) {
    if (auto* form = dynamic_cast<TCustomForm*>(owner)) return form;
    if (auto* windowed = dynamic_cast<TWinControl*>(owner)) lastWindowed = windowed;
  }
  return lastWindowed;
}

void SetFocusToControl(TWinControl* Control) { SetFocus(Control->Handle()); }

void SetActivePageIndex(TPageControl* PageControl, Integer Index) {
  if (Index < PageControl->PageCount()) PageControl->SetActivePageIndex(Index);
}

Integer GetActivePageIndex(TPageControl* PageControl) { return PageControl->ActivePageIndex(); }
