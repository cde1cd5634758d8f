#pragma once
// Decoded pictures on their way between a file format and a bitmap: rows from the top, one
// 0xAARRGGBB value per pixel (straight, not premultiplied, alpha). The codecs read into it and
// write from it, so none of them needs a canvas.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/system/Types.h"

struct TPixelBuffer {
  Integer Width = 0;
  Integer Height = 0;
  std::vector<std::uint32_t> Pixels;
  // Bits per pixel the picture had in its file (1, 4, 8, 16, 24, 32).
  Integer SourceBits = 24;
  // True when some pixel is not fully opaque.
  bool HasAlpha = false;
  // The file's colour table when it had one (opaque 0xFFRRGGBB entries).
  std::vector<std::uint32_t> Palette;

  TPixelBuffer() = default;
  TPixelBuffer(Integer width, Integer height, std::uint32_t fill = 0xFF000000u);

  std::uint32_t& At(Integer x, Integer y) { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
  std::uint32_t At(Integer x, Integer y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
  bool Empty() const { return Width <= 0 || Height <= 0; }
};

// The largest picture a decoder accepts (pixels): a damaged header must not make us reserve
// gigabytes before the data runs out.
constexpr std::int64_t MaxDecodedPixels = 64 * 1024 * 1024;

// Raises EInvalidGraphic with `message` when width x height is not a picture we can hold.
void CheckPictureSize(std::int64_t width, std::int64_t height, const String& message);

constexpr std::uint32_t PackArgb(Byte a, Byte r, Byte g, Byte b) {
  return (std::uint32_t(a) << 24) | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b;
}
constexpr Byte AlphaOf(std::uint32_t p) { return Byte(p >> 24); }
constexpr Byte RedOf(std::uint32_t p) { return Byte(p >> 16); }
constexpr Byte GreenOf(std::uint32_t p) { return Byte(p >> 8); }
constexpr Byte BlueOf(std::uint32_t p) { return Byte(p); }
