// Painting: damage is painted on idle (or at once by Update) into the top level's back buffer, in
// z-order, then presented; PaintTo paints a control into any canvas; canvases and window device
// contexts for drawing outside a paint pass.

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "platform/classes/Properties.h"
#include "platform/controls/ControlDock.h"
#include "platform/controls/ControlTree.h"
#include "platform/controls/GdiFlush.h"
#include "platform/controls/ScreenDepth.h"
#include "platform/graphics/DeviceCaps.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Gdi.h"

namespace {

using TRegionPtr = std::unique_ptr<cairo_region_t, decltype(&cairo_region_destroy)>;
TRegionPtr Owned(cairo_region_t* Region) { return TRegionPtr(Region, &cairo_region_destroy); }

TRegionPtr Intersection(const cairo_region_t* Region, const TRect& Rect) {
  auto result = Owned(cairo_region_copy(Region));
  const cairo_rectangle_int_t r = CairoRect(Rect);
  cairo_region_intersect_rectangle(result.get(), &r);
  return result;
}

// A canvas painted on inside a paint message, released after its Paint.
template <class F>
void PaintOnCanvas(TControlCanvas* Canvas, HDC DC, F&& Paint) {
  Canvas->FreeHandle();
  Canvas->Lock();
  try {
    BindCanvasToDC(Canvas, DC);
    Paint();
  } catch (...) {
    Canvas->SetSurface(nullptr);
    Canvas->Unlock();
    throw;
  }
  Canvas->SetSurface(nullptr);
  Canvas->Unlock();
}

}  // namespace

void TControlTree::PrepareDC(HDC DC, TPoint Origin, const cairo_region_t* Clip) {
  TDCState& state = DC->State();
  state.ViewportOrg = Origin;
  state.WindowOrg = TPoint(0, 0);
  if (Clip != nullptr)
    state.Clip = std::shared_ptr<cairo_region_t>(cairo_region_copy(Clip), &cairo_region_destroy);
  else
    state.Clip.reset();
  DC->StateChanged();
}

void TControlTree::PaintWindowTree(TWinControl* Control, HDC DC, TPoint Origin, cairo_region_t* Clip, bool Printing) {
  const TRect window = Bounds(Origin.X, Origin.Y, Control->FWidth, Control->FHeight);
  auto region = Intersection(Clip, window);
  if (cairo_region_is_empty(region.get())) return;
  const TRect insets = ClientInsets(Control);
  const TRect client(window.Left + insets.Left, window.Top + insets.Top, window.Right - insets.Right,
                     window.Bottom - insets.Bottom);
  auto inside = Intersection(region.get(), client);
  const Integer saved = SaveDC(DC);
  if (Printing) Control->FControlState.Include(csPaintCopy);
  try {
    auto frame = Owned(cairo_region_copy(region.get()));
    const cairo_rectangle_int_t cr = CairoRect(client);
    cairo_region_subtract_rectangle(frame.get(), &cr);
    if (!cairo_region_is_empty(frame.get())) {
      PrepareDC(DC, window.TopLeft(), region.get());
      Control->Perform(WM_NCPAINT, reinterpret_cast<WPARAM>(DC), 0);
    }
    if (!cairo_region_is_empty(inside.get())) {
      PrepareDC(DC, client.TopLeft(), inside.get());
      if (!Control->FControlStyle.Contains(csOpaque) && (Control->FExStyle & WS_EX_TRANSPARENT) == 0)
        Control->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(DC), 0);
      PrepareDC(DC, client.TopLeft(), inside.get());
      Control->Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
    }
  } catch (...) {
    RestoreDC(DC, saved);
    Control->FControlState.Exclude(csPaintCopy);
    // On screen one control's failing paint must not leave the others unpainted; a copy for
    // the caller (PaintTo) reports it to the caller.
    if (Printing) throw;
    HandleLoopException(Control);
  }
  RestoreDC(DC, saved);
  Control->FControlState.Exclude(csPaintCopy);
  if (cairo_region_is_empty(inside.get())) return;
  const std::vector<TControl*> children = Control->FControls;
  for (TControl* child : children) {
    auto* win = dynamic_cast<TWinControl*>(child);
    if (win == nullptr || !win->FVisible || win->Parent() != Control) continue;
    PaintWindowTree(win, DC, TPoint(client.Left + win->FLeft, client.Top + win->FTop), inside.get(), Printing);
  }
}

void TControlTree::PaintNow(TWinControl* Top) {
  TWinControl::TNativeState* state = Top->FNative.get();
  if (state == nullptr || state->BackBuffer == nullptr) return;
  if (!Top->Showing()) return;
  const bool drawn = state->Drawn != nullptr && !cairo_region_is_empty(state->Drawn);
  if (cairo_region_is_empty(state->Damage) && !drawn) return;
  // Damage made while painting waits for the next pass.
  auto damage = Owned(state->Damage);
  state->Damage = cairo_region_create();
  // The window never shows a frame half painted: what is drawn outside the pass meanwhile (GetDC),
  // and a pass inside this one (Update from a paint), are shown when this pass ends.
  const bool nested = std::exchange(state->Painting, true);
  if (!cairo_region_is_empty(damage.get())) {
    HDC dc = CreateDCForSurface(state->BackBuffer);
    try {
      PaintWindowTree(Top, dc, WindowOriginInBuffer(Top), damage.get(), false);
    } catch (...) {
      state->Painting = nested;
      DeleteDC(dc);
      throw;
    }
    DeleteDC(dc);
    cairo_surface_flush(state->BackBuffer);
  }
  state->Painting = nested;
  if (nested) {
    cairo_region_union(state->Drawn, damage.get());
    return;
  }
  cairo_region_union(damage.get(), state->Drawn);
  PresentRegion(Top, damage.get());
}

void TControlTree::PresentDrawn(TWinControl* Top) {
  TWinControl::TNativeState* state = Top->FNative.get();
  if (state == nullptr || state->Drawn == nullptr || cairo_region_is_empty(state->Drawn)) return;
  if (state->Painting) return;  // the paint pass shows it when it ends
  cairo_surface_flush(state->BackBuffer);
  auto drawn = Owned(cairo_region_copy(state->Drawn));
  PresentRegion(Top, drawn.get());
}

void TControlTree::PresentRegion(TWinControl* Top, const cairo_region_t* Region) {
  TWinControl::TNativeState* state = Top->FNative.get();
  cairo_region_destroy(state->Drawn);
  state->Drawn = cairo_region_create();
  if (Top->FNativeWindow == nullptr || !Top->FNativeWindow->Showing()) return;
  // A canvas taken only to measure text, a context only read from: the window shows these pixels
  // already.
  const std::uint64_t drawing = SurfaceDrawingCount(state->BackBuffer);
  if (drawing == state->PresentedDrawing) return;
  state->PresentedDrawing = drawing;
  Top->FNativeWindow->Present(state->BackBuffer, RegionExtents(Region));
}

void TControlTree::IdlePaint() {
  for (TControlCanvas* canvas : std::vector<TControlCanvas*>(BoundCanvases().begin(), BoundCanvases().end()))
    canvas->FreeHandle();
  for (TWinControl* top : std::vector<TWinControl*>(TopLevels())) {
    auto& tops = TopLevels();
    if (std::find(tops.begin(), tops.end(), top) == tops.end()) continue;  // freed by an earlier paint
    PaintNow(top);
  }
}

void TControlTree::InstallIdlePaint() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  SetIdlePaintHook([] { TControlTree::IdlePaint(); });
}

// ---- TWinControl painting --------------------------------------------------------------------

void TWinControl::PaintHandler(TMessage& Message) {
  // A dock site's manager paints its clients' frames over the rest.
  const auto paint = [this](HDC DC) {
    PaintWindow(DC);
    PaintControls(DC, nullptr);
    if (FDockManager != nullptr) FDockManager->PaintSite(DC);
  };
  auto dc = reinterpret_cast<HDC>(Message.WParam);
  if (dc != nullptr) {
    paint(dc);
    return;
  }
  dc = GetDC(Handle());
  try {
    paint(dc);
  } catch (...) {
    ReleaseDC(FHandle, dc);
    throw;
  }
  ReleaseDC(FHandle, dc);
}

void TWinControl::PaintWindow(HDC) {}

void TWinControl::PaintControls(HDC DC, TControl* First) {
  auto start = FControls.begin();
  if (First != nullptr) start = std::find(FControls.begin(), FControls.end(), First);
  const std::vector<TControl*> controls(start, FControls.end());
  for (TControl* c : controls) {
    if (dynamic_cast<TWinControl*>(c) != nullptr || !c->FVisible) continue;
    TRect clip;
    if (GetClipBox(DC, &clip) == NULLREGION) return;
    TRect overlap;
    if (!IntersectRect(overlap, clip, c->BoundsRect())) continue;
    const Integer saved = SaveDC(DC);
    try {
      OffsetViewportOrgEx(DC, c->FLeft, c->FTop, nullptr);
      IntersectClipRect(DC, 0, 0, c->FWidth, c->FHeight);
      c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
    } catch (...) {
      RestoreDC(DC, saved);
      throw;
    }
    RestoreDC(DC, saved);
  }
}

void TWinControl::PaintTo(HDC DC, Integer X, Integer Y) {
  const TPoint offset = DC->Offset();
  const TPoint origin(offset.X + X, offset.Y + Y);
  auto clip = DC->State().Clip ? Owned(cairo_region_copy(DC->State().Clip.get())) : Owned(RegionOf(DC->Bounds()));
  const Integer saved = SaveDC(DC);
  try {
    TControlTree::PaintWindowTree(this, DC, origin, clip.get(), true);
  } catch (...) {
    RestoreDC(DC, saved);
    throw;
  }
  RestoreDC(DC, saved);
}

void TWinControl::PaintTo(TCanvas* Canvas, Integer X, Integer Y) {
  Canvas->Lock();
  try {
    PaintTo(Canvas->Handle(), X, Y);
  } catch (...) {
    Canvas->Unlock();
    throw;
  }
  Canvas->Unlock();
  // The canvas's own tools were left selected in its context: nothing to re-select.
}

void TWinControl::Invalidate() { TControlTree::Damage(this, ClientRect()); }

void TWinControl::Update() {
  if (TWinControl* top = TControlTree::TopLevel(this)) TControlTree::PaintNow(top);
}

void TWinControl::Repaint() {
  Invalidate();
  Update();
}

// ---- canvases --------------------------------------------------------------------------------

TControlCanvas::~TControlCanvas() { FreeHandle(); }

void TControlCanvas::SetControl(TControl* Value) {
  if (FControl == Value) return;
  FreeHandle();
  FControl = Value;
}

void TControlCanvas::FreeHandle() {
  if (TControlTree::BoundCanvases().erase(this) != 0) SetSurface(nullptr);
}

void TControlCanvas::UpdateTextFlags() {}

void TControlCanvas::CreateHandle() {
  if (FControl == nullptr) return;
  auto* state = TControlTree::Native(FControl);
  auto region = Owned(TControlTree::VisibleRegion(FControl, false));
  if (state == nullptr || state->BackBuffer == nullptr || cairo_region_is_empty(region.get())) {
    // Drawing on a control that is not on screen goes nowhere, as on a hidden window.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    SetSurface(scratch);
    cairo_surface_destroy(scratch);
  } else {
    SetSurface(state->BackBuffer);
    TControlTree::PrepareDC(Handle(), TControlTree::ClientOriginInBuffer(FControl), region.get());
    cairo_region_union(state->Drawn, region.get());
  }
  TControlTree::BoundCanvases().insert(this);
}

// ---- window device contexts ------------------------------------------------------------------

namespace {
struct TWindowDC {
  HWND Window;
  TWinControl* Top;
  std::shared_ptr<cairo_region_t> Region;  // what the context may draw on, in back-buffer pixels
};
std::map<HDC, TWindowDC>& WindowDCs() {
  // Never destroyed: window contexts released at exit still leave it.
  static auto& dcs = *new std::map<HDC, TWindowDC>;
  return dcs;
}

HDC MakeWindowDC(HWND Wnd, bool Window) {
  if (Wnd == nullptr) {
    // The screen's context: for measuring fonts and asking device capabilities; what is drawn on
    // it shows nowhere.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    HDC dc = CreateDCForSurface(scratch);
    cairo_surface_destroy(scratch);
    SetDeviceCapsProvider(dc, [dc](Integer index) {
      // Only the colour depth is the display's to tell; asking it opens a connection.
      const bool depth = index == BITSPIXEL || index == NUMCOLORS;
      return ScreenDeviceCaps(dc, index, depth ? ScreenBitsPerPixel() : 32);
    });
    WindowDCs()[dc] = TWindowDC{nullptr, nullptr, nullptr};
    return dc;
  }
  TWinControl* control = FindControl(Wnd);
  if (control == nullptr) return nullptr;
  auto* state = TControlTree::Native(control);
  auto region = Owned(TControlTree::VisibleRegion(control, Window));
  HDC dc;
  std::shared_ptr<cairo_region_t> reach(cairo_region_copy(region.get()), &cairo_region_destroy);
  if (state == nullptr || state->BackBuffer == nullptr || cairo_region_is_empty(region.get())) {
    // A window that shows nothing: its context's clip is empty (GetClipBox says NULLREGION).
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    dc = CreateDCForSurface(scratch);
    cairo_surface_destroy(scratch);
    auto nothing = Owned(cairo_region_create());
    TControlTree::PrepareDC(dc, TPoint(0, 0), nothing.get());
  } else {
    dc = CreateDCForSurface(state->BackBuffer);
    const TPoint origin = Window ? TControlTree::WindowOriginInBuffer(control) : TControlTree::ClientOriginInBuffer(control);
    TControlTree::PrepareDC(dc, origin, region.get());
    cairo_region_union(state->Drawn, region.get());
  }
  WindowDCs()[dc] = TWindowDC{Wnd, TControlTree::TopLevel(control), reach};
  return dc;
}
}  // namespace

HDC GetDC(HWND Wnd) { return MakeWindowDC(Wnd, false); }
HDC GetWindowDC(HWND Wnd) { return MakeWindowDC(Wnd, true); }

Integer ReleaseDC(HWND, HDC DC) {
  auto& dcs = WindowDCs();
  auto it = dcs.find(DC);
  if (it == dcs.end()) return 0;
  TWinControl* top = it->second.Top;
  dcs.erase(it);
  SetDeviceCapsProvider(DC, nullptr);
  DeleteDC(DC);
  // What was drawn shows at once: the LED-style displays draw outside the paint pass.
  auto& tops = TControlTree::TopLevels();
  if (top != nullptr && std::find(tops.begin(), tops.end(), top) != tops.end()) TControlTree::PresentDrawn(top);
  return 1;
}

void GdiFlush() {
  auto& tops = TControlTree::TopLevels();
  for (const auto& [dc, held] : WindowDCs()) {
    if (held.Top == nullptr || std::find(tops.begin(), tops.end(), held.Top) == tops.end()) continue;
    auto* state = TControlTree::Native(held.Top);
    if (state == nullptr || state->Drawn == nullptr) continue;
    // Presenting forgets what was drawn, so a context still held marks its reach again.
    cairo_region_union(state->Drawn, held.Region.get());
    TControlTree::PresentDrawn(held.Top);
  }
}

// ---- TGraphicControl, TCustomControl ---------------------------------------------------------

const TClassInfo& TGraphicControl::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TGraphicControl, TControl>(u"TGraphicControl").Build();
  return info;
}

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner), FCanvas(std::make_unique<TControlCanvas>()) {
  FCanvas->SetControl(this);
}

TGraphicControl::~TGraphicControl() { FCanvas->SetControl(nullptr); }

void TGraphicControl::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_PAINT && Message.WParam != 0) {
    PaintOnCanvas(FCanvas.get(), reinterpret_cast<HDC>(Message.WParam), [this] { Paint(); });
    return;
  }
  TControl::Dispatch(Message);
}

const TClassInfo& TCustomControl::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TCustomControl, TWinControl>(u"TCustomControl").Build();
  return info;
}

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner), FCanvas(std::make_unique<TControlCanvas>()) {
  FCanvas->SetControl(this);
}

TCustomControl::~TCustomControl() { FCanvas->SetControl(nullptr); }

void TCustomControl::PaintWindow(HDC DC) {
  PaintOnCanvas(FCanvas.get(), DC, [this] { Paint(); });
}
