/*
 * Builds pixel buffers filled with one colour and turns away picture sizes that have a zero,
 * negative or overlong side or too many pixels.
 */
#include "platform/graphics/PixelBuffer.h"

#include "platform/graphics/GraphicErrors.h"

TPixelBuffer::TPixelBuffer(Integer width, Integer height, std::uint32_t fill)
    : Width(width), Height(height), Pixels(static_cast<std::size_t>(width) * height, fill) {}

void CheckPictureSize(std::int64_t width, std::int64_t height, const String& message) {
  if (width <= 0 || height <= 0 || width > 0x7FFF || height > 0x7FFF || width * height > MaxDecodedPixels)
    throw EInvalidGraphic(message);
}
