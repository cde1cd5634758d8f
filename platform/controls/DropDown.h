#pragma once
// The drop-down windows of controls (a combo box's list, a date picker's calendar).

#include "platform/controls/Controls.h"

// Places a drop-down window (Width x Height, border included) under the control it drops from,
// starting at its left edge and kept inside the work area; above it when the work area has no
// room below but has it above.
void PlaceUnderAnchor(TControl* Window, TWinControl* Anchor, Integer Width, Integer Height);

// A parentless popup with a thin border on the window colour, hidden until it drops from the
// control it belongs to (its anchor), which owns its window.
class TDropDownWindow : public TCustomControl {
public:
  explicit TDropDownWindow(TWinControl* Anchor);

protected:
  void CreateParams(TCreateParams& Params) override;
  TWinControl* Anchor() const { return FAnchor; }
  void PlaceUnderAnchor(Integer Width, Integer Height) { ::PlaceUnderAnchor(this, FAnchor, Width, Height); }

private:
  TWinControl* FAnchor;
};
