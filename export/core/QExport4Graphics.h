#pragma once
// Pictures by image type: the platform's picture class for a kind, a kind's file extension, and
// loading a picture of unknown kind from a stream.

#include <memory>

#include "export/core/QExport4Types.h"
#include "platform/graphics/Graphic.h"
#include "platform/system/Stream.h"

namespace QExport4 {

// A new empty picture of the kind's class; nullptr for PCX, TIFF and unknown pictures.
std::unique_ptr<TGraphic> GraphicClassForImageType(TQEImagePartType T);
// "bmp", "gif", ...; "" for iptUnknown.
String ImageTypeExtension(TQEImagePartType T);
// Tries the kinds in their order, rewinding the stream for each; the first that loads, with its
// kind (a metafile reports iptEmf or iptWmf by what it holds); nullptr and iptUnknown when none
// does or there is no stream.
std::unique_ptr<TGraphic> LoadGraphicFromStream(TStream* Stream, TQEImagePartType& T);

}  // namespace QExport4
