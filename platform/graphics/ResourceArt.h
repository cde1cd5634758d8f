#pragma once
// The drawings behind the compiled-in bitmaps (see ResourceBitmaps.h), one table per family.

#include <functional>
#include <vector>

#include "platform/graphics/IndexRaster.h"
#include "platform/system/Types.h"

struct TResourceArt {
  String Name;
  int BitsPerPixel;
  std::function<TIndexRaster()> Draw;
};

// "AUTO" ... "PREVIEW" (24x24) and "SMALLAUTO" ... "SMALLPREVIEW" (16x16), 4 bpp, teal key.
std::vector<TResourceArt> ToolbarArt();
// "RZCOMMON_OK" ... "RZCOMMON_ALL": 32x16, 8 bpp, normal and disabled cell, olive key.
std::vector<TResourceArt> ButtonGlyphArt();
