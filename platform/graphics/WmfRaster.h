#pragma once
// Placeable Windows metafiles rendered to pixels through libwmf, for when a WMF picture has to
// become a bitmap (drawn on a canvas, converted to BMP).

#include <cstddef>
#include <optional>

#include "platform/graphics/PixelBuffer.h"

// The picture's frame (mmWidth x mmHeight, 0.01 mm) at width x height pixels on white
// ground; nothing when libwmf cannot play the file.
std::optional<TPixelBuffer> RenderWmf(const Byte* data, std::size_t size, Integer width, Integer height,
                                      Integer mmWidth, Integer mmHeight);
