/*
 * Replays the records of an enhanced metafile on an HDC, scaled from the frame's size to a
 * destination rectangle. CanPlayEmf is a dry walk that draws nothing and tells whether the records
 * are whole and of handled types. PlayEmf saves the DC, narrows its clip, resets its drawing
 * state, hands each record to TPlayer::Play and restores the DC at the end. Both use ForEachRecord
 * for the walk. Records must be played in file order, because they change the DC's state, the
 * player's object table and its base clip, on which later records depend.
 */
#include "platform/graphics/EmfPlayer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/GraphicErrors.h"
#include "platform/graphics/RasterSurface.h"

namespace {

// A type added here also needs an entry in Known and, if it draws or sets state, a case in
// TPlayer::Play. EmrHeader has no case there, and EmrEof ends the walk before Play sees it.
enum : std::uint32_t {
  EmrHeader = 1, EmrPolygon = 3, EmrPolyline = 4, EmrPolyPolyline = 7, EmrEof = 14, EmrSetBkMode = 18,
  EmrSetPolyFillMode = 19, EmrSetRop2 = 20, EmrSetTextAlign = 22, EmrSetTextColor = 24, EmrSetBkColor = 25,
  EmrIntersectClipRect = 30,
  EmrSelectObject = 37, EmrCreatePen = 38, EmrCreateBrushIndirect = 39, EmrDeleteObject = 40, EmrEllipse = 42,
  EmrRectangle = 43, EmrExtSelectClipRgn = 75, EmrStretchDibits = 81, EmrExtCreateFontIndirectW = 82,
  EmrExtTextOutW = 84
};

// A handle with this bit names a stock object by the rest of its value, so 0x80000005 is
// NullBrush; without it the handle is a key into the player's object table.
constexpr std::uint32_t kStock = 0x80000000u;
enum : std::uint32_t { WhiteBrush = 0, BlackBrush = 4, NullBrush = 5, WhitePen = 6, BlackPen = 7, NullPen = 8 };

TBrushInfo BrushOf(Cardinal Style, COLORREF Color) {
  TBrushInfo brush;
  brush.Style = Style;
  brush.Color = Color;
  return brush;
}

// Reads little-endian bytes one at a time, so the record needs no alignment. The top byte is
// widened to unsigned before the shift because 0x80 and above would not fit a signed int.
std::uint32_t U32(const Byte* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::int32_t I32(const Byte* p) { return static_cast<std::int32_t>(U32(p)); }

bool Known(std::uint32_t type) {
  switch (type) {
    case EmrHeader: case EmrPolygon: case EmrPolyline: case EmrPolyPolyline: case EmrEof: case EmrSetBkMode:
    case EmrSetPolyFillMode: case EmrSetRop2: case EmrSetTextAlign: case EmrSetTextColor: case EmrSetBkColor:
    case EmrIntersectClipRect:
    case EmrSelectObject: case EmrCreatePen: case EmrCreateBrushIndirect: case EmrDeleteObject: case EmrEllipse:
    case EmrRectangle: case EmrExtSelectClipRgn: case EmrStretchDibits: case EmrExtCreateFontIndirectW:
    case EmrExtTextOutW:
      return true;
    default:
      return false;
  }
}

// Calls Visit(type, record, length) for each whole record up to the end-of-file record; false
// when a record runs past the data.
template <class F>
bool ForEachRecord(const Byte* data, std::size_t size, F&& Visit) {
  // Fewer than 8 bytes left cannot hold a type and a length, so they end the walk without an
  // error.
  for (std::size_t at = 0; at + 8 <= size;) {
    const std::uint32_t type = U32(data + at), length = U32(data + at + 4);
    // The length covers the 8-byte header too; a smaller one, such as 0, would keep the walk from
    // moving on properly. Comparing with size - at avoids an overflow in at + length.
    if (length < 8 || length % 4 != 0 || length > size - at) return false;
    if (type == EmrEof) return true;
    Visit(type, data + at, static_cast<std::size_t>(length));
    at += length;
  }
  // Data that runs out without an end-of-file record still counts as whole, as does an empty
  // buffer.
  return true;
}

using TObjectRecord = std::variant<LOGPEN, TBrushInfo, LOGFONT>;

class TPlayer {
public:
  // The scales are destination pixels per frame unit: a frame 200 wide in a destination 100 wide
  // gives 0.5. The frame sizes are divisors, so the caller must rule out zero, as PlayEmf does.
  TPlayer(HDC dc, const TRect& dest, Integer frameWidth, Integer frameHeight)
      : FDC(dc),
        FDest(dest),
        FScaleX(double(dest.Width()) / frameWidth),
        FScaleY(double(dest.Height()) / frameHeight) {}

  // Offsets into r count from the record's start, so the parameters begin at r + 8. Setters write
  // straight to the DC's state, while create records just fill the object table until a select
  // record uses them.
  void Play(std::uint32_t type, const Byte* r, std::size_t length) {
    TDCState& st = FDC->State();
    switch (type) {
      case EmrSetBkMode: st.BkMode = I32(r + 8); break;
      case EmrSetPolyFillMode: st.PolyFillMode = I32(r + 8); break;
      case EmrSetRop2: st.Rop2 = I32(r + 8); break;
      case EmrSetTextAlign: st.TextAlign = U32(r + 8); break;
      case EmrSetTextColor: st.TextColor = U32(r + 8) & 0xFFFFFF; break;
      case EmrSetBkColor: st.BkColor = U32(r + 8) & 0xFFFFFF; break;
      case EmrCreatePen: {
        LOGPEN pen;
        pen.lopnStyle = U32(r + 12);
        pen.lopnWidth = TPoint(I32(r + 16), 0);
        pen.lopnColor = U32(r + 24) & 0xFFFFFF;
        // Stored in the file's units; Select scales a copy. A handle used again replaces the
        // earlier object.
        FObjects[U32(r + 8)] = pen;
        break;
      }
      case EmrCreateBrushIndirect: {
        TBrushInfo brush;
        brush.Style = U32(r + 12);
        brush.Color = U32(r + 16) & 0xFFFFFF;
        brush.Hatch = I32(r + 20);
        FObjects[U32(r + 8)] = brush;
        break;
      }
      case EmrExtCreateFontIndirectW: {
        // The 92 bytes are 28 for the numeric fields and 64 for the 32 UTF-16 units of the face
        // name; anything after them is ignored.
        if (length < 12 + 92) break;
        LOGFONT font;
        const Byte* f = r + 12;
        font.lfHeight = I32(f);
        font.lfWidth = I32(f + 4);
        font.lfEscapement = I32(f + 8);
        font.lfOrientation = I32(f + 12);
        font.lfWeight = I32(f + 16);
        font.lfItalic = f[20];
        font.lfUnderline = f[21];
        font.lfStrikeOut = f[22];
        font.lfCharSet = f[23];
        font.lfOutPrecision = f[24];
        font.lfClipPrecision = f[25];
        font.lfQuality = f[26];
        font.lfPitchAndFamily = f[27];
        for (int i = 0; i < LF_FACESIZE; ++i) font.lfFaceName[i] = static_cast<Char>(f[28 + 2 * i] | (f[29 + 2 * i] << 8));
        // The file may fill all the units, so the terminator is forced.
        font.lfFaceName[LF_FACESIZE - 1] = 0;
        FObjects[U32(r + 8)] = font;
        break;
      }
      // Deleting a selected object leaves the drawing unchanged, since Select copied it into the
      // DC.
      case EmrDeleteObject: FObjects.erase(U32(r + 8)); break;
      case EmrSelectObject: Select(U32(r + 8)); break;
      case EmrExtSelectClipRgn: Clip(r, length); break;
      case EmrIntersectClipRect: IntersectClip(r + 8); break;
      case EmrRectangle: {
        const TRect box = MapRect(r + 8);
        ::Rectangle(FDC, box.Left, box.Top, box.Right, box.Bottom);
        break;
      }
      case EmrEllipse: {
        const TRect box = MapRect(r + 8);
        ::Ellipse(FDC, box.Left, box.Top, box.Right, box.Bottom);
        break;
      }
      case EmrPolyline:
      case EmrPolygon: {
        const std::uint32_t count = U32(r + 24);
        // A count beyond the record's room skips the record: a length of 44 leaves 16 bytes after
        // the 28 fixed ones, which is two points, so a count of 3 draws nothing.
        if (count > (length - 28) / 8) break;
        const std::vector<TPoint> points = MapPoints(r + 28, count);
        if (type == EmrPolyline)
          ::Polyline(FDC, points.data(), static_cast<Integer>(points.size()));
        else
          ::Polygon(FDC, points.data(), static_cast<Integer>(points.size()));
        break;
      }
      case EmrPolyPolyline: {
        const std::uint32_t runs = U32(r + 24), count = U32(r + 28);
        // The run lengths come first and the points after them: 2 runs with 5 points need 32 + 8 +
        // 40 = 80 bytes.
        if (runs > (length - 32) / 4 || count > (length - 32 - 4 * std::size_t(runs)) / 8) break;
        std::vector<DWORD> counts(runs);
        for (std::uint32_t i = 0; i < runs; ++i) counts[i] = U32(r + 32 + 4 * i);
        const std::vector<TPoint> points = MapPoints(r + 32 + 4 * runs, count);
        ::PolyPolyline(FDC, points.data(), counts.data(), static_cast<Integer>(runs));
        break;
      }
      case EmrExtTextOutW: Text(r, length); break;
      case EmrStretchDibits: Picture(r, length); break;
      default: break;
    }
  }

private:
  // Each coordinate is rounded by itself, so shapes sharing an edge in the frame share it on the
  // DC. With a scale of 0.5 and Left at 10, x = 5 gives 10 + 3 = 13.
  Integer MapX(double x) const { return FDest.Left + static_cast<Integer>(std::lround(x * FScaleX)); }
  Integer MapY(double y) const { return FDest.Top + static_cast<Integer>(std::lround(y * FScaleY)); }
  TRect MapRect(const Byte* p) const { return TRect(MapX(I32(p)), MapY(I32(p + 4)), MapX(I32(p + 8)), MapY(I32(p + 12))); }
  std::vector<TPoint> MapPoints(const Byte* p, std::uint32_t count) const {
    std::vector<TPoint> points;
    points.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) points.emplace_back(MapX(I32(p + 8 * i)), MapY(I32(p + 8 * i + 4)));
    return points;
  }
  // A size scaled by the frame, never to nothing.
  static Integer Scaled(Integer value, double scale) {
    // Zero stays zero because in a font size it means "default". Otherwise a result rounded to
    // nothing keeps the value's sign: -12 at 0.02 becomes -1.
    if (value == 0) return 0;
    const auto scaled = static_cast<Integer>(std::lround(value * scale));
    return scaled != 0 ? scaled : (value > 0 ? 1 : -1);
  }

  void Select(std::uint32_t handle) {
    TDCState& st = FDC->State();
    if (handle & kStock) {
      switch (handle & ~kStock) {
        case NullPen: st.Pen.lopnStyle = PS_NULL; break;
        case BlackPen: st.Pen = LOGPEN{PS_SOLID, TPoint(0, 0), RGB(0, 0, 0)}; break;
        case WhitePen: st.Pen = LOGPEN{PS_SOLID, TPoint(0, 0), RGB(255, 255, 255)}; break;
        case NullBrush: st.Brush = BrushOf(BS_NULL, 0); break;
        case BlackBrush: st.Brush = BrushOf(BS_SOLID, RGB(0, 0, 0)); break;
        case WhiteBrush: st.Brush = BrushOf(BS_SOLID, RGB(255, 255, 255)); break;
        default: break;  // stock fonts: the font in use stays
      }
      return;
    }
    const auto found = FObjects.find(handle);
    // An unknown handle leaves the current selection in place.
    if (found == FObjects.end()) return;
    if (const auto* pen = std::get_if<LOGPEN>(&found->second)) {
      // The width is then scaled by the mean of both scales: 4 at 0.5 and 1.0 becomes 3.
      st.Pen = *pen;
      // A cosmetic pen stays one pixel; a wide one scales with the frame.
      if (pen->lopnWidth.X > 1) st.Pen.lopnWidth.X = std::max(1, Scaled(pen->lopnWidth.X, (FScaleX + FScaleY) / 2));
    } else if (const auto* brush = std::get_if<TBrushInfo>(&found->second)) {
      st.Brush = *brush;
    } else if (const auto* font = std::get_if<LOGFONT>(&found->second)) {
      st.Font = *font;
      st.Font.lfHeight = Scaled(font->lfHeight, FScaleY);
      st.Font.lfWidth = Scaled(font->lfWidth, FScaleX);
    }
    FDC->StateChanged();
  }

  // RGN_COPY of a region in frame pixels (no region: no clipping), within the destination.
  void Clip(const Byte* r, std::size_t length) {
    // An empty optional means "not taken yet", whereas a held null pointer means the whole
    // surface. Starting from this base each time lets a new region replace the previous one
    // instead of narrowing it.
    if (!FBaseClip) FBaseClip = FDC->State().Clip;
    const std::uint32_t dataSize = U32(r + 8);
    std::shared_ptr<cairo_region_t> clip = *FBaseClip;
    if (dataSize >= 32 && dataSize <= length - 16) {
      const Byte* data = r + 16;
      // The rectangles, 16 bytes each, follow a 32-byte header, so a dataSize of 64 yields at most
      // two, whatever count the header gives.
      const std::uint32_t count = std::min<std::uint32_t>(U32(data + 8), (dataSize - 32) / 16);
      cairo_region_t* region = cairo_region_create();
      const TPoint o = FDC->Offset();
      for (std::uint32_t i = 0; i < count; ++i) {
        TRect box = MapRect(data + 32 + 16 * i);
        // The state's clip is in device pixels, but MapRect gives logical coordinates.
        OffsetRect(box, o.X, o.Y);
        const cairo_rectangle_int_t rect{box.Left, box.Top, std::max(0, box.Width()), std::max(0, box.Height())};
        cairo_region_union_rectangle(region, &rect);
      }
      // The result goes into the new region because the base may be shared with the DC's saved
      // states and must not change.
      if (clip) cairo_region_intersect(region, clip.get());
      clip = std::shared_ptr<cairo_region_t>(region, cairo_region_destroy);
    }
    FDC->State().Clip = clip;
    FDC->StateChanged();
  }

  // The clip narrowed to a rectangle in frame pixels.
  void IntersectClip(const Byte* rect) {
    // No offset is added here, unlike in Clip, because the GDI call takes logical coordinates.
    TRect box = MapRect(rect);
    ::IntersectClipRect(FDC, box.Left, box.Top, box.Right, box.Bottom);
  }

  void Text(const Byte* r, std::size_t length) {
    if (length < 76) return;
    const std::uint32_t chars = U32(r + 44), offset = U32(r + 48), options = U32(r + 52);
    // The offset is tested first so that the unsigned subtraction cannot wrap; at offset 76 in a
    // record of 100 bytes, 12 characters fit.
    if (offset > length || chars > (length - offset) / 2) return;
    String text;
    for (std::uint32_t i = 0; i < chars; ++i) text.push_back(static_cast<Char>(r[offset + 2 * i] | (r[offset + 2 * i + 1] << 8)));
    const TRect box = MapRect(r + 56);
    const bool hasBox = (options & (ETO_CLIPPED | ETO_OPAQUE)) != 0;
    ::ExtTextOut(FDC, MapX(I32(r + 36)), MapY(I32(r + 40)), options, hasBox ? &box : nullptr, text.data(),
                 static_cast<Integer>(text.size()), nullptr);
  }

  void Picture(const Byte* r, std::size_t length) {
    if (length < 80) return;
    const std::uint32_t offBmi = U32(r + 48), cbBmi = U32(r + 52), offBits = U32(r + 56), cbBits = U32(r + 60);
    if (offBmi > length || cbBmi > length - offBmi || offBits > length || cbBits > length - offBits) return;
    // The header and the bits may lie apart in the record, while ReadDib takes one continuous
    // block.
    std::vector<Byte> dib(r + offBmi, r + offBmi + cbBmi);
    dib.insert(dib.end(), r + offBits, r + offBits + cbBits);
    TPixelBuffer pixels;
    try {
      pixels = ReadDib(dib.data(), dib.size());
    } catch (const EInvalidGraphic&) {
      // A picture that cannot be decoded is left out and the remaining records still play.
      return;
    }
    const Integer x = I32(r + 24), y = I32(r + 28), width = I32(r + 72), height = I32(r + 76);
    TSurfacePtr surface = SurfaceFromPixels(pixels);
    HDC source = CreateDCForSurface(surface.get());
    // The size passed on is the difference of the mapped edges, not a scaled width, so
    // neighbouring pictures meet: at 0.5, x = 1 and width = 3 give 2 - 1 = 1 pixel.
    const Integer left = MapX(x), top = MapY(y);
    ::StretchBlt(FDC, left, top, MapX(x + width) - left, MapY(y + height) - top, source, I32(r + 32), I32(r + 36),
                 I32(r + 40), I32(r + 44), SRCCOPY);
    DeleteDC(source);
  }

  HDC FDC;
  TRect FDest;
  double FScaleX, FScaleY;
  std::map<std::uint32_t, TObjectRecord> FObjects;
  // The clip the picture is drawn within, taken at the first clipping record.
  std::optional<std::shared_ptr<cairo_region_t>> FBaseClip;
};

}  // namespace

// The walk goes on after an unknown type, so known must accumulate over the records.
bool CanPlayEmf(const Byte* data, std::size_t size) {
  bool known = true;
  const bool whole = ForEachRecord(data, size, [&](std::uint32_t type, const Byte*, std::size_t) {
    known = known && Known(type);
  });
  return whole && known;
}

void PlayEmf(HDC dc, const TRect& dest, Integer frameWidth, Integer frameHeight, const Byte* data, std::size_t size) {
  if (dc == nullptr || frameWidth <= 0 || frameHeight <= 0 || dest.Width() == 0 || dest.Height() == 0) return;
  const Integer saved = SaveDC(dc);
  // Done after SaveDC so that the restore undoes it; the edges are sorted because a mirrored
  // destination has them swapped.
  IntersectClipRect(dc, std::min(dest.Left, dest.Right), std::min(dest.Top, dest.Bottom), std::max(dest.Left, dest.Right),
                    std::max(dest.Top, dest.Bottom));
  // A fresh context's state, as the records expect before they set their own.
  TDCState& st = dc->State();
  // The font and the origins are not reset: text before the first font selection uses the caller's
  // font.
  st.Pen = LOGPEN{PS_SOLID, TPoint(0, 0), RGB(0, 0, 0)};
  st.Brush = BrushOf(BS_SOLID, RGB(255, 255, 255));
  st.TextColor = RGB(0, 0, 0);
  st.BkColor = RGB(255, 255, 255);
  st.BkMode = OPAQUE;
  st.Rop2 = R2_COPYPEN;
  st.PolyFillMode = ALTERNATE;
  st.TextAlign = TA_LEFT | TA_TOP;
  dc->StateChanged();
  TPlayer player(dc, dest, frameWidth, frameHeight);
  try {
    // The result is ignored, so a broken record ends the picture and what was drawn before it
    // stays.
    ForEachRecord(data, size, [&](std::uint32_t type, const Byte* record, std::size_t length) {
      player.Play(type, record, length);
    });
  } catch (...) {
    // An exception must not leave the caller's DC with the picture's clip and state.
    RestoreDC(dc, saved);
    throw;
  }
  RestoreDC(dc, saved);
}
