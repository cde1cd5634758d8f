#pragma once
// Where a drop-down window (a combo box's list, a date picker's calendar) shows.

#include "platform/controls/Controls.h"

// The screen rectangle of a Width x Height drop-down for the control it drops from: under it,
// starting at its left edge, kept inside the work area; above it when the work area has no room
// below but has it above.
TRect DropDownBounds(TWinControl* Anchor, Integer Width, Integer Height);
