// The screen's colour depth, asked of the X display itself rather than of the window system: a
// display with too few colours for this platform to draw on still tells how many it has.

#include <X11/Xlib.h>

#include "platform/controls/ScreenDepth.h"

Integer ScreenBitsPerPixel() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 32;
  const int depth = DefaultDepth(display, DefaultScreen(display));
  // A depth is counted by the pixel that stores it: a 24-bit screen has 32 bits per pixel.
  Integer bitsPerPixel = depth;
  int count = 0;
  if (XPixmapFormatValues* formats = XListPixmapFormats(display, &count)) {
    for (int i = 0; i < count; ++i)
      if (formats[i].depth == depth) bitsPerPixel = formats[i].bits_per_pixel;
    XFree(formats);
  }
  XCloseDisplay(display);
  return bitsPerPixel;
}
