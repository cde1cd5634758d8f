/*
 * Turns drawing calls on a recorded surface into EMF records, collected as raw bytes in one
 * growing buffer. A drawing method first lets Sync or SyncClip append the state that differs from
 * the copy kept in TEmitted, then appends its own record, with coordinates moved by the context's
 * offset. That order matters, because a player applies state only to the records that follow it.
 * Append is the way into the buffer and takes ownership of each record. TReportedDrawing counts
 * nesting on the context, so that a drawing function built from others reports once.
 */
#include "platform/graphics/EmfRecorder.h"

#include <uemf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/graphics/Fonts.h"
#include "platform/graphics/Gdi.h"

namespace {

// The handle slots the records use: one each for the pen, the brush and the font in use.
constexpr std::uint32_t kPenSlot = 1, kBrushSlot = 2, kFontSlot = 3;

// Cairo tells user data apart by the key's address, so the content is irrelevant, but Attach and
// Of must use this same object.
const cairo_user_data_key_t kRecorderKey{};

U_COLORREF ColorOf(COLORREF c) { return colorref_set(GetRValue(c), GetGValue(c), GetBValue(c)); }

U_RECTL RectOf(const TRect& r) { return rectl_set(pointl_set(r.Left, r.Top), pointl_set(r.Right, r.Bottom)); }

// The inclusive bounds of points, for a record's rclBounds.
U_RECTL BoundsOf(const std::vector<U_POINTL>& points) {
  // No points give a right edge below the left one, which marks the bounds as empty; points[0]
  // below needs at least one.
  if (points.empty()) return rectl_set(pointl_set(0, 0), pointl_set(-1, -1));
  std::int32_t left = points[0].x, top = points[0].y, right = left, bottom = top;
  for (const U_POINTL& p : points) {
    left = std::min(left, p.x);
    top = std::min(top, p.y);
    right = std::max(right, p.x);
    bottom = std::max(bottom, p.y);
  }
  return rectl_set(pointl_set(left, top), pointl_set(right, bottom));
}

// Bytes after the face name's terminator count too, so fonts that look alike may compare as
// different. That costs only a repeated set of font records.
bool SameFont(const LOGFONT& a, const LOGFONT& b) { return std::memcmp(&a, &b, sizeof(LOGFONT)) == 0; }
bool SamePen(const LOGPEN& a, const LOGPEN& b) {
  // Only X of the width is compared, since Sync writes only X into the pen record.
  return a.lopnStyle == b.lopnStyle && a.lopnWidth.X == b.lopnWidth.X && a.lopnColor == b.lopnColor;
}
bool SameBrush(const TBrushInfo& a, const TBrushInfo& b) {
  if (a.Style != b.Style) return false;
  // A null brush paints nothing, so its colour and hatch don't matter. Below, the hatch counts
  // only for a hatched brush, which avoids needless brush records.
  if (a.Style == BS_NULL) return true;
  return a.Color == b.Color && (a.Style != BS_HATCHED || a.Hatch == b.Hatch);
}

bool SameClip(const cairo_region_t* a, const cairo_region_t* b) {
  // A null region means no clipping, whereas an empty one hides everything, so null equals only
  // null.
  if (a == nullptr || b == nullptr) return a == b;
  return cairo_region_equal(a, b);
}

}  // namespace

// What the records have set so far; empty optionals: not set yet.
struct TEmfRecorder::TEmitted {
  std::optional<LOGPEN> Pen;
  std::optional<TBrushInfo> Brush;
  std::optional<LOGFONT> Font;
  std::optional<COLORREF> TextColor, BkColor;
  std::optional<Integer> BkMode, Rop2, PolyFillMode;
  std::optional<Cardinal> TextAlign;
  // Clip is null both before the first record and after "no clipping" was written; this flag tells
  // the two apart.
  bool ClipSet = false;
  std::shared_ptr<cairo_region_t> Clip;
};

TEmfRecorder::TEmfRecorder() : FEmitted(std::make_unique<TEmitted>()) {}
// Defined here because the unique_ptr can only delete TEmitted where that type is complete.
TEmfRecorder::~TEmfRecorder() = default;

TEmfRecorder* TEmfRecorder::Attach(cairo_surface_t* surface) {
  auto* recorder = new TEmfRecorder();
  // The surface owns the recorder, so the returned pointer is borrowed. Cairo also runs the
  // deleter when the key's data is replaced: a second Attach on the same surface frees the first
  // recorder.
  cairo_surface_set_user_data(surface, &kRecorderKey, recorder,
                              [](void* data) { delete static_cast<TEmfRecorder*>(data); });
  return recorder;
}

TEmfRecorder* TEmfRecorder::Of(cairo_surface_t* surface) {
  return surface == nullptr ? nullptr : static_cast<TEmfRecorder*>(cairo_surface_get_user_data(surface, &kRecorderKey));
}

void TEmfRecorder::Append(char* record) {
  // Callers pass the result of a libuemf call straight in, so a failed one is caught here and
  // drawing carries on.
  if (record == nullptr) {
    FComplete = false;
    return;
  }
  // Each EMF record begins with its type and its whole size in bytes, so nSize says how much to
  // copy.
  const auto* header = reinterpret_cast<const U_EMR*>(record);
  FRecords.insert(FRecords.end(), reinterpret_cast<const Byte*>(record),
                  reinterpret_cast<const Byte*>(record) + header->nSize);
  ++FRecordCount;
  // Records come from malloc, so a record built by hand, as in SyncClip, must be allocated that
  // way too.
  std::free(record);
}

void TEmfRecorder::SyncClip(HDC dc) {
  const std::shared_ptr<cairo_region_t>& clip = dc->State().Clip;
  if (FEmitted->ClipSet && SameClip(FEmitted->Clip.get(), clip.get())) return;
  FEmitted->ClipSet = true;
  FEmitted->Clip = clip;
  // RGN_COPY without region data: no clipping (libuemf makes no such record).
  auto* reset = static_cast<std::uint32_t*>(std::malloc(16));
  // The reset comes first because an intersecting record can only narrow the current region. Going
  // from columns 0 to 10 to columns 5 to 20 without it would leave just 5 to 10. If the allocation
  // fails, Append gets null and marks the recording incomplete.
  if (reset != nullptr) {
    reset[0] = U_EMR_EXTSELECTCLIPRGN;
    reset[1] = 16;
    reset[2] = 0;
    reset[3] = U_RGN_COPY;
  }
  Append(reinterpret_cast<char*>(reset));
  if (!clip) return;
  const int count = cairo_region_num_rectangles(clip.get());
  if (count <= 1) {
    // One rectangle (or none): the plain clipping record every reader knows.
    cairo_rectangle_int_t r{0, 0, 0, 0};
    // For an empty region r stays all zero, and intersecting with that empty rectangle hides all
    // later drawing, as the region does.
    if (count == 1) cairo_region_get_rectangle(clip.get(), 0, &r);
    Append(U_EMRINTERSECTCLIPRECT_set(RectOf(TRect(r.x, r.y, r.x + r.width, r.y + r.height))));
    return;
  }
  std::vector<U_RECTL> rects;
  for (int i = 0; i < count; ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(clip.get(), i, &r);
    // Cairo gives a corner and a size, the record wants edges: x 10 with width 5 becomes left 10,
    // right 15.
    rects.push_back(RectOf(TRect(r.x, r.y, r.x + r.width, r.y + r.height)));
  }
  cairo_rectangle_int_t e;
  cairo_region_get_extents(clip.get(), &e);
  PU_RGNDATA data = rgndata_set(rgndataheader_set(static_cast<U_NUM_RECTL>(rects.size()),
                                                  RectOf(TRect(e.x, e.y, e.x + e.width, e.y + e.height))),
                                rects.data());
  Append(U_EMREXTSELECTCLIPRGN_set(U_RGN_COPY, data));
  // The record carries its own copy of the region data, and Append frees only the record.
  std::free(data);
}

// Each part is compared with what was last written, appended if it differs, and remembered. The
// pen and brush are parameters because Fill and Polylines draw with others than the selected ones.
void TEmfRecorder::Sync(HDC dc, const LOGPEN& pen, const TBrushInfo& brush, bool text) {
  const TDCState& st = dc->State();
  TEmitted& e = *FEmitted;
  SyncClip(dc);
  if (!e.Pen || !SamePen(*e.Pen, pen)) {
    // The stock pen is selected first so that the old pen is no longer in use when it is deleted
    // and its slot is reused.
    Append(U_EMRSELECTOBJECT_set(U_NULL_PEN));
    // A null pen never filled the slot, so after one there is nothing to delete.
    if (e.Pen && e.Pen->lopnStyle != PS_NULL) Append(U_EMRDELETEOBJECT_set(kPenSlot));
    if (pen.lopnStyle != PS_NULL) {
      U_POINT width{pen.lopnWidth.X, 0};
      Append(U_EMRCREATEPEN_set(kPenSlot, logpen_set(pen.lopnStyle, width, ColorOf(pen.lopnColor))));
      Append(U_EMRSELECTOBJECT_set(kPenSlot));
    }
    e.Pen = pen;
  }
  if (!e.Brush || !SameBrush(*e.Brush, brush)) {
    // A pattern brush has no record here that keeps its pixels.
    if (brush.Style == BS_PATTERN) FComplete = false;
    // The same order as for the pen: deselect, delete, create, select. A pattern brush is written
    // as a solid one, but the recording already counts as incomplete by then.
    Append(U_EMRSELECTOBJECT_set(U_NULL_BRUSH));
    if (e.Brush && e.Brush->Style != BS_NULL) Append(U_EMRDELETEOBJECT_set(kBrushSlot));
    if (brush.Style != BS_NULL) {
      const std::uint32_t style = brush.Style == BS_HATCHED ? U_BS_HATCHED : U_BS_SOLID;
      Append(U_EMRCREATEBRUSHINDIRECT_set(kBrushSlot, logbrush_set(style, ColorOf(brush.Color), brush.Hatch)));
      Append(U_EMRSELECTOBJECT_set(kBrushSlot));
    }
    e.Brush = brush;
  }
  // The assignment inside the call stores the new value and passes it on, so what is remembered
  // and what is written can't drift apart. The lines below work the same way.
  if (!e.BkColor || *e.BkColor != st.BkColor) Append(U_EMRSETBKCOLOR_set(ColorOf(*(e.BkColor = st.BkColor))));
  if (!e.BkMode || *e.BkMode != st.BkMode) Append(U_EMRSETBKMODE_set(static_cast<std::uint32_t>(*(e.BkMode = st.BkMode))));
  if (!e.Rop2 || *e.Rop2 != st.Rop2) Append(U_EMRSETROP2_set(static_cast<std::uint32_t>(*(e.Rop2 = st.Rop2))));
  if (!e.PolyFillMode || *e.PolyFillMode != st.PolyFillMode)
    Append(U_EMRSETPOLYFILLMODE_set(static_cast<std::uint32_t>(*(e.PolyFillMode = st.PolyFillMode))));
  // Shapes stop here, so a font or text colour change is written only once text is drawn with it.
  if (!text) return;
  if (!e.Font || !SameFont(*e.Font, st.Font)) {
    const LOGFONT& f = st.Font;
    std::uint16_t face[U_LF_FACESIZE] = {};
    // The copy stops one unit short of the zeroed array's end, so the name stays terminated even
    // when it fills the field.
    for (int i = 0; i < U_LF_FACESIZE - 1 && f.lfFaceName[i] != 0; ++i) face[i] = f.lfFaceName[i];
    U_LOGFONT lf = logfont_set(f.lfHeight, f.lfWidth, f.lfEscapement, f.lfOrientation, f.lfWeight, f.lfItalic,
                               f.lfUnderline, f.lfStrikeOut, f.lfCharSet, f.lfOutPrecision, f.lfClipPrecision,
                               f.lfQuality, f.lfPitchAndFamily, face);
    Append(U_EMRSELECTOBJECT_set(U_DEVICE_DEFAULT_FONT));
    // Unlike the pen and brush there is no null case: any font written before occupies the slot.
    if (e.Font) Append(U_EMRDELETEOBJECT_set(kFontSlot));
    Append(U_EMREXTCREATEFONTINDIRECTW_set(kFontSlot, reinterpret_cast<const char*>(&lf), nullptr));
    Append(U_EMRSELECTOBJECT_set(kFontSlot));
    e.Font = f;
  }
  if (!e.TextColor || *e.TextColor != st.TextColor) Append(U_EMRSETTEXTCOLOR_set(ColorOf(*(e.TextColor = st.TextColor))));
  if (!e.TextAlign || *e.TextAlign != st.TextAlign) Append(U_EMRSETTEXTALIGN_set(*(e.TextAlign = st.TextAlign)));
}

void TEmfRecorder::Polylines(HDC dc, const LOGPEN& pen, const TPoint* points, const std::uint32_t* counts,
                             Integer runs, bool closed) {
  const TPoint o = dc->Offset();
  std::vector<U_POINTL> all;
  std::vector<std::uint32_t> sizes;
  const TPoint* run = points;
  for (Integer i = 0; i < runs; ++i) {
    const auto count = static_cast<Integer>(counts[i]);
    // A run of fewer than two points makes no line and is left out, but run still moves past it.
    // Counts of 3, 1 and 2 start at points 0, 3 and 4 and give sizes 3 and 2. A closed run repeats
    // its first point, so 3 becomes 4.
    if (count >= 2) {
      for (Integer k = 0; k < count; ++k) all.push_back(pointl_set(run[k].X + o.X, run[k].Y + o.Y));
      if (closed) all.push_back(pointl_set(run[0].X + o.X, run[0].Y + o.Y));
      sizes.push_back(static_cast<std::uint32_t>(closed ? count + 1 : count));
    }
    run += count;
  }
  // Leaving before Sync keeps state records out when nothing is drawn.
  if (sizes.empty()) return;
  Sync(dc, pen, dc->State().Brush, false);
  const auto total = static_cast<std::uint32_t>(all.size());
  if (sizes.size() == 1)
    Append(U_EMRPOLYLINE_set(BoundsOf(all), total, all.data()));
  else
    Append(U_EMRPOLYPOLYLINE_set(BoundsOf(all), static_cast<std::uint32_t>(sizes.size()), sizes.data(), total,
                                 all.data()));
}

void TEmfRecorder::Rectangle(HDC dc, const TRect& box) {
  Sync(dc, dc->State().Pen, dc->State().Brush, false);
  TRect d = box;
  OffsetRect(d, dc->Offset().X, dc->Offset().Y);
  Append(U_EMRRECTANGLE_set(RectOf(d)));
}

void TEmfRecorder::Ellipse(HDC dc, const TRect& box) {
  Sync(dc, dc->State().Pen, dc->State().Brush, false);
  TRect d = box;
  OffsetRect(d, dc->Offset().X, dc->Offset().Y);
  Append(U_EMRELLIPSE_set(RectOf(d)));
}

void TEmfRecorder::Polygon(HDC dc, const TPoint* points, Integer count) {
  const TPoint o = dc->Offset();
  std::vector<U_POINTL> all;
  // The first point isn't repeated here, unlike in closed Polylines, because a polygon record
  // closes its own figure.
  for (Integer k = 0; k < count; ++k) all.push_back(pointl_set(points[k].X + o.X, points[k].Y + o.Y));
  Sync(dc, dc->State().Pen, dc->State().Brush, false);
  Append(U_EMRPOLYGON_set(BoundsOf(all), static_cast<std::uint32_t>(all.size()), all.data()));
}

void TEmfRecorder::Fill(HDC dc, const TRect& rect, const TBrushInfo& brush) {
  // The null pen is remembered as the current one, so the next outlined shape creates its pen
  // again.
  LOGPEN none;
  none.lopnStyle = PS_NULL;
  Sync(dc, none, brush, false);
  // Without a pen a rectangle leaves its right column and bottom row unfilled.
  TRect d(rect.Left, rect.Top, rect.Right + 1, rect.Bottom + 1);
  // A fill from 0, 0 to 10, 10 is written as 0, 0 to 11, 11 and covers 10 by 10 pixels.
  OffsetRect(d, dc->Offset().X, dc->Offset().Y);
  Append(U_EMRRECTANGLE_set(RectOf(d)));
}

void TEmfRecorder::Text(HDC dc, Integer x, Integer y, Cardinal options, const TRect* rect, std::u16string_view text) {
  if (text.empty()) {
    // No characters: only the opaque rectangle shows.
    if (rect != nullptr && (options & ETO_OPAQUE)) {
      TBrushInfo background;
      background.Color = dc->State().BkColor;
      Fill(dc, *rect, background);
    }
    return;
  }
  Sync(dc, dc->State().Pen, dc->State().Brush, true);
  const TPoint o = dc->Offset();
  TFontInstance& font = dc->Font();
  // Each character's advance, as the text was laid out here.
  std::vector<std::uint32_t> advances;
  Integer before = 0;
  // Widths of growing prefixes are measured, not single characters, so that kerning and shaping
  // are included. Prefix widths of 7, 12, 11 and 18 give advances of 7, 5, 0 and 7: a prefix that
  // gets narrower is held at 0, since the values are unsigned.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Integer upTo = font.Width(text.substr(0, i + 1));
    advances.push_back(static_cast<std::uint32_t>(std::max<Integer>(0, upTo - before)));
    before = upTo;
  }
  std::vector<std::uint16_t> units(text.begin(), text.end());
  TRect box = rect != nullptr ? *rect : TRect(0, 0, 0, 0);
  if (rect != nullptr) OffsetRect(box, o.X, o.Y);
  // Other option bits of the caller are dropped and don't reach the record.
  const std::uint32_t fOptions = options & (ETO_OPAQUE | ETO_CLIPPED | ETO_RTLREADING);
  char* emrtext = emrtext_set(pointl_set(x + o.X, y + o.Y), static_cast<U_NUM_STR>(units.size()), 2, units.data(),
                              fOptions, RectOf(box), advances.data());
  const Integer height = font.Metrics().tmHeight;
  // After the loop, before holds the width of the whole text.
  const U_RECTL bounds = RectOf(TRect(x + o.X, y + o.Y, x + o.X + before, y + o.Y + height));
  Append(U_EMREXTTEXTOUTW_set(bounds, U_GM_COMPATIBLE, 0, 0, reinterpret_cast<PU_EMRTEXT>(emrtext)));
  std::free(emrtext);
}

void TEmfRecorder::Picture(HDC dc, const TRect& dest, const TPixelBuffer& pixels, bool blend) {
  if (pixels.Empty()) return;
  if (pixels.HasAlpha && !blend) {
    FComplete = false;
    return;
  }
  // A picture uses neither pen, brush nor font, so only the clipping is brought up to date.
  SyncClip(dc);
  const Integer w = pixels.Width, h = pixels.Height;
  // Opaque pixels as 24-bit rows; with see-through pixels 32-bit rows of premultiplied colours
  // blended over what is below. Rows bottom-up, padded to 4 bytes.
  const bool alpha = pixels.HasAlpha;
  const std::uint32_t bytesPerPixel = alpha ? 4 : 3;
  // Rounds up to a multiple of 4: 5 opaque pixels take 15 bytes, and 18 with the low two bits
  // cleared is 16.
  const std::uint32_t stride = (static_cast<std::uint32_t>(w) * bytesPerPixel + 3) & ~3u;
  std::vector<char> bits(static_cast<std::size_t>(stride) * h, 0);
  for (Integer row = 0; row < h; ++row) {
    // With 3 rows, row 0 goes to the last stride and row 2 to the first, matching the positive
    // height in the header below.
    char* out = &bits[static_cast<std::size_t>(h - 1 - row) * stride];
    for (Integer col = 0; col < w; ++col) {
      const std::uint32_t p = pixels.At(col, row);
      // Opaque pixels use 255, which leaves the colours unchanged below. At alpha 128 a blue of
      // 200 becomes 200 * 128 / 255 = 100.
      const std::uint32_t a = alpha ? AlphaOf(p) : 255;
      char* px = out + bytesPerPixel * col;
      px[0] = static_cast<char>(BlueOf(p) * a / 255);
      px[1] = static_cast<char>(GreenOf(p) * a / 255);
      px[2] = static_cast<char>(RedOf(p) * a / 255);
      if (alpha) px[3] = static_cast<char>(a);
    }
  }
  TRect d = dest;
  OffsetRect(d, dc->Offset().X, dc->Offset().Y);
  U_BITMAPINFOHEADER header = bitmapinfoheader_set(w, h, 1, static_cast<std::uint16_t>(8 * bytesPerPixel), U_BI_RGB,
                                                   static_cast<std::uint32_t>(bits.size()), 3780, 3780, 0, 0);
  PU_BITMAPINFO info = bitmapinfo_set(header, nullptr);
  if (alpha) {
    // The constant alpha of 255 adds no fading of its own, so only each pixel's alpha counts; this
    // mode expects the premultiplied colours made above.
    const U_BLEND blend{0, 0, 255, U_AC_SRC_ALPHA};
    Append(U_EMRALPHABLEND_set(RectOf(d), pointl_set(d.Left, d.Top), pointl_set(d.Width(), d.Height()),
                               pointl_set(0, 0), pointl_set(w, h), xform_set(1, 0, 0, 1, 0, 0), colorref_set(0, 0, 0),
                               U_DIB_RGB_COLORS, blend, info, static_cast<std::uint32_t>(bits.size()), bits.data()));
  } else {
    Append(U_EMRSTRETCHDIBITS_set(RectOf(d), pointl_set(d.Left, d.Top), pointl_set(d.Width(), d.Height()),
                                  pointl_set(0, 0), pointl_set(w, h), U_DIB_RGB_COLORS, U_SRCCOPY, info,
                                  static_cast<std::uint32_t>(bits.size()), bits.data()));
  }
  std::free(info);
}

TReportedDrawing::TReportedDrawing(HDC dc) : FDC(dc), FRecorder(nullptr) {
  if (FDC == nullptr || FDC->Recorder() == nullptr) return;
  // The depth is read before it is raised: the outermost guard sees 0 and gets the recorder, while
  // a nested one sees 1 or more and keeps nullptr.
  if (FDC->ReportDepth()++ == 0) FRecorder = FDC->Recorder();
}

TReportedDrawing::~TReportedDrawing() {
  // The same condition as in the constructor keeps the count balanced, so the context must not
  // gain or lose its recorder while a guard lives.
  if (FDC != nullptr && FDC->Recorder() != nullptr) --FDC->ReportDepth();
}
