/*
 * Keeps each picture as its own pixel buffer of exactly Cx by Cy, with alpha 0 standing for a
 * masked pixel. Additions and replacements go through Cell, which cuts or pads the source to that
 * size, so the drawing and stream code can read every cell without bounds checks. Drawing runs
 * from ImageList_Draw through ImageList_DrawEx to ImageList_Compose, which resolves colours, mask,
 * blend and overlay into finished pixels, and ends in PaintPixels. ImageList_Write and
 * ImageList_Read turn the same cells into a header and BMP sheets and back. Overlay slots hold
 * picture indexes, so code that removes pictures must also update the slots.
 */
#include "platform/graphics/ImageListHandle.h"

#include <algorithm>
#include <array>
#include <memory>

#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/EmfRecorder.h"
#include "platform/graphics/RasterSurface.h"
#include "platform/system/Exceptions.h"

// The state behind an HIMAGELIST. The handle is a plain pointer to this struct, so every copy of a
// handle shares the same pictures and settings, and all copies become invalid once
// ImageList_Destroy has run.
struct TImageListData {
  Integer Cx = 16, Cy = 16;
  Cardinal Flags = ILC_MASK;
  Integer Grow = 4;
  COLORREF BkColor = CLR_NONE;
  // Each buffer is Cx by Cy. Changing Cx or Cy without clearing this vector would make
  // ImageList_Compose and ImageList_Write read outside the buffers.
  std::vector<TPixelBuffer> Images;
  // Slot n - 1 holds the picture index of overlay n, or -1 when unset. There is no default here:
  // ImageList_Create fills the slots, so a list must be created through it.
  std::array<Integer, 15> Overlays;
};

namespace {

// Written low byte first, 0x4C49 gives the bytes 0x49 0x4C, which are the letters "IL".
constexpr Word kMagic = 0x4C49;  // "IL"
constexpr Word kVersion = 0x0101;
constexpr Integer kPerRow = 4;
constexpr Integer kMaxSide = 1024;
// The largest count that fits the 16-bit count field of the stream header.
constexpr Integer kMaxImages = 65535;

// A COLORREF holds red in its low byte while the pixels hold it at bit 16, so red and blue change
// places: 0x000000FF becomes 0xFFFF0000.
std::uint32_t Opaque(COLORREF color) {
  return PackArgb(255, Byte(color), Byte(color >> 8), Byte(color >> 16));
}

COLORREF ToColorRef(TColor color) { return static_cast<COLORREF>(ColorToRGB(color)); }

// Also covers a null list and the -1 of an unset overlay slot, so callers can pass either without
// testing first.
bool Valid(HIMAGELIST list, Integer index) {
  return list && index >= 0 && index < static_cast<Integer>(list->Images.size());
}

// One cell of image starting at column `left`; what the image does not cover is masked black.
TPixelBuffer Cell(const TImageListData& list, const TPixelBuffer& image, Integer left) {
  // Starts fully transparent, so whatever the loops don't reach stays masked. With 16-pixel cells,
  // an image 10 wide and left = 0 fills columns 0 to 9 and leaves 10 to 15 at zero.
  TPixelBuffer cell(list.Cx, list.Cy, 0);
  for (Integer y = 0; y < std::min(list.Cy, image.Height); ++y)
    for (Integer x = 0; x < list.Cx && left + x < image.Width; ++x) cell.At(x, y) = image.At(left + x, y);
  return cell;
}

// Weighted average of each colour channel, rounded down; the result is always opaque. A channel of
// 200 mixed with 100 at 25 percent gives (200 * 75 + 100 * 25) / 100 = 175.
std::uint32_t Mix(std::uint32_t pixel, std::uint32_t with, int percentWith) {
  auto channel = [&](int shift) {
    const int a = (pixel >> shift) & 255, b = (with >> shift) & 255;
    return static_cast<std::uint32_t>((a * (100 - percentWith) + b * percentWith) / 100) << shift;
  };
  return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

// Writes the bytes in the machine's own order. ImageList_Read loads the header the same way,
// straight into an array of words.
void PutWord(TStream& s, Word v) { s.WriteBuffer(&v, 2); }
void PutDword(TStream& s, DWORD v) { s.WriteBuffer(&v, 4); }

// Reads one BMP file whose length its header gives.
TPixelBuffer ReadBmpFile(TStream& stream) {
  // The first 14 bytes are the BMP file header, whose bytes 2 to 5 give the length of the whole
  // file, low byte first. Reading exactly that many bytes leaves the stream at the start of
  // whatever follows, which is how the mask bitmap is found after the colour bitmap.
  std::vector<Byte> data(14);
  stream.ReadBuffer(data.data(), 14);
  const DWORD size = data[2] | data[3] << 8 | data[4] << 16 | static_cast<DWORD>(data[5]) << 24;
  // 54 is the 14-byte file header plus a 40-byte info header. The check must come before the
  // resize: a smaller size could make size - 14 wrap around, and the upper limit bounds the
  // allocation a damaged length can cause.
  if (data[0] != 'B' || data[1] != 'M' || size < 54 || size > 256u * 1024 * 1024)
    throw EReadError(u"Image list bitmap is damaged");
  data.resize(size);
  stream.ReadBuffer(data.data() + 14, static_cast<Integer>(size - 14));
  return ReadBmp(data.data(), data.size());
}

}  // namespace

HIMAGELIST ImageList_Create(Integer cx, Integer cy, Cardinal flags, Integer, Integer grow) {
  // The side limits also protect ImageList_Read, which passes sizes from the stream through here
  // and treats nullptr as damaged data.
  if (cx <= 0 || cy <= 0 || cx > kMaxSide || cy > kMaxSide) return nullptr;
  auto* list = new TImageListData;
  list->Cx = cx;
  list->Cy = cy;
  list->Flags = flags;
  list->Grow = std::max(grow, 1);
  list->Overlays.fill(-1);
  return list;
}

bool ImageList_Destroy(HIMAGELIST list) {
  delete list;
  return list != nullptr;
}

Integer ImageList_GetImageCount(HIMAGELIST list) { return list ? static_cast<Integer>(list->Images.size()) : 0; }

bool ImageList_GetIconSize(HIMAGELIST list, Integer* cx, Integer* cy) {
  if (!list) return false;
  if (cx) *cx = list->Cx;
  if (cy) *cy = list->Cy;
  return true;
}

// The old pictures have the old cell size, so they are dropped, and the overlay slots are reset
// because their indexes no longer name anything.
bool ImageList_SetIconSize(HIMAGELIST list, Integer cx, Integer cy) {
  if (!list || cx <= 0 || cy <= 0 || cx > kMaxSide || cy > kMaxSide) return false;
  list->Cx = cx;
  list->Cy = cy;
  list->Images.clear();
  list->Overlays.fill(-1);
  return true;
}

COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color) {
  if (!list) return CLR_NONE;
  const COLORREF old = list->BkColor;
  list->BkColor = color;
  return old;
}

COLORREF ImageList_GetBkColor(HIMAGELIST list) { return list ? list->BkColor : CLR_NONE; }

Cardinal ImageList_GetFlags(HIMAGELIST list) { return list ? list->Flags : 0; }

Integer ImageList_AddPixels(HIMAGELIST list, const TPixelBuffer& image) {
  if (!list || image.Empty()) return -1;
  const Integer first = static_cast<Integer>(list->Images.size());
  // Only whole cells count, except that a narrow image still gives one. With 16-pixel cells, a
  // width of 40 gives 2 cells and the last 8 columns are dropped; a width of 10 gives 1.
  const Integer cells = std::max(1, image.Width / list->Cx);
  // Tested before the first push_back, so an image that doesn't fit adds nothing instead of some
  // of its cells.
  if (first + cells > kMaxImages) return -1;
  for (Integer i = 0; i < cells; ++i) list->Images.push_back(Cell(*list, image, i * list->Cx));
  return first;
}

bool ImageList_ReplacePixels(HIMAGELIST list, Integer index, const TPixelBuffer& image) {
  if (!Valid(list, index) || image.Empty()) return false;
  list->Images[index] = Cell(*list, image, 0);
  return true;
}

bool ImageList_Remove(HIMAGELIST list, Integer index) {
  if (list && index == -1) {
    list->Images.clear();
    list->Overlays.fill(-1);
    return true;
  }
  if (!Valid(list, index)) return false;
  // Later pictures move down by one, so indexes held by callers shift too. After removing picture
  // 2, a slot holding 5 becomes 4 and a slot holding 2 becomes -1.
  list->Images.erase(list->Images.begin() + index);
  // Overlay slots keep pointing at the same pictures.
  for (Integer& overlay : list->Overlays)
    if (overlay == index)
      overlay = -1;
    else if (overlay > index)
      --overlay;
  return true;
}

bool ImageList_SetOverlayImage(HIMAGELIST list, Integer image, Integer overlay) {
  if (!Valid(list, image) || overlay < 1 || overlay > 15) return false;
  list->Overlays[overlay - 1] = image;
  return true;
}

TPixelBuffer ImageList_GetPixels(HIMAGELIST list, Integer index) {
  return Valid(list, index) ? list->Images[index] : TPixelBuffer();
}

TPixelBuffer ImageList_Compose(HIMAGELIST list, Integer index, COLORREF background, COLORREF foreground,
                               Cardinal style) {
  if (!Valid(list, index)) return {};
  // Without ILC_MASK the alpha of the stored pixels is ignored and every pixel counts as visible.
  const bool masked = (list->Flags & ILC_MASK) != 0;
  // CLR_DEFAULT is resolved first because the list's own colour may be CLR_NONE, which the next
  // line must still see as a clear background.
  const COLORREF bk = background == CLR_DEFAULT ? list->BkColor : background;
  const bool clearBackground = (style & ILD_TRANSPARENT) || bk == CLR_NONE;
  // When both blend bits are set, the 50 percent blend wins.
  const int blend = (style & ILD_BLEND50) ? 50 : (style & ILD_BLEND25) ? 25 : 0;
  const std::uint32_t blendColour = Opaque(foreground == CLR_DEFAULT || foreground == CLR_NONE
                                               ? ToColorRef(clHighlight)
                                               : foreground);
  // Runs once for the picture and once for the overlay. The picture pass writes every pixel,
  // including the background; the overlay pass writes only where the overlay is visible, so the
  // picture shows through elsewhere. With ILD_MASK the two passes therefore give the union of both
  // shapes in black.
  auto compose = [&](const TPixelBuffer& source, TPixelBuffer& out, bool overlay) {
    for (Integer y = 0; y < list->Cy; ++y)
      for (Integer x = 0; x < list->Cx; ++x) {
        const std::uint32_t p = source.At(x, y);
        const bool visible = !masked || AlphaOf(p) != 0;
        if (style & ILD_MASK) {
          if (!overlay || visible) out.At(x, y) = visible ? 0xFF000000u : 0xFFFFFFFFu;
        } else if (visible) {
          out.At(x, y) = blend ? Mix(p, blendColour, blend) : (p | 0xFF000000u);
        } else if (!overlay) {
          out.At(x, y) = clearBackground ? 0 : Opaque(bk);
        }
      }
  };
  TPixelBuffer out(list->Cx, list->Cy, 0);
  compose(list->Images[index], out, false);
  // A style with 0x0300 in the overlay bits gives overlay 3, held in slot 2. Four bits allow at
  // most 15, so the slot index stays within the array, and 0 means no overlay.
  const Cardinal overlay = (style & ILD_OVERLAYMASK) >> 8;
  if (overlay >= 1 && Valid(list, list->Overlays[overlay - 1]))
    compose(list->Images[list->Overlays[overlay - 1]], out, true);
  out.HasAlpha = std::any_of(out.Pixels.begin(), out.Pixels.end(), [](std::uint32_t p) { return AlphaOf(p) != 255; });
  return out;
}

// The picture goes to the recorder, if the context has one, and is then drawn with cairo in either
// case. Saving and restoring the cairo state keeps the source set here from leaking into later
// drawing.
void PaintPixels(HDC dc, Integer x, Integer y, const TPixelBuffer& pixels) {
  if (!dc || pixels.Empty()) return;
  TReportedDrawing reported(dc);
  if (TEmfRecorder* recorder = reported.Recorder())
    recorder->Picture(dc, TRect(x, y, x + pixels.Width, y + pixels.Height), pixels, true);
  TSurfacePtr surface = SurfaceFromPixels(pixels);
  cairo_t* cr = dc->Cairo();
  cairo_save(cr);
  cairo_set_source_surface(cr, surface.get(), x, y);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, x, y, pixels.Width, pixels.Height);
  cairo_fill(cr);
  cairo_restore(cr);
}

bool ImageList_DrawEx(HIMAGELIST list, Integer index, HDC dc, Integer x, Integer y, Integer, Integer,
                      COLORREF background, COLORREF foreground, Cardinal style) {
  if (!Valid(list, index) || !dc) return false;
  PaintPixels(dc, x, y, ImageList_Compose(list, index, background, foreground, style));
  return true;
}

bool ImageList_Draw(HIMAGELIST list, Integer index, HDC dc, Integer x, Integer y, Cardinal style) {
  return ImageList_DrawEx(list, index, dc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}

bool ImageList_Write(HIMAGELIST list, TStream& stream) {
  if (!list) return false;
  const Integer count = static_cast<Integer>(list->Images.size());
  // Rounds up to full rows: 5 pictures need (5 + 3) / 4 = 2. An empty list still gets one row, so
  // that the bitmaps have a height.
  const Integer rows = std::max(1, (count + kPerRow - 1) / kPerRow);
  // Cells left over in the last row keep these fills, black in the colour sheet and white, meaning
  // masked, in the mask sheet.
  TPixelBuffer colour(kPerRow * list->Cx, rows * list->Cy, 0xFF000000u);
  TPixelBuffer mask(kPerRow * list->Cx, rows * list->Cy, 0xFFFFFFFFu);
  for (Integer i = 0; i < count; ++i) {
    // With 16 by 16 cells, picture 5 lands at left 16, top 16: second column, second row.
    const Integer left = (i % kPerRow) * list->Cx, top = (i / kPerRow) * list->Cy;
    for (Integer y = 0; y < list->Cy; ++y)
      for (Integer x = 0; x < list->Cx; ++x) {
        const std::uint32_t p = list->Images[i].At(x, y);
        // Alpha is split off into the mask sheet, which knows only masked or not: a partly
        // transparent pixel is written as opaque. The colour under a masked pixel is kept.
        colour.At(left + x, top + y) = p | 0xFF000000u;
        mask.At(left + x, top + y) = AlphaOf(p) == 0 ? 0xFFFFFFFFu : 0xFF000000u;
      }
  }
  try {
    PutWord(stream, kMagic);
    PutWord(stream, kVersion);
    PutWord(stream, static_cast<Word>(count));
    PutWord(stream, static_cast<Word>(count));
    PutWord(stream, static_cast<Word>(list->Grow));
    PutWord(stream, static_cast<Word>(list->Cx));
    PutWord(stream, static_cast<Word>(list->Cy));
    PutDword(stream, list->BkColor);
    PutWord(stream, static_cast<Word>(list->Flags));
    // An unset slot is stored as 0xFFFF, which ImageList_Read turns back into -1 through SmallInt.
    // Slots beyond the fourth have no place in the header.
    for (Integer i = 0; i < 4; ++i) PutWord(stream, static_cast<Word>(static_cast<SmallInt>(list->Overlays[i])));
    const std::vector<Byte> colourFile = WriteBmp(colour, 24);
    stream.WriteBuffer(colourFile.data(), static_cast<Integer>(colourFile.size()));
    if (list->Flags & ILC_MASK) {
      const std::vector<Byte> maskFile = WriteBmp(mask, 24);
      stream.WriteBuffer(maskFile.data(), static_cast<Integer>(maskFile.size()));
    }
  } catch (const Exception&) {
    return false;
  }
  return true;
}

HIMAGELIST ImageList_Read(TStream& stream) {
  try {
    Word header[14];
    stream.ReadBuffer(header, sizeof header);
    const Integer count = header[2], grow = header[4], cx = header[5], cy = header[6];
    // The background colour is a 32-bit value at an odd word position, so it is put together from
    // two words, low half first.
    const COLORREF bk = header[7] | static_cast<COLORREF>(header[8]) << 16;
    const Cardinal flags = header[9];
    if (header[0] != kMagic || header[1] != kVersion || count > header[3]) return nullptr;
    // The unique_ptr frees the list on each early return and on exceptions; only the release at
    // the end hands it to the caller.
    std::unique_ptr<TImageListData> list(ImageList_Create(cx, cy, flags, count, grow));
    if (!list) return nullptr;
    list->BkColor = bk;
    const TPixelBuffer colour = ReadBmpFile(stream);
    TPixelBuffer mask;
    if (flags & ILC_MASK) mask = ReadBmpFile(stream);
    const Integer rows = (count + kPerRow - 1) / kPerRow;
    // Together with the equal-size test for the mask, this guarantees that the loops below stay
    // inside both sheets. Larger sheets are accepted and their extra area is ignored.
    if (colour.Width < kPerRow * cx || colour.Height < rows * cy) return nullptr;
    if ((flags & ILC_MASK) && (mask.Width != colour.Width || mask.Height != colour.Height)) return nullptr;
    for (Integer i = 0; i < count; ++i) {
      TPixelBuffer image(cx, cy);
      const Integer left = (i % kPerRow) * cx, top = (i / kPerRow) * cy;
      for (Integer y = 0; y < cy; ++y)
        for (Integer x = 0; x < cx; ++x) {
          const std::uint32_t p = colour.At(left + x, top + y) & 0xFFFFFFu;
          const bool masked = (flags & ILC_MASK) && (mask.At(left + x, top + y) & 0xFFFFFFu) != 0;
          // A masked pixel keeps its colour and gets alpha 0; the others become opaque.
          image.At(x, y) = masked ? p : (p | 0xFF000000u);
        }
      list->Images.push_back(std::move(image));
    }
    for (Integer i = 0; i < 4; ++i) {
      // A slot that names no picture in this list is treated as unset.
      const SmallInt overlay = static_cast<SmallInt>(header[10 + i]);
      list->Overlays[i] = overlay >= 0 && overlay < count ? overlay : -1;
    }
    return list.release();
  } catch (const Exception&) {
    return nullptr;
  }
}
