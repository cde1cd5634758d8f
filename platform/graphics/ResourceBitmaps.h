#pragma once
// The bitmaps compiled into the program and found by name, as a module's bitmap resources are:
// the plot toolbar images ("AUTO" ... "PREVIEW" at 24x24 and "SMALLAUTO" ... at 16x16, 4 bits per
// pixel, teal marks transparent pixels) and the button glyphs "RZCOMMON_OK" ... "RZCOMMON_ALL"
// (32x16 at 8 bits per pixel: a normal and a disabled 16x16 cell, olive marks transparent pixels).
// Names are matched without regard to case. Each bitmap is handed out as a BMP file with its
// palette, so a bitmap object loads it like any other BMP stream.

#include <vector>

#include "platform/graphics/Graphic.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Stream.h"
#include "platform/system/Types.h"

FG_DECLARE_EXCEPTION(EResNotFound, Exception);

// The names of all compiled-in bitmaps, upper case, in registration order.
std::vector<String> ResourceBitmapNames();

bool ResourceBitmapExists(const String& name);

// The named bitmap as BMP file bytes (bottom-up rows, palette, no compression).
// Raises EResNotFound "Resource NAME not found" for an unknown name.
std::vector<Byte> ResourceBitmapFile(const String& name);

// Writes the BMP file of the named bitmap at the stream's position (same error as above).
void WriteResourceBitmap(const String& name, TStream& stream);

// Loads the named bitmap into a picture (what LoadFromResourceName does for a bitmap).
void LoadResourceBitmap(TGraphic* target, const String& name);
