/*
 * Keeps a picture as a 32-bit cairo surface and shows it to callers in the layout of its pixel
 * format. Below 32 bits ScanLine hands out rows of a packed copy, FScanLines; at 32 bits it points
 * into the surface itself. FScanLinesValid says that the copy may be reused, and the two pending
 * flags say that a caller may have written through such a pointer. ApplyScanLines carries those
 * writes back and has to run before the surface is read or drawn on, which Surface and the canvas
 * see to. Drawing in turn makes the packed copy stale.
 */
#include "platform/graphics/Bitmap.h"

#include <cstring>
#include <unordered_map>

#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/Canvas.h"

// The bitmap's canvas: draws on the bitmap's surface, applies scan-line edits before the surface
// is read or drawn on, and tells the bitmap when it has drawn.
class TBitmapCanvas : public TCanvas {
public:
  explicit TBitmapCanvas(TBitmap* bitmap) : FBitmap(bitmap) {}

protected:
  void CreateHandle() override { SetSurface(FBitmap->Surface()); }
  void PrepareSurface() override { FBitmap->ApplyScanLines(); }
  void Changed() override {
    TCanvas::Changed();
    FBitmap->CanvasChanged();
  }

private:
  TBitmap* FBitmap;
};

namespace {

// Counts the bits a pixel takes in a packed row, not its colour bits: pf15bit takes 16. Formats
// not listed count as 32.
int BitsOf(TPixelFormat format) {
  switch (format) {
    case pf1bit: return 1;
    case pf4bit: return 4;
    case pf8bit: return 8;
    case pf15bit:
    case pf16bit: return 16;
    case pf24bit: return 24;
    default: return 32;
  }
}

std::vector<std::uint32_t> DefaultPalette(TPixelFormat format) {
  static const std::uint32_t vga[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                        0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                        0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  std::vector<std::uint32_t> palette;
  if (format == pf1bit) return {0xFF000000u, 0xFFFFFFFFu};
  for (auto c : vga) palette.push_back(0xFF000000u | c);
  if (format == pf4bit) return palette;
  // The 6x6x6 colour cube and a grey ramp fill the rest of the 256 entries.
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) palette.push_back(PackArgb(0xFF, Byte(r * 51), Byte(g * 51), Byte(b * 51)));
  // The 16 fixed colours and 216 cube colours make 232 entries, so 24 greys follow, from 8 to 238
  // in steps of 10.
  for (int i = 0; palette.size() < 256; ++i) {
    Byte v = Byte(8 + i * 10);
    palette.push_back(PackArgb(0xFF, v, v, v));
  }
  return palette;
}

// Picks the entry with the smallest sum of squared channel differences; on a tie the lowest index
// wins. Alpha is masked off first, so pixels that differ only there share a cache entry. The cache
// holds answers for one palette and must not be carried over to another.
Byte Nearest(const std::vector<std::uint32_t>& palette, std::uint32_t pixel,
             std::unordered_map<std::uint32_t, Byte>& cache) {
  pixel &= 0xFFFFFF;
  auto hit = cache.find(pixel);
  if (hit != cache.end()) return hit->second;
  int best = 0, bestDistance = INT32_MAX;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    int dr = RedOf(palette[i]) - RedOf(pixel), dg = GreenOf(palette[i]) - GreenOf(pixel),
        db = BlueOf(palette[i]) - BlueOf(pixel);
    int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) bestDistance = distance, best = static_cast<int>(i);
  }
  cache.emplace(pixel, Byte(best));
  return Byte(best);
}

// Repeats the top bits in the low ones to reach the full range: 31 gives 248 | 7 = 255, where a
// plain shift would turn white into 248.
Byte Widen5(unsigned v) { return Byte((v << 3) | (v >> 2)); }
Byte Widen6(unsigned v) { return Byte((v << 2) | (v >> 4)); }

}  // namespace

TBitmap::TBitmap() = default;

TBitmap::TBitmap(Integer width, Integer height) { SetSize(width, height); }

TBitmap::~TBitmap() = default;

// Rows are padded to whole 4-byte units, as in a BMP file: 10 pixels of 24 bits are 240 bits, (240
// + 31) / 32 = 8 units, so 32 bytes.
std::size_t TBitmap::RowBytes() const { return ((std::size_t(FWidth) * BitsOf(FPixelFormat) + 31) / 32) * 4; }

cairo_surface_t* TBitmap::Surface() {
  if (!FSurface) FSurface = NewImageSurface(FWidth, FHeight, CAIRO_FORMAT_RGB24);
  ApplyScanLines();
  return FSurface.get();
}

// The packed rows and their flags go with the old surface, so writes not yet applied are lost; a
// caller that needs them goes through Surface() first, as SetSize does. An existing canvas is
// moved to the new surface here, while calling Changed is left to the caller.
void TBitmap::ReplaceSurface(TSurfacePtr surface, Integer width, Integer height) {
  FSurface = surface ? std::move(surface) : NewImageSurface(width, height, CAIRO_FORMAT_RGB24);
  FWidth = width;
  FHeight = height;
  FScanLines.clear();
  FScanLinesValid = FScanLinesPending = FSurfacePending = false;
  if (FCanvas) FCanvas->SetSurface(FSurface.get());
}

void TBitmap::SetSize(Integer width, Integer height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == FWidth && height == FHeight) return;
  TSurfacePtr surface = NewImageSurface(width, height, CAIRO_FORMAT_RGB24);
  cairo_t* cr = cairo_create(surface.get());
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  if (FSurface && !Empty()) {
    // Surface() applies pending writes while FWidth, FHeight and the packed rows still describe
    // the old picture. That picture lands at the top left over the white, cropped where the new
    // size is smaller.
    cairo_set_source_surface(cr, Surface(), 0, 0);
    cairo_paint(cr);
  }
  cairo_destroy(cr);
  ReplaceSurface(std::move(surface), width, height);
  // ScanLine(0) packs the whole picture and not just one row, so unpacking it again leaves each
  // pixel with its nearest palette colour. At 15 and 16 bits white survives packing, so those
  // formats need no such pass.
  if (!Empty() && (FPixelFormat == pf1bit || FPixelFormat == pf4bit || FPixelFormat == pf8bit)) {
    // New white pixels must be a colour the palette holds.
    ScanLine(0);
    FScanLinesPending = true;
    ApplyScanLines();
  }
  Changed(this);
}

void TBitmap::SetPixelFormat(TPixelFormat value) {
  if (value == FPixelFormat) return;
  // Pending rows are still in the old layout and have to be unpacked before FPixelFormat and
  // FPalette change, or their bytes would be read as something else.
  ApplyScanLines();
  FScanLines.clear();
  FScanLinesValid = false;
  FPixelFormat = value;
  FPalette = (value == pf1bit || value == pf4bit || value == pf8bit) ? DefaultPalette(value) : std::vector<std::uint32_t>();
  if (!Empty() && BitsOf(value) < 24) {
    // Round trip through the new layout so the picture holds only colours the format can.
    ScanLine(0);
    FScanLinesPending = true;
    ApplyScanLines();
  }
  Changed(this);
}

std::vector<TColor> TBitmap::Palette() const {
  std::vector<TColor> colors;
  for (auto p : FPalette) colors.push_back(static_cast<TColor>(RGB(RedOf(p), GreenOf(p), BlueOf(p))));
  return colors;
}

void TBitmap::SetPalette(const std::vector<TColor>& colors) {
  if (FPalette.empty()) throw EInvalidGraphicOperation(u"Only 1, 4 and 8-bit bitmaps have a palette");
  ApplyScanLines();
  // Surplus colours are ignored, and entries beyond the given ones keep their colour, so the
  // palette's length stays what the format or the loaded image set.
  std::size_t n = std::min(colors.size(), FPalette.size());
  for (std::size_t i = 0; i < n; ++i) {
    Integer c = ColorToRGB(colors[i]);
    FPalette[i] = PackArgb(0xFF, GetRValue(c), GetGValue(c), GetBValue(c));
  }
  // The indexes stay; their colours change.
  if (!Empty()) {
    ScanLine(0);
    FScanLinesPending = true;
    ApplyScanLines();
  }
  Changed(this);
}

TCanvas* TBitmap::Canvas() {
  if (!FCanvas) FCanvas = std::make_unique<TBitmapCanvas>(this);
  if (FSurface) ApplyScanLines();
  return FCanvas.get();
}

void* TBitmap::ScanLine(Integer row) {
  if (row < 0 || row >= FHeight) throw EInvalidGraphicOperation(u"Scan line index out of range");
  cairo_surface_t* surface = Surface();
  cairo_surface_flush(surface);
  Byte* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // The caller gets the surface's own memory, whose rows run top down. cairo has to be told about
  // writes made behind its back, and the flag makes ApplyScanLines do so.
  if (BitsOf(FPixelFormat) == 32) {
    FSurfacePending = true;
    return data + static_cast<std::ptrdiff_t>(row) * stride;
  }
  const std::size_t rowBytes = RowBytes();
  if (!FScanLinesValid) {
    // The 1 and 4-bit cases OR their bits into the bytes, so these have to start at zero.
    FScanLines.assign(rowBytes * FHeight, 0);
    std::unordered_map<std::uint32_t, Byte> cache;
    for (Integer y = 0; y < FHeight; ++y) {
      auto* in = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
      // Packed rows run bottom up: in a picture of 3 rows, row 0 is stored last, at offset 2 *
      // rowBytes.
      Byte* out = &FScanLines[(FHeight - 1 - y) * rowBytes];
      for (Integer x = 0; x < FWidth; ++x) {
        std::uint32_t p = in[x];
        switch (FPixelFormat) {
          case pf1bit:
            // The leftmost pixel takes the highest bit: x = 10 goes to bit 5 of byte 1.
            out[x / 8] |= Byte((Nearest(FPalette, p, cache) & 1) << (7 - x % 8));
            break;
          case pf4bit:
            out[x / 2] |= Byte(Nearest(FPalette, p, cache) << (x % 2 ? 0 : 4));
            break;
          case pf8bit:
            out[x] = Nearest(FPalette, p, cache);
            break;
          case pf15bit: {
            unsigned v = ((RedOf(p) >> 3) << 10) | ((GreenOf(p) >> 3) << 5) | (BlueOf(p) >> 3);
            out[2 * x] = Byte(v), out[2 * x + 1] = Byte(v >> 8);
            break;
          }
          case pf16bit: {
            unsigned v = ((RedOf(p) >> 3) << 11) | ((GreenOf(p) >> 2) << 5) | (BlueOf(p) >> 3);
            out[2 * x] = Byte(v), out[2 * x + 1] = Byte(v >> 8);
            break;
          }
          default:
            out[3 * x] = BlueOf(p), out[3 * x + 1] = GreenOf(p), out[3 * x + 2] = RedOf(p);
        }
      }
    }
    FScanLinesValid = true;
  }
  // The caller may write through the pointer.
  FScanLinesPending = true;
  // The pending flag is cleared by the next ApplyScanLines, so a pointer kept beyond that needs
  // another ScanLine call before its later writes are noticed.
  return &FScanLines[(FHeight - 1 - row) * rowBytes];
}

void TBitmap::ApplyScanLines() {
  if (FSurfacePending) {
    FSurfacePending = false;
    cairo_surface_mark_dirty(FSurface.get());
  }
  if (!FScanLinesPending) return;
  FScanLinesPending = false;
  cairo_surface_t* surface = FSurface.get();
  cairo_surface_flush(surface);
  Byte* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const std::size_t rowBytes = RowBytes();
  for (Integer y = 0; y < FHeight; ++y) {
    const Byte* in = &FScanLines[(FHeight - 1 - y) * rowBytes];
    auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (Integer x = 0; x < FWidth; ++x) {
      switch (FPixelFormat) {
        case pf1bit: out[x] = FPalette[(in[x / 8] >> (7 - x % 8)) & 1]; break;
        case pf4bit: out[x] = FPalette[(in[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F]; break;
        case pf8bit: out[x] = FPalette[in[x]]; break;
        case pf15bit: {
          unsigned v = in[2 * x] | (in[2 * x + 1] << 8);
          // Red 200 is packed as 200 >> 3 = 25 and comes back as 200 | 6 = 206. Packing 206 gives
          // 25 again, so repeated round trips do not drift.
          out[x] = PackArgb(0xFF, Widen5((v >> 10) & 31), Widen5((v >> 5) & 31), Widen5(v & 31));
          break;
        }
        case pf16bit: {
          unsigned v = in[2 * x] | (in[2 * x + 1] << 8);
          out[x] = PackArgb(0xFF, Widen5((v >> 11) & 31), Widen6((v >> 5) & 63), Widen5(v & 31));
          break;
        }
        default: out[x] = PackArgb(0xFF, in[3 * x + 2], in[3 * x + 1], in[3 * x]);
      }
    }
  }
  cairo_surface_mark_dirty(surface);
}

// The surface now holds newer pixels than the packed rows. Pending is cleared as well, since
// applying those old rows later would paint over the drawing; edits made before it went in through
// PrepareSurface.
void TBitmap::CanvasChanged() {
  FScanLinesValid = false;
  FScanLinesPending = false;
  Changed(this);
}

TColor TBitmap::TransparentColor() {
  if (FTransparentMode == tmFixed) return FTransparentColor;
  if (Empty()) return clDefault;
  cairo_surface_t* surface = Surface();
  cairo_surface_flush(surface);
  // In automatic mode the bottom left pixel gives the colour, hence the last row and its first
  // pixel.
  auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                                      static_cast<std::ptrdiff_t>(FHeight - 1) *
                                                          cairo_image_surface_get_stride(surface));
  return static_cast<TColor>(RGB(RedOf(row[0]), GreenOf(row[0]), BlueOf(row[0])));
}

void TBitmap::SetTransparentColor(TColor value) {
  FTransparentColor = value;
  FTransparentMode = value == clDefault ? tmAuto : tmFixed;
  Changed(this);
}

void TBitmap::SetTransparentMode(TTransparentMode value) {
  if (value == FTransparentMode) return;
  if (value == tmAuto)
    FTransparentColor = clDefault;
  else
    FTransparentColor = TransparentColor();
  FTransparentMode = value;
  Changed(this);
}

TPixelBuffer TBitmap::ToPixels() { return PixelsFromSurface(Surface()); }

void TBitmap::LoadFromPixels(const TPixelBuffer& image) {
  TSurfacePtr surface = NewImageSurface(image.Width, image.Height, CAIRO_FORMAT_RGB24);
  Byte* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (Integer y = 0; y < image.Height; ++y)
    std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride, &image.Pixels[std::size_t(y) * image.Width],
                std::size_t(image.Width) * 4);
  cairo_surface_mark_dirty(surface.get());
  switch (image.SourceBits) {
    case 1: FPixelFormat = pf1bit; break;
    case 4: FPixelFormat = pf4bit; break;
    case 8: FPixelFormat = pf8bit; break;
    case 16: FPixelFormat = pf15bit; break;
    case 32: FPixelFormat = pf32bit; break;
    default: FPixelFormat = pf24bit;
  }
  // A paletted image that brings no palette gets the default one. Deeper formats must end with an
  // empty FPalette, because SetPalette takes that as the sign that the format has none.
  FPalette = image.Palette.empty() && BitsOf(FPixelFormat) <= 8 ? DefaultPalette(FPixelFormat) : image.Palette;
  if (BitsOf(FPixelFormat) > 8) FPalette.clear();
  ReplaceSurface(std::move(surface), image.Width, image.Height);
  Changed(this);
}

void TBitmap::Assign(TPersistent* source) {
  if (source == this) return;
  if (source == nullptr) {
    ReplaceSurface(nullptr, 0, 0);
    Changed(this);
    return;
  }
  if (auto* bitmap = dynamic_cast<TBitmap*>(source)) {
    TPixelBuffer pixels = bitmap->ToPixels();
    pixels.SourceBits = BitsOf(bitmap->FPixelFormat);
    pixels.Palette = bitmap->FPalette;
    LoadFromPixels(pixels);
    // LoadFromPixels chooses the format by bit count and turns 16 into pf15bit, so the exact
    // format is copied afterwards to keep pf16bit.
    FPixelFormat = bitmap->FPixelFormat;
    FTransparent = bitmap->FTransparent;
    FTransparentColor = bitmap->FTransparentColor;
    FTransparentMode = bitmap->FTransparentMode;
    return;
  }
  if (auto* graphic = dynamic_cast<TGraphic*>(source)) {
    // Any other picture is painted on a white bitmap of its size.
    TSurfacePtr surface = NewImageSurface(graphic->Width(), graphic->Height(), CAIRO_FORMAT_RGB24);
    ReplaceSurface(std::move(surface), graphic->Width(), graphic->Height());
    FPixelFormat = pf24bit;
    FPalette.clear();
    if (!Empty()) {
      TCanvas* canvas = Canvas();
      canvas->Brush()->SetColor(clWhite);
      canvas->Brush()->SetStyle(bsSolid);
      canvas->FillRect(Rect(0, 0, FWidth, FHeight));
      canvas->Draw(0, 0, graphic);
    }
    Changed(this);
    return;
  }
  TGraphic::Assign(source);
}

void TBitmap::LoadFromStream(TStream& stream) {
  std::vector<Byte> bytes = ReadRestOfStream(stream);
  LoadFromPixels(ReadBmp(bytes.data(), bytes.size()));
}

void TBitmap::SaveToStream(TStream& stream) {
  // An empty bitmap writes nothing at all. Formats below 32 bits are written with 24, which holds
  // their colours without a palette.
  if (Empty()) return;
  std::vector<Byte> bytes = WriteBmp(ToPixels(), FPixelFormat == pf32bit ? 32 : 24);
  stream.WriteBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
}

void TBitmap::ReadData(TStream& stream) {
  // A 32-bit size, then the BMP file.
  std::uint32_t size = 0;
  stream.ReadBuffer(&size, 4);
  std::vector<Byte> bytes(size);
  if (size) stream.ReadBuffer(bytes.data(), static_cast<Integer>(size));
  LoadFromPixels(ReadBmp(bytes.data(), bytes.size()));
}

// Unlike SaveToStream, an empty bitmap still writes its size, 0, so a reader knows where the next
// item in the stream begins.
void TBitmap::WriteData(TStream& stream) {
  std::vector<Byte> bytes = Empty() ? std::vector<Byte>() : WriteBmp(ToPixels(), FPixelFormat == pf32bit ? 32 : 24);
  std::uint32_t size = static_cast<std::uint32_t>(bytes.size());
  stream.WriteBuffer(&size, 4);
  if (size) stream.WriteBuffer(bytes.data(), static_cast<Integer>(size));
}

void TBitmap::Draw(TCanvas* canvas, const TRect& rect) {
  if (Empty()) return;
  cairo_surface_t* surface = Surface();
  if (Transparent()) {
    // A TColor has red in its lowest byte, while surface pixels have it in bits 16 to 23, so the
    // channels are reordered for the key: pure red 0x0000FF becomes 0xFF0000.
    Integer key = ColorToRGB(TransparentColor());
    TSurfacePtr keyed = KeyedCopy(surface, (std::uint32_t(GetRValue(key)) << 16) | (GetGValue(key) << 8) | GetBValue(key));
    PaintSurface(canvas, rect, keyed.get());
  } else {
    PaintSurface(canvas, rect, surface);
  }
}
