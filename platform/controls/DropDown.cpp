#include "platform/controls/DropDown.h"

#include <algorithm>

TRect DropDownBounds(TWinControl* Anchor, Integer Width, Integer Height) {
  TRect anchor;
  GetWindowRect(Anchor->Handle(), &anchor);
  TRect work;
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  Integer top = anchor.Bottom;
  if (top + Height > work.Bottom && anchor.Top - Height >= work.Top) top = anchor.Top - Height;
  const Integer left = std::max(std::min(anchor.Left, work.Right - Width), work.Left);
  return Bounds(left, top, Width, Height);
}
