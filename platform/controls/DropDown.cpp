/*
 * Sets up a hidden popup parented to its anchor's window, and computes a drop-down's place from
 * the anchor's screen rectangle.
 */
#include "platform/controls/DropDown.h"

#include <algorithm>

TDropDownWindow::TDropDownWindow(TWinControl* Anchor) : TCustomControl(nullptr), FAnchor(Anchor) {
  SetVisible(false);
  SetControlStyle(TControlStyle{csOpaque});
  SetStyle(WS_POPUP | WS_BORDER);
  SetColor(clWindow);
  SetParentColor(false);
}

void TDropDownWindow::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.Style = Style();
  Params.WndParent = FAnchor;
}

void PlaceUnderAnchor(TControl* Window, TWinControl* Anchor, Integer Width, Integer Height) {
  TRect anchor;
  GetWindowRect(Anchor->Handle(), &anchor);
  TRect work;
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  Integer top = anchor.Bottom;
  // With a work area from 0 to 1000, an anchor from 950 to 975 and Height 200, 1175 is too low, so
  // top becomes 750.
  if (top + Height > work.Bottom && anchor.Top - Height >= work.Top) top = anchor.Top - Height;
  const Integer left = std::max(std::min(anchor.Left, work.Right - Width), work.Left);
  Window->SetBounds(left, top, Width, Height);
}
