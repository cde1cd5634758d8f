#pragma once
// The screen's colour depth, which the screen's device context reports.

#include "platform/system/Types.h"

// The colour depth of the screen DISPLAY names, in bits per pixel (8 on a 256-colour screen, 32 on
// a true-colour one), read from the display itself, so one the X11 backend refuses answers too;
// 32, what the memory surfaces hold, when no display can be opened.
Integer ScreenBitsPerPixel();
