/*
 * Picks one picture out of an icon directory and passes its bytes to the PNG or the DIB decoder.
 * ReadIcon validates the header, ranks the 16-byte entries, bounds-checks the chosen one, and
 * reports a decoder's EInvalidGraphic with the icon's own message.
 */
#include "platform/graphics/IconCodec.h"

#include <tuple>

#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/GraphicErrors.h"
#include "platform/graphics/PngCodec.h"

namespace {

std::uint16_t U16(const Byte* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
std::uint32_t U32(const Byte* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }

[[noreturn]] void Invalid() { throw EInvalidGraphic(SInvalidIcon); }

}  // namespace

bool IsIcon(const Byte* data, std::size_t size) {
  return size >= 6 && U16(data) == 0 && (U16(data + 2) == 1 || U16(data + 2) == 2) && U16(data + 4) > 0;
}

TPixelBuffer ReadIcon(const Byte* data, std::size_t size) {
  if (!IsIcon(data, size)) Invalid();
  const std::size_t count = U16(data + 4);
  // Dividing avoids overflow, and IsIcon has already ensured size is at least 6: 38 bytes hold (38
  // - 6) / 16 = 2 entries.
  if ((size - 6) / 16 < count) Invalid();
  // Choose the entry: 32x32 wins, then the larger, then the deeper.
  std::size_t best = 0;
  auto rank = [&](std::size_t i) {
    const Byte* e = data + 6 + 16 * i;
    // A stored 0 stands for 256, which does not fit in a byte.
    int w = e[0] ? e[0] : 256, h = e[1] ? e[1] : 256;
    int bits = U16(e + 6);
    return std::tuple(w == 32 && h == 32, w * h, bits);
  };
  for (std::size_t i = 1; i < count; ++i)
    if (rank(i) > rank(best)) best = i;
  const Byte* entry = data + 6 + 16 * best;
  std::uint32_t length = U32(entry + 8), offset = U32(entry + 12);
  // offset is checked first, so size - offset cannot wrap.
  if (offset >= size || length > size - offset || length == 0) Invalid();
  const Byte* picture = data + offset;
  if (IsPng(picture, length)) {
    try {
      return ReadPng(picture, length);
    } catch (const EInvalidGraphic&) {
      Invalid();
    }
  }
  TPixelBuffer image;
  try {
    image = ReadDib(picture, length, true);
  } catch (const EInvalidGraphic&) {
    Invalid();
  }
  return image;
}
