#pragma once
// Metafile files without drawing: the headers of enhanced (EMF) and placeable Windows (WMF)
// metafiles for their size and description, our own EMF form (one EMR_STRETCHDIBITS of the
// picture's raster, written with libuemf) and the raster read back from such a file.
// A damaged or cut file raises EInvalidGraphic "Metafile is not valid".

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/graphics/PixelBuffer.h"

struct TMetafileInfo {
  bool Enhanced = true;
  // The picture's frame in 0.01 mm and in screen pixels (96 per inch).
  Integer MMWidth = 0;
  Integer MMHeight = 0;
  Integer Width = 0;
  Integer Height = 0;
  String CreatedBy;
  String Description;
  // The picture of a file whose only drawing is one device-independent bitmap (what we write);
  // empty for any other metafile, which this platform does not render.
  std::optional<TPixelBuffer> Raster;
};

bool IsEmf(const Byte* data, std::size_t size);
bool IsPlaceableWmf(const Byte* data, std::size_t size);
// Either kind; anything else raises EInvalidGraphic.
TMetafileInfo ReadMetafile(const Byte* data, std::size_t size);

// An EMF file of the raster: header (bounds, frame of mmWidth x mmHeight, "createdBy\0description\0\0"
// when either is set), one EMR_STRETCHDIBITS at 1:1, EMR_EOF.
std::vector<Byte> WriteEmf(const TPixelBuffer& raster, Integer mmWidth, Integer mmHeight, const String& createdBy,
                           const String& description);
