/*
 * Decodes a GIF held in memory into one 32-bit pixel buffer of the logical screen's size. ReadGif
 * checks the signature, lets giflib pull bytes through a callback over the caller's memory, then
 * translates the first frame's colour indexes into pixels. Failures go through Fail, which throws,
 * and the owning pointer closes the decoder on that path too.
 */
#include "platform/graphics/GifCodec.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/graphics/GraphicErrors.h"

namespace {

struct TSource {
  const Byte* Data;
  std::size_t Size;
  std::size_t Position = 0;
};

// Position never passes Size, so the subtraction cannot wrap. Near the end fewer bytes than asked
// are handed over, and giflib sees the short count as a read error.
int ReadBytes(GifFileType* gif, GifByteType* out, int count) {
  auto* source = static_cast<TSource*>(gif->UserData);
  std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count), source->Size - source->Position);
  std::memcpy(out, source->Data + source->Position, n);
  source->Position += n;
  return static_cast<int>(n);
}

[[noreturn]] void Fail(const char* why) {
  throw EInvalidGraphic(String(SInvalidGif) + u" (" + UTF8ToString(why ? why : "unknown error") + u")");
}

struct TGifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

}  // namespace

// The length is tested first, so the comparisons never read past a shorter buffer.
bool IsGif(const Byte* data, std::size_t size) {
  return size >= 6 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0);
}

TPixelBuffer ReadGif(const Byte* data, std::size_t size) {
  if (!IsGif(data, size)) Fail("no GIF signature");
  // Declared before the decoder so that it outlives it: giflib keeps this address as its user
  // data.
  TSource source{data, size};
  int error = 0;
  std::unique_ptr<GifFileType, TGifCloser> gif(DGifOpen(&source, ReadBytes, &error));
  if (!gif) Fail(GifErrorString(error));
  // Checked before any frame is decoded or the image allocated. The product is taken in 64 bits
  // because 65535 x 65535 does not fit in 32.
  if (gif->SWidth <= 0 || gif->SHeight <= 0 || std::int64_t(gif->SWidth) * gif->SHeight > MaxDecodedPixels)
    Fail("screen size out of range");
  if (DGifSlurp(gif.get()) != GIF_OK) Fail(GifErrorString(gif->Error));
  if (gif->ImageCount < 1) Fail("no image");

  const SavedImage& frame = gif->SavedImages[0];
  const GifImageDesc& desc = frame.ImageDesc;
  // A frame's own colour table takes precedence over the screen's.
  const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
  if (!map || !frame.RasterBits) Fail("no colour map");
  GraphicsControlBlock control{};
  // Stays in force when the frame has no graphics control extension; the value matches no colour
  // index, so nothing is then treated as transparent.
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  DGifSavedExtensionToGCB(gif.get(), 0, &control);

  TPixelBuffer image(gif->SWidth, gif->SHeight, 0);
  image.SourceBits = 8;
  image.HasAlpha = true;
  for (int y = 0; y < desc.Height; ++y) {
    // The frame may reach beyond the screen and is clipped: at Left 90 and Width 20 on a screen
    // 100 wide, columns 0 to 9 are stored and 10 to 19 skipped.
    int sy = desc.Top + y;
    if (sy < 0 || sy >= image.Height) continue;
    for (int x = 0; x < desc.Width; ++x) {
      int sx = desc.Left + x;
      if (sx < 0 || sx >= image.Width) continue;
      int index = frame.RasterBits[static_cast<std::size_t>(y) * desc.Width + x];
      // Skipped pixels keep the buffer's initial value. The second test keeps an index beyond the
      // colour table from reading outside it.
      if (index == control.TransparentColor || index >= map->ColorCount) continue;
      const GifColorType& c = map->Colors[index];
      image.At(sx, sy) = PackArgb(0xFF, c.Red, c.Green, c.Blue);
    }
  }
  // Alpha is reported only if some pixel was left less than opaque.
  bool covered = true;
  for (auto p : image.Pixels) covered &= AlphaOf(p) == 0xFF;
  image.HasAlpha = !covered;
  return image;
}
