/*
 * Carries out drawing calls on a cairo surface through a device context that may be created on
 * first use. Most drawing methods pass a step to Drawing, which obtains the context, brings
 * surface and tools up to date, and runs the step between Changing and Changed. Font, pen and
 * brush are selected lazily: their change events clear a flag, and SelectTools acts on cleared
 * flags at the next use. Without a surface most drawing calls do nothing, whereas Handle raises.
 */
#include "platform/graphics/Canvas.h"

#include <algorithm>

#include "platform/graphics/Gdi.h"
#include "platform/graphics/Graphic.h"
#include "platform/system/Exceptions.h"

TCanvas::TCanvas()
    : FFont(std::make_unique<TFont>()), FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>()),
      FCopyMode(static_cast<TCopyMode>(SRCCOPY)) {
  // Each tool reports its changes here, so editing Font, Pen or Brush in place is noticed as well
  // as assigning one. The handlers hold this canvas's address.
  FFont->OnChange = [this](TObject* sender) { FontChanged(sender); };
  FPen->OnChange = [this](TObject* sender) { PenChanged(sender); };
  FBrush->OnChange = [this](TObject* sender) { BrushChanged(sender); };
}

TCanvas::TCanvas(cairo_surface_t* surface) : TCanvas() { SetSurface(surface); }

TCanvas::~TCanvas() = default;

cairo_surface_t* TCanvas::Surface() { return RequireHandle() ? FDC->Surface() : nullptr; }

void TCanvas::SetSurface(cairo_surface_t* surface) {
  FDC.reset(surface != nullptr ? new TDeviceContext(surface) : nullptr);
  // A new context has none of the canvas's tools selected, so they must all be marked stale.
  FFontValid = FPenValid = FBrushValid = false;
}

HDC TCanvas::Handle() {
  if (!RequireHandle()) throw EInvalidOperation(u"Canvas does not allow drawing");
  return FDC.get();
}

// Does nothing here, so a canvas without a surface stays without one unless a descendant overrides
// this.
void TCanvas::CreateHandle() {}

// The gate before the surface is read or drawn on. CreateHandle may leave FDC empty, hence the
// second test. PrepareSurface runs on every call, not just the first, because pixels kept
// elsewhere may have changed since.
bool TCanvas::RequireHandle() {
  if (!FDC) CreateHandle();
  if (!FDC) return false;
  PrepareSurface();
  SelectTools();
  return true;
}

void TCanvas::SelectTools() {
  TDCState& st = FDC->State();
  if (!FFontValid) {
    SelectObject(FDC.get(), FFont->Handle());
    st.TextColor = static_cast<COLORREF>(ColorToRGB(FFont->Color()));
    FFontValid = true;
  }
  if (!FPenValid) {
    SelectObject(FDC.get(), FPen->Handle());
    // Indexed by the pen's mode, so the entries must keep the order of the pen mode enumeration.
    static constexpr Integer Rop2OfMode[] = {R2_BLACK, R2_WHITE, R2_NOP, R2_NOT, R2_COPYPEN, R2_NOTCOPYPEN,
                                             R2_MERGEPENNOT, R2_MASKPENNOT, R2_MERGENOTPEN, R2_MASKNOTPEN,
                                             R2_MERGEPEN, R2_NOTMERGEPEN, R2_MASKPEN, R2_NOTMASKPEN, R2_XORPEN,
                                             R2_NOTXORPEN};
    st.Rop2 = Rop2OfMode[FPen->Mode()];
    FPenValid = true;
  }
  if (!FBrushValid) {
    SelectObject(FDC.get(), FBrush->Handle());
    // Only a solid brush makes the background opaque; hatches and clear brushes leave gaps and
    // text backgrounds transparent (a caller may still ask for OPAQUE afterwards).
    COLORREF color = static_cast<COLORREF>(ColorToRGB(FBrush->Color()));
    bool solid = FBrush->Style() == bsSolid && FBrush->Bitmap() == nullptr;
    // A brush that is not solid gets the inverted colour as background: 0x0000FF gives 0xFFFF00.
    // The mask keeps the unused top byte zero.
    st.BkColor = solid ? color : ~color & 0xFFFFFF;
    st.BkMode = solid ? OPAQUE : TRANSPARENT;
    FBrushValid = true;
  }
}

void TCanvas::FontChanged(TObject*) { FFontValid = false; }
void TCanvas::PenChanged(TObject*) { FPenValid = false; }
void TCanvas::BrushChanged(TObject*) { FBrushValid = false; }

// Clears the flags without touching the context; the tools are selected again at the next
// RequireHandle.
void TCanvas::Refresh() {
  FFontValid = FPenValid = FBrushValid = false;
}

void TCanvas::Changing() { OnChanging(this); }

void TCanvas::Changed() {
  // Flushing before the event lets a handler that reads the surface's memory see the finished
  // drawing.
  if (FDC) cairo_surface_flush(FDC->Surface());
  OnChange(this);
}

template <typename Step>
void TCanvas::Drawing(Step&& step) {
  // Leaves before Changing, so a canvas with nothing to draw on raises no change events either.
  if (!RequireHandle()) return;
  Changing();
  step(FDC.get());
  Changed();
}

TRect TCanvas::ClipRect() {
  if (!RequireHandle()) return TRect();
  return FDC->ClipBox();
}

void TCanvas::SetPenPos(TPoint value) { MoveTo(value.X, value.Y); }

TColor TCanvas::Pixels(Integer x, Integer y) {
  if (!RequireHandle()) return -1;
  COLORREF c = GetPixel(FDC.get(), x, y);
  // An unreadable pixel and a missing surface both come back as -1.
  return c == CLR_INVALID ? -1 : static_cast<TColor>(c);
}

void TCanvas::SetPixels(Integer x, Integer y, TColor color) {
  Drawing([&](HDC dc) { SetPixel(dc, x, y, static_cast<COLORREF>(ColorToRGB(color))); });
}

void TCanvas::MoveTo(Integer x, Integer y) {
  FPenPos = TPoint(x, y);
  // Does not create a context just to move. The position kept in FPenPos is enough, as LineTo sets
  // it again.
  if (FDC) MoveToEx(FDC.get(), x, y, nullptr);
}

void TCanvas::LineTo(Integer x, Integer y) {
  Drawing([&](HDC dc) {
    // Starts from the canvas's own position, since the context may be newer than the last MoveTo.
    MoveToEx(dc, FPenPos.X, FPenPos.Y, nullptr);
    ::LineTo(dc, x, y);
    FPenPos = TPoint(x, y);
  });
}

void TCanvas::Polyline(const TPoint* points, Integer count) {
  Drawing([&](HDC dc) { ::Polyline(dc, points, count); });
}

void TCanvas::Polygon(const TPoint* points, Integer count) {
  Drawing([&](HDC dc) {
    ::SetPolyFillMode(dc, FFillMode == fmWinding ? WINDING : ALTERNATE);
    ::Polygon(dc, points, count);
  });
}

void TCanvas::Rectangle(Integer x1, Integer y1, Integer x2, Integer y2) {
  Drawing([&](HDC dc) { ::Rectangle(dc, x1, y1, x2, y2); });
}

void TCanvas::FillRect(const TRect& r) {
  // Takes the brush handle directly, so the fill does not depend on which brush the context has
  // selected.
  Drawing([&](HDC dc) { ::FillRect(dc, r, FBrush->Handle()); });
}

void TCanvas::FrameRect(const TRect& r) {
  Drawing([&](HDC dc) { ::FrameRect(dc, r, FBrush->Handle()); });
}

void TCanvas::RoundRect(Integer x1, Integer y1, Integer x2, Integer y2, Integer x3, Integer y3) {
  Drawing([&](HDC dc) { ::RoundRect(dc, x1, y1, x2, y2, x3, y3); });
}

void TCanvas::Ellipse(Integer x1, Integer y1, Integer x2, Integer y2) {
  Drawing([&](HDC dc) { ::Ellipse(dc, x1, y1, x2, y2); });
}

void TCanvas::Arc(Integer x1, Integer y1, Integer x2, Integer y2, Integer x3, Integer y3, Integer x4, Integer y4) {
  Drawing([&](HDC dc) { ::Arc(dc, x1, y1, x2, y2, x3, y3, x4, y4); });
}

void TCanvas::Pie(Integer x1, Integer y1, Integer x2, Integer y2, Integer x3, Integer y3, Integer x4, Integer y4) {
  Drawing([&](HDC dc) { ::Pie(dc, x1, y1, x2, y2, x3, y3, x4, y4); });
}

void TCanvas::Chord(Integer x1, Integer y1, Integer x2, Integer y2, Integer x3, Integer y3, Integer x4, Integer y4) {
  Drawing([&](HDC dc) { ::Chord(dc, x1, y1, x2, y2, x3, y3, x4, y4); });
}

void TCanvas::DrawFocusRect(const TRect& r) {
  Drawing([&](HDC dc) { ::DrawFocusRect(dc, r); });
}

void TCanvas::TextOut(Integer x, Integer y, std::u16string_view text) {
  Drawing([&](HDC dc) {
    ExtTextOut(dc, x, y, 0, nullptr, text.data(), static_cast<Integer>(text.size()), nullptr);
    // Leaves the pen position just after the text, at the same y, so a following LineTo starts
    // there.
    MoveTo(x + TextWidth(text), y);
  });
}

void TCanvas::TextRect(const TRect& r, Integer x, Integer y, std::u16string_view text) {
  Drawing([&](HDC dc) {
    Cardinal options = ETO_CLIPPED;
    // A clear brush leaves the background in r untouched; other styles fill it.
    if (FBrush->Style() != bsClear) options |= ETO_OPAQUE;
    ExtTextOut(dc, x, y, options, &r, text.data(), static_cast<Integer>(text.size()), nullptr);
  });
}

TSize TCanvas::TextExtent(std::u16string_view text) {
  TSize size;
  // Needs a context because the measurement uses the selected font. Without one, size is returned
  // as it was constructed.
  if (RequireHandle()) GetTextExtentPoint32(FDC.get(), text.data(), static_cast<Integer>(text.size()), &size);
  return size;
}

Integer TCanvas::TextWidth(std::u16string_view text) { return TextExtent(text).cx; }
Integer TCanvas::TextHeight(std::u16string_view text) { return TextExtent(text).cy; }

void TCanvas::Draw(Integer x, Integer y, TGraphic* graphic) {
  if (graphic == nullptr || graphic->Empty()) return;
  StretchDraw(Bounds(x, y, graphic->Width(), graphic->Height()), graphic);
}

void TCanvas::StretchDraw(const TRect& r, TGraphic* graphic) {
  if (graphic == nullptr || graphic->Empty()) return;
  // The graphic draws through this canvas. If it calls the canvas's drawing methods, their
  // Changing and Changed calls nest inside this pair.
  Drawing([&](HDC) { graphic->Draw(this, r); });
}

void TCanvas::CopyRect(const TRect& dest, TCanvas* source, const TRect& sourceRect) {
  // Both canvases need a context with their tools and surface up to date, so this goes without
  // Drawing, which prepares just one.
  if (source == nullptr || !RequireHandle() || !source->RequireHandle()) return;
  Changing();
  StretchBlt(FDC.get(), dest.Left, dest.Top, dest.Width(), dest.Height(), source->FDC.get(), sourceRect.Left,
             sourceRect.Top, sourceRect.Width(), sourceRect.Height(), static_cast<Cardinal>(FCopyMode));
  Changed();
}

void TCanvas::BrushCopy(const TRect& dest, TGraphic* graphic, const TRect& source, TColor color) {
  if (graphic == nullptr || graphic->Empty() || !RequireHandle()) return;
  // The picture on a scratch surface, its colour pixels replaced by the brush colour, copied.
  Integer w = graphic->Width(), h = graphic->Height();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  {
    // The inner block ends the scratch canvas before the surface reference held here is released.
    TCanvas scratch(surface);
    scratch.StretchDraw(Rect(0, 0, w, h), graphic);
    COLORREF key = static_cast<COLORREF>(ColorToRGB(color));
    COLORREF fill = static_cast<COLORREF>(ColorToRGB(FBrush->Color()));
    // A COLORREF has red in its low byte, while an RGB24 pixel has it in bits 16 to 23. Pure red,
    // 0x0000FF, therefore becomes 0xFF0000 before the comparison.
    std::uint32_t k = (GetRValue(key) << 16) | (GetGValue(key) << 8) | GetBValue(key);
    std::uint32_t f = (GetRValue(fill) << 16) | (GetGValue(fill) << 8) | GetBValue(fill);
    scratch.Handle()->ForEachPixel(Rect(0, 0, w, h), [&](std::uint32_t& p, Integer, Integer) {
      // The top byte is unused in RGB24, so it is left out of the comparison and kept as it was.
      if ((p & 0xFFFFFF) == k) p = (p & 0xFF000000u) | f;
    });
    Changing();
    // Copies with SRCCOPY whatever CopyMode says; source selects the part of the scratch picture
    // that is stretched into dest.
    StretchBlt(FDC.get(), dest.Left, dest.Top, dest.Width(), dest.Height(), scratch.Handle(), source.Left, source.Top,
               source.Width(), source.Height(), SRCCOPY);
    Changed();
  }
  cairo_surface_destroy(surface);
}

void TCanvas::Lock() {
  FLock.lock();
  // Counted after the mutex is taken, and Unlock counts down before releasing it, so the count
  // changes only while the lock is held. The mutex is recursive: a thread may lock again, but owes
  // one Unlock for each Lock or successful TryLock.
  ++FLockCount;
}

void TCanvas::Unlock() {
  --FLockCount;
  FLock.unlock();
}

bool TCanvas::TryLock() {
  if (!FLock.try_lock()) return false;
  ++FLockCount;
  return true;
}

void BindCanvasToDC(TCanvas* Canvas, HDC DC) {
  // Comes first because it replaces the context and with it the state set below. A later
  // SetSurface likewise drops this origin and clip.
  Canvas->SetSurface(DC->Surface());
  HDC own = Canvas->Handle();
  own->State().ViewportOrg = DC->State().ViewportOrg;
  own->State().WindowOrg = DC->State().WindowOrg;
  own->State().Clip = DC->State().Clip;
  // The fields were written directly, so the context has to be told that its state changed.
  own->StateChanged();
}
