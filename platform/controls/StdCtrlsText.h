#pragma once
// Text measured in a control's font outside a paint pass (auto-sizing and layout need it before
// the control is on screen, when its own canvas cannot draw yet).

#include "platform/graphics/DrawText.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/GraphicsObjects.h"

// Rect grown or shrunk to Text's extent by DrawText with DT_CALCRECT added to Flags.
TRect MeasureText(TFont* Font, std::u16string_view Text, TRect Rect, Cardinal Flags);
// The font's metrics (line height tmHeight and friends).
TEXTMETRIC MeasureFont(TFont* Font);

