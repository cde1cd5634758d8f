#pragma once
// GetDeviceCaps: what a device context reports about its device. Contexts of bitmaps and windows
// answer as a true-colour screen does (96 pixels per inch, no physical page); a device with other
// capabilities (a printer page, the screen's own context with the display's colour depth)
// registers an answer for its context while the context lives.

#include <functional>

#include "platform/graphics/GdiTypes.h"

enum : Integer {
  HORZSIZE = 4, VERTSIZE = 6, HORZRES = 8, VERTRES = 10, BITSPIXEL = 12, PLANES = 14, NUMCOLORS = 24,
  LOGPIXELSX = 88, LOGPIXELSY = 90,
  PHYSICALWIDTH = 110, PHYSICALHEIGHT = 111, PHYSICALOFFSETX = 112, PHYSICALOFFSETY = 113
};

Integer GetDeviceCaps(HDC dc, Integer index);

// What a context of a screen with bitsPerPixel colour bits answers: NUMCOLORS is the size of the
// colour table at 8 bits or fewer, -1 (no table) above.
Integer ScreenDeviceCaps(HDC dc, Integer index, Integer bitsPerPixel);

// Answers GetDeviceCaps for dc from now on; an empty function removes the answer.
void SetDeviceCapsProvider(HDC dc, std::function<Integer(Integer index)> provider);
