#pragma once
// Metafile files without drawing: the headers of enhanced (EMF) and placeable Windows (WMF)
// metafiles for their size and description, the EMF files we write with libuemf (the drawing
// records of a recording, or one EMR_STRETCHDIBITS of a picture's raster) and the raster read
// back from the second kind.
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
// An EMF file of drawing records (TEmfRecorder's, using handle slots 1 to handles) over a frame of
// width x height pixels; the header as above.
std::vector<Byte> WriteEmfRecords(const std::vector<Byte>& records, Integer handles, Integer width, Integer height,
                                  Integer mmWidth, Integer mmHeight, const String& createdBy,
                                  const String& description);
