// Mouse cursors by the framework's numbers: the cursor theme's image when it has one, else the
// core X cursor font, and images registered by the program.

#include <X11/Xcursor/Xcursor.h>
#include <X11/cursorfont.h>

#include <algorithm>
#include <cstdint>

#include "platform/controls/X11Private.h"

namespace {

// Turns cursor numbers into X cursors and keeps them in FCursors, so each number is loaded once
// and then reused. CursorFor looks in that map first, then tries the theme's name from the table,
// then the font shape. RegisterCursor puts a program's image into the same map, so it takes
// precedence over the table's entry for that number.
struct TCursorShape {
  TCursor Number;
  const char* ThemeName;
  unsigned FontShape;
};

// The arrow must stay second, because CursorFor uses Shapes[1] for numbers not listed.
constexpr TCursorShape Shapes[] = {
    {crDefault, "left_ptr", XC_left_ptr},         {crArrow, "left_ptr", XC_left_ptr},
    {crCross, "crosshair", XC_crosshair},         {crIBeam, "xterm", XC_xterm},
    {crSizeNESW, "bottom_left_corner", XC_bottom_left_corner},
    {crSizeNS, "sb_v_double_arrow", XC_sb_v_double_arrow},
    {crSizeNWSE, "bottom_right_corner", XC_bottom_right_corner},
    {crSizeWE, "sb_h_double_arrow", XC_sb_h_double_arrow}, {crUpArrow, "center_ptr", XC_center_ptr},
    {crHourGlass, "watch", XC_watch},             {crDrag, "dnd-copy", XC_plus},
    {crNoDrop, "no-drop", XC_X_cursor},           {crHSplit, "sb_h_double_arrow", XC_sb_h_double_arrow},
    {crVSplit, "sb_v_double_arrow", XC_sb_v_double_arrow}, {crMultiDrag, "dnd-copy", XC_plus},
    {crSQLWait, "watch", XC_watch},               {crNo, "not-allowed", XC_X_cursor},
    {crAppStart, "left_ptr_watch", XC_watch},     {crHelp, "question_arrow", XC_question_arrow},
    {crHandPoint, "hand2", XC_hand2},             {crSizeAll, "fleur", XC_fleur},
};

// crNone: a cursor with no visible pixel.
::Cursor BlankCursor(Display* display, Window root) {
  char bits = 0;
  // The one cleared bit serves as both shape and mask; a zero mask bit leaves the screen
  // untouched, so the colour is irrelevant.
  Pixmap empty = XCreateBitmapFromData(display, root, &bits, 1, 1);
  XColor black{};
  ::Cursor cursor = XCreatePixmapCursor(display, empty, empty, &black, &black, 0, 0);
  // The server allows the pixmap to be freed once the cursor has been created from it.
  XFreePixmap(display, empty);
  return cursor;
}

}  // namespace

::Cursor TX11WindowSystem::CursorFor(TCursor number) {
  if (auto it = FCursors.find(number); it != FCursors.end()) return it->second;
  ::Cursor cursor = 0;
  if (number == crNone) {
    cursor = BlankCursor(FDisplay, FRoot);
  } else {
    const TCursorShape* shape = &Shapes[1];  // unknown numbers show the arrow
    for (const TCursorShape& s : Shapes)
      if (s.Number == number) shape = &s;
    cursor = XcursorLibraryLoadCursor(FDisplay, shape->ThemeName);
    if (!cursor) cursor = XCreateFontCursor(FDisplay, shape->FontShape);
  }
  // Unknown numbers are stored too, so the arrow is loaded once for each of them.
  FCursors[number] = cursor;
  return cursor;
}

// Copies the image into a new cursor and replaces any the number had. If no Xcursor image can be
// created, the earlier one stays.
void TX11WindowSystem::RegisterCursor(TCursor number, cairo_surface_t* image, TPoint hotspot) {
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  XcursorImage* pixels = XcursorImageCreate(width, height);
  if (!pixels) return;
  // Keeps the hotspot inside the image: at width 32, 40 becomes 31 and -5 becomes 0. The inner max
  // keeps the upper bound from falling below the lower one, which std::clamp requires.
  pixels->xhot = XcursorDim(std::clamp(hotspot.X, 0, std::max(width - 1, 0)));
  pixels->yhot = XcursorDim(std::clamp(hotspot.Y, 0, std::max(height - 1, 0)));
  // Cairo must finish pending drawing before its pixels are read directly.
  cairo_surface_flush(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  // Rows may be padded, so the source advances by stride in bytes while the target is packed at
  // width pixels per row.
  const int stride = cairo_image_surface_get_stride(image);
  const bool opaque = cairo_image_surface_get_format(image) != CAIRO_FORMAT_ARGB32;
  // Both keep premultiplied ARGB words; an RGB24 image has no alpha of its own.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
      // Without this an RGB24 pixel such as 0x00336699 could come out transparent; it becomes
      // 0xFF336699.
      pixels->pixels[y * width + x] = opaque ? (pixel | 0xFF000000u) : pixel;
    }
  ::Cursor cursor = XcursorImageLoadCursor(FDisplay, pixels);
  XcursorImageDestroy(pixels);
  if (auto it = FCursors.find(number); it != FCursors.end()) XFreeCursor(FDisplay, it->second);
  FCursors[number] = cursor;
  Flush();
}
