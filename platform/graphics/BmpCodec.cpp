/*
 * Turns BMP files and bare DIBs into a TPixelBuffer of packed ARGB pixels, and writes such a
 * buffer back as a plain BMP. ReadBmp steps over the file header and ReadDib passes its data
 * straight on; both meet in Decode, which reads header, masks, palette and pixels in that order,
 * because each part's length decides where the next begins. Run-length data goes through a small
 * interpreter, the other layouts through a row loop. A failed check leaves through Invalid as an
 * exception, so a caller gets no half-decoded picture.
 */
#include "platform/graphics/BmpCodec.h"

#include <bit>
#include <cstring>

#include "platform/graphics/GraphicErrors.h"

namespace {

[[noreturn]] void Invalid() { throw EInvalidGraphic(SInvalidBitmap); }

// The top byte is widened to unsigned before the shift: as a promoted int, 0x80 << 24 would not
// fit.
std::uint32_t U32(const Byte* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t U16(const Byte* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
std::int32_t I32(const Byte* p) { return static_cast<std::int32_t>(U32(p)); }

// Low byte first, the order in which U16 and U32 read.
void Put16(std::vector<Byte>& out, std::uint32_t v) {
  out.push_back(Byte(v));
  out.push_back(Byte(v >> 8));
}
void Put32(std::vector<Byte>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

enum { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3, BI_ALPHABITFIELDS = 6 };

// One colour channel described by a bit mask: where it sits and how to widen it to 8 bits.
struct TChannel {
  std::uint32_t Mask = 0;
  int Shift = 0;
  int Bits = 0;
  explicit TChannel(std::uint32_t mask = 0) : Mask(mask) {
    if (mask == 0) return;
    // Assumes the mask's bits are adjacent. 0x07E0 gives Shift 5 and Bits 6.
    Shift = std::countr_zero(mask);
    Bits = std::popcount(mask >> Shift);
  }
  Byte Extract(std::uint32_t value) const {
    if (Bits == 0) return 0;
    std::uint32_t v = (value & Mask) >> Shift;
    // Wide channels keep their top 8 bits: 1023 in a 10-bit channel becomes 1023 >> 2 = 255.
    if (Bits >= 8) return Byte(v >> (Bits - 8));
    // Spread the few bits over 0..255 so full scale stays full scale.
    std::uint32_t max = (1u << Bits) - 1;
    // Adding max / 2 rounds to nearest. With 5 bits, 16 becomes (4080 + 15) / 31 = 132 and 31
    // becomes 255.
    return Byte((v * 255 + max / 2) / max);
  }
};

// Header fields of either layout in one form. Width and Height are 64-bit so that negating the
// lowest 32-bit height and multiplying width by depth cannot overflow.
struct THeader {
  std::uint32_t HeaderSize = 0;
  std::int64_t Width = 0;
  std::int64_t Height = 0;  // positive: bottom-up
  int Bits = 0;
  std::uint32_t Compression = BI_RGB;
  std::uint32_t ColorsUsed = 0;
  std::uint32_t Masks[4] = {};  // red, green, blue, alpha
  bool HasMasks = false;
};

// Decodes the pixels of a DIB whose header starts at `dib`. `end` bounds everything read;
// `pixels` is where the pixel array begins (nullptr: right after the palette).
TPixelBuffer Decode(const Byte* dib, const Byte* end, const Byte* pixels, bool icon) {
  if (end - dib < 12) Invalid();
  THeader h;
  h.HeaderSize = U32(dib);
  if (h.HeaderSize == 12) {
    h.Width = U16(dib + 4);
    h.Height = static_cast<std::int16_t>(U16(dib + 6));
    if (U16(dib + 8) != 1) Invalid();
    h.Bits = U16(dib + 10);
  } else if (h.HeaderSize >= 40 && h.HeaderSize <= 124 && end - dib >= static_cast<std::ptrdiff_t>(h.HeaderSize)) {
    h.Width = I32(dib + 4);
    h.Height = I32(dib + 8);
    if (U16(dib + 12) != 1) Invalid();
    h.Bits = U16(dib + 14);
    h.Compression = U32(dib + 16);
    h.ColorsUsed = U32(dib + 32);
    if (h.HeaderSize >= 52) {
      // The masks sit at offset 40 inside the longer headers: three from 52 bytes on, and the
      // alpha mask as well from 56.
      for (int i = 0; i < (h.HeaderSize >= 56 ? 4 : 3); ++i) h.Masks[i] = U32(dib + 40 + 4 * i);
      h.HasMasks = true;
    }
  } else {
    Invalid();
  }
  // An icon's height covers colour and mask rows, so a 32-pixel-high icon stores 64. Halving comes
  // before the size check and the row arithmetic, which need the picture's own height.
  if (icon) h.Height /= 2;
  const bool topDown = h.Height < 0;
  if (topDown) h.Height = -h.Height;
  // Must stay ahead of the casts to Integer and the allocation of the pixel buffer below.
  CheckPictureSize(h.Width, h.Height, SInvalidBitmap);

  const Byte* cursor = dib + h.HeaderSize;
  switch (h.Compression) {
    case BI_RGB:
      if (h.Bits != 1 && h.Bits != 4 && h.Bits != 8 && h.Bits != 16 && h.Bits != 24 && h.Bits != 32) Invalid();
      break;
    case BI_RLE8:
      if (h.Bits != 8 || topDown) Invalid();
      break;
    case BI_RLE4:
      if (h.Bits != 4 || topDown) Invalid();
      break;
    case BI_BITFIELDS:
    case BI_ALPHABITFIELDS: {
      if (h.Bits != 16 && h.Bits != 32) Invalid();
      if (h.HeaderSize == 40) {
        // The masks follow a plain info header.
        int count = h.Compression == BI_ALPHABITFIELDS ? 4 : 3;
        if (end - cursor < 4 * count) Invalid();
        for (int i = 0; i < count; ++i) h.Masks[i] = U32(cursor + 4 * i);
        // Moving past the masks matters when no pixel offset was given, since the pixels are then
        // taken to start at the cursor.
        cursor += 4 * count;
      }
      h.HasMasks = true;
      break;
    }
    default:
      Invalid();
  }
  // Uncompressed 16 and 32-bit pixels use fixed masks, 5-5-5 and 8-8-8-8, replacing any that a
  // longer header supplied. This lets the row loop treat both depths like bit-field pixels.
  if (h.Compression == BI_RGB && h.Bits == 16) {
    h.Masks[0] = 0x7C00, h.Masks[1] = 0x03E0, h.Masks[2] = 0x001F, h.Masks[3] = 0;
  } else if (h.Compression == BI_RGB && h.Bits == 32) {
    h.Masks[0] = 0xFF0000, h.Masks[1] = 0xFF00, h.Masks[2] = 0xFF, h.Masks[3] = 0xFF000000;
  }

  // Palette.
  std::vector<std::uint32_t> palette;
  if (h.Bits <= 8) {
    // Zero colours used means a full table, such as 16 entries for 4 bits.
    std::uint32_t count = h.ColorsUsed ? h.ColorsUsed : (1u << h.Bits);
    if (count > 256) Invalid();
    int entry = h.HeaderSize == 12 ? 3 : 4;
    if (end - cursor < static_cast<std::ptrdiff_t>(count) * entry) Invalid();
    for (std::uint32_t i = 0; i < count; ++i, cursor += entry)
      palette.push_back(PackArgb(0xFF, cursor[2], cursor[1], cursor[0]));
    // Brings the table to exactly 2^Bits entries, filling up with black or cutting the surplus. A
    // pixel index has at most Bits bits, so later lookups need no range check of their own.
    palette.resize(std::size_t(1) << h.Bits, PackArgb(0xFF, 0, 0, 0));
  }
  if (pixels == nullptr) pixels = cursor;
  if (pixels < dib || pixels > end) Invalid();

  TPixelBuffer image(static_cast<Integer>(h.Width), static_cast<Integer>(h.Height));
  image.SourceBits = h.Bits;
  image.Palette = palette;
  // Rows are padded to whole 32-bit words: 5 pixels of 24 bits make 120 bits, rounded up to 4
  // words or 16 bytes.
  const std::size_t stride = ((h.Width * h.Bits + 31) / 32) * 4;
  // Maps a row's place in the file to its place in the picture, where 0 is the top. Bottom-up with
  // height 10, file row 0 lands on row 9.
  auto rowOf = [&](std::int64_t fileRow) { return topDown ? fileRow : h.Height - 1 - fileRow; };

  if (h.Compression == BI_RLE8 || h.Compression == BI_RLE4) {
    // Pixels the runs skip stay at palette entry 0's position as black, as GDI leaves them.
    std::fill(image.Pixels.begin(), image.Pixels.end(), palette[0]);
    std::int64_t x = 0, y = 0;
    const Byte* p = pixels;
    // Writes outside the picture are dropped, but x still advances, so a run that is too long does
    // not disturb the pixels already placed.
    auto put = [&](int index) {
      if (x < h.Width && y < h.Height) image.At(Integer(x), Integer(rowOf(y))) = palette[index];
      ++x;
    };
    // Ends at the end-of-bitmap code or by raising. Every pass consumes at least two bytes, so
    // data lacking the end code runs out and is refused.
    for (;;) {
      if (end - p < 2) Invalid();
      Byte count = p[0], value = p[1];
      p += 2;
      if (count > 0) {
        // For RLE4 the two nibbles of value alternate, high one first: count 5 with value 0x12
        // gives 1, 2, 1, 2, 1.
        for (int i = 0; i < count; ++i)
          put(h.Compression == BI_RLE8 ? value : (i % 2 == 0 ? value >> 4 : value & 0x0F));
      } else if (value == 0) {
        x = 0, ++y;
      } else if (value == 1) {
        break;
      } else if (value == 2) {
        // The delta code is followed by two unsigned bytes, columns to the right and rows onward,
        // so the position cannot move back.
        if (end - p < 2) Invalid();
        x += p[0], y += p[1];
        p += 2;
      } else {
        // A literal run of value pixels, padded to an even number of bytes. Five RLE4 pixels take
        // 3 bytes and occupy 4; without the padding the next code would be read one byte early.
        std::size_t bytes = h.Compression == BI_RLE8 ? value : (value + 1) / 2;
        std::size_t padded = (bytes + 1) & ~std::size_t(1);
        if (static_cast<std::size_t>(end - p) < padded) Invalid();
        for (int i = 0; i < value; ++i)
          put(h.Compression == BI_RLE8 ? p[i] : (i % 2 == 0 ? p[i / 2] >> 4 : p[i / 2] & 0x0F));
        p += padded;
      }
      // y equal to Height is accepted because an end-of-line code may follow the last row before
      // the end-of-bitmap code.
      if (y > h.Height) Invalid();
    }
    return image;
  }

  // Dividing the bytes left by the stride, instead of multiplying stride by height, keeps the test
  // free of overflow. With 100 bytes and a stride of 8, up to 12 rows fit.
  if (static_cast<std::size_t>(end - pixels) / stride < static_cast<std::size_t>(h.Height)) Invalid();
  const TChannel red(h.Masks[0]), green(h.Masks[1]), blue(h.Masks[2]), alpha(h.Masks[3]);
  bool anyAlpha = false;
  for (std::int64_t fileRow = 0; fileRow < h.Height; ++fileRow) {
    const Byte* row = pixels + fileRow * stride;
    std::uint32_t* out = &image.At(0, Integer(rowOf(fileRow)));
    for (std::int64_t x = 0; x < h.Width; ++x) {
      switch (h.Bits) {
        // The leftmost pixel is the highest bit of its byte, so x = 0 shifts by 7 and x = 7 by 0.
        case 1: out[x] = palette[(row[x / 8] >> (7 - x % 8)) & 1]; break;
        case 4: out[x] = palette[(row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F]; break;
        case 8: out[x] = palette[row[x]]; break;
        case 24: out[x] = PackArgb(0xFF, row[3 * x + 2], row[3 * x + 1], row[3 * x]); break;
        default: {
          std::uint32_t v = h.Bits == 16 ? U16(row + 2 * x) : U32(row + 4 * x);
          // Without an alpha mask the pixel is opaque. anyAlpha is consulted only when there is a
          // mask.
          Byte a = alpha.Bits ? alpha.Extract(v) : 0xFF;
          anyAlpha |= a != 0;
          out[x] = PackArgb(a, red.Extract(v), green.Extract(v), blue.Extract(v));
        }
      }
    }
  }
  if (alpha.Bits) {
    // A 32-bit bitmap whose alpha bytes are all zero is an opaque picture that never set them.
    if (!anyAlpha) {
      for (auto& px : image.Pixels) px |= 0xFF000000u;
    } else {
      // A picture whose alpha values are all 0xFF does not turn HasAlpha on.
      for (auto px : image.Pixels) image.HasAlpha |= AlphaOf(px) != 0xFF;
    }
  }

  if (icon) {
    // The AND mask: 1 bit per pixel, bottom-up like the colour rows, after them.
    const Byte* mask = pixels + stride * h.Height;
    const std::size_t maskStride = ((h.Width + 31) / 32) * 4;
    // A missing or short mask is tolerated at 32 bits, where the pixels can carry their own alpha;
    // at other depths it is an error.
    if (static_cast<std::size_t>(end - mask) / maskStride >= static_cast<std::size_t>(h.Height)) {
      for (std::int64_t fileRow = 0; fileRow < h.Height; ++fileRow) {
        const Byte* row = mask + fileRow * maskStride;
        for (std::int64_t x = 0; x < h.Width; ++x)
          if ((row[x / 8] >> (7 - x % 8)) & 1) {
            // Clears colour as well as alpha, whatever the colour rows held here.
            image.At(Integer(x), Integer(rowOf(fileRow))) = 0;
            image.HasAlpha = true;
          }
      }
    } else if (h.Bits != 32) {
      Invalid();
    }
  }
  return image;
}

}  // namespace

bool IsBmp(const Byte* data, std::size_t size) { return size >= 2 && data[0] == 'B' && data[1] == 'M'; }

TPixelBuffer ReadBmp(const Byte* data, std::size_t size) {
  // 14 bytes of file header plus 12 for the smallest DIB header, so the reads at offset 10 and at
  // the DIB's size field stay inside the data.
  if (size < 14 + 12 || !IsBmp(data, size)) Invalid();
  std::uint32_t offBits = U32(data + 10);
  const Byte* end = data + size;
  // Writers that leave bfOffBits at 0 mean "right after the palette".
  const Byte* pixels = offBits == 0 ? nullptr : data + std::min<std::uint64_t>(offBits, size);
  // The offset was clamped to size when the pointer was formed, so this test must look at the
  // stored value.
  if (offBits != 0 && offBits >= size) Invalid();
  return Decode(data + 14, end, pixels, false);
}

TPixelBuffer ReadDib(const Byte* data, std::size_t size, bool icon) { return Decode(data, data + size, nullptr, icon); }

std::vector<Byte> WriteBmp(const TPixelBuffer& image, Integer bitsPerPixel) {
  if (bitsPerPixel != 24 && bitsPerPixel != 32) throw EInvalidGraphicOperation(u"Bitmap bits per pixel must be 24 or 32");
  const std::uint32_t bytesPerPixel = bitsPerPixel / 8;
  // Rounds up to a multiple of 4: five 24-bit pixels take 15 bytes, stored as 16.
  const std::uint32_t stride = ((image.Width * bytesPerPixel) + 3) & ~3u;
  const std::uint32_t imageSize = stride * image.Height;
  std::vector<Byte> out;
  out.reserve(54 + imageSize);
  out.push_back('B');
  out.push_back('M');
  Put32(out, 54 + imageSize);
  Put32(out, 0);
  Put32(out, 54);
  Put32(out, 40);
  Put32(out, image.Width);
  // A positive height declares bottom-up rows, which is why the loop below starts at the last row.
  Put32(out, image.Height);
  Put16(out, 1);
  Put16(out, bitsPerPixel);
  Put32(out, BI_RGB);
  Put32(out, imageSize);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  for (Integer y = image.Height - 1; y >= 0; --y) {
    std::size_t rowStart = out.size();
    for (Integer x = 0; x < image.Width; ++x) {
      std::uint32_t p = image.At(x, y);
      out.push_back(BlueOf(p));
      out.push_back(GreenOf(p));
      out.push_back(RedOf(p));
      if (bytesPerPixel == 4) out.push_back(AlphaOf(p));
    }
    // Fills the rest of the row with zero bytes up to the stride.
    out.resize(rowStart + stride, 0);
  }
  return out;
}
