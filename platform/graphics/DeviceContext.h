#pragma once
// TDeviceContext is what an HDC points to: a cairo surface (image, PDF or recording) and the GDI
// state drawn with (selected font, pen and brush; text and background colours; background mode;
// raster operation; text alignment; viewport and window origins; clipping region; saved states).
// A TCanvas owns one; the GDI-style functions in Gdi.h take it as their HDC.
//
// Geometry is drawn without antialiasing so the GDI pixel rules hold exactly; one-pixel lines on
// image surfaces are set pixel by pixel. Raster operations other than "copy" are pixel operations
// on image surfaces; on vector surfaces, where pixels do not exist, they fall back to the nearest
// cairo operator (an inversion becomes a difference).

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/graphics/Colors.h"
#include "platform/graphics/GraphicsObjects.h"

enum : Integer { TRANSPARENT = 1, OPAQUE = 2 };
enum : Integer { ALTERNATE = 1, WINDING = 2 };
enum : Integer {
  R2_BLACK = 1, R2_NOTMERGEPEN = 2, R2_MASKNOTPEN = 3, R2_NOTCOPYPEN = 4, R2_MASKPENNOT = 5, R2_NOT = 6,
  R2_XORPEN = 7, R2_NOTMASKPEN = 8, R2_MASKPEN = 9, R2_NOTXORPEN = 10, R2_NOP = 11, R2_MERGENOTPEN = 12,
  R2_COPYPEN = 13, R2_MERGEPENNOT = 14, R2_MERGEPEN = 15, R2_WHITE = 16
};
enum : Cardinal {
  TA_NOUPDATECP = 0, TA_UPDATECP = 1, TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6,
  TA_TOP = 0, TA_BOTTOM = 8, TA_BASELINE = 24
};
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

class TEmfRecorder;
class TFontInstance;

class TRegionObject : public TGdiHandleObject {
public:
  TRegionObject();
  explicit TRegionObject(const TRect& r);
  explicit TRegionObject(cairo_region_t* owned) : Region(owned) {}
  ~TRegionObject() override;
  cairo_region_t* Region;
};

// A selected brush: what a fill needs, copied so the DC never points into a freed handle.
struct TBrushInfo {
  Cardinal Style = BS_SOLID;
  COLORREF Color = RGB(255, 255, 255);
  Integer Hatch = 0;
  Integer PatternWidth = 0;
  Integer PatternHeight = 0;
  std::shared_ptr<const std::vector<std::uint32_t>> Pattern;
};

struct TDCState {
  LOGFONT Font;
  LOGPEN Pen;
  TBrushInfo Brush;
  HFONT FontHandle = nullptr;
  HPEN PenHandle = nullptr;
  HBRUSH BrushHandle = nullptr;
  COLORREF TextColor = 0;
  COLORREF BkColor = RGB(255, 255, 255);
  Integer BkMode = OPAQUE;
  Integer Rop2 = R2_COPYPEN;
  Integer PolyFillMode = ALTERNATE;
  Cardinal TextAlign = TA_LEFT | TA_TOP;
  TPoint ViewportOrg;
  TPoint WindowOrg;
  TPoint CurrentPos;
  std::shared_ptr<cairo_region_t> Clip;  // device pixels; nullptr = the whole surface
};

class TDeviceContext {
public:
  // The context keeps a reference to the surface.
  explicit TDeviceContext(cairo_surface_t* surface);
  ~TDeviceContext();
  TDeviceContext(const TDeviceContext&) = delete;
  TDeviceContext& operator=(const TDeviceContext&) = delete;

  cairo_surface_t* Surface() const { return FSurface; }
  bool IsImage() const { return FImage; }
  // A monochrome context (a 1-bit bitmap's) holds only black and white: blits into it turn the
  // source's background colour white and everything else black, blits out of it paint black in
  // the destination's text colour and white in its background colour.
  bool Monochrome() const { return FMonochrome; }
  void SetMonochrome(bool value) { FMonochrome = value; }
  // The surface's pixel size; for a vector surface its extents, or a very large area.
  TRect Bounds() const { return FBounds; }

  TDCState& State() { return FState; }
  const TDCState& State() const { return FState; }
  Integer Save();
  bool Restore(Integer level);

  // The logical-to-device offset: viewport origin minus window origin.
  TPoint Offset() const;
  void StateChanged() { FCairoDirty = true; }
  // The cairo context, with the offset and clip applied; geometry antialiasing off.
  cairo_t* Cairo();
  // The clip box in logical coordinates.
  TRect ClipBox() const;
  // Intersects the clip with a device rectangle, or subtracts one.
  void ClipDeviceRect(const TRect& r, bool exclude);

  // Paints what draw does (it builds a path and fills or strokes it with the source already
  // set) through the DC's raster operation, or with copy when useRop2 is false.
  void Paint(const std::function<void(cairo_t*)>& draw, const std::function<void(cairo_t*)>& setSource, bool useRop2 = true);
  // Sets the selected brush (hatches and patterns with the background rules) as the source.
  void SetBrushSource(cairo_t* cr, const TBrushInfo& brush);
  static void SetColorSource(cairo_t* cr, COLORREF color);
  // A binary raster operation (R2_ value) on 0x00RRGGBB pixels.
  static std::uint32_t Rop2(Integer rop2, std::uint32_t pen, std::uint32_t dest);
  // Whether a hatch (HS_ value) has ink at a device pixel; the pictures repeat every 8 pixels.
  static bool HatchInk(Integer hatch, Integer x, Integer y);

  // Pixel access on image surfaces (device coordinates); CLR_INVALID / false elsewhere.
  COLORREF GetPixelDevice(Integer x, Integer y);
  bool SetPixelDevice(Integer x, Integer y, COLORREF color);
  // Applies fn(pixel) to every pixel of a device rectangle inside the clip (image surfaces).
  void ForEachPixel(const TRect& deviceRect, const std::function<void(std::uint32_t& pixel, Integer x, Integer y)>& fn);

  TFontInstance& Font();

  // Counts a drawing on the surface (CountSurfaceDrawing); every path that changes its pixels
  // calls it.
  void NoteDrawing() {
    if (FDrawingCount != nullptr) ++*FDrawingCount;
  }

  // The recorder of a metafile canvas's surface (EmfRecorder.h), or nullptr; the depth of the
  // drawing reports in progress.
  TEmfRecorder* Recorder() const { return FRecorder; }
  Integer& ReportDepth() { return FReportDepth; }

private:
  void ApplyCairoState();

  cairo_surface_t* FSurface = nullptr;
  cairo_t* FCairo = nullptr;
  bool FImage = false;
  bool FMonochrome = false;
  bool FCairoDirty = true;
  TRect FBounds;
  TDCState FState;
  std::vector<TDCState> FSaved;
  TEmfRecorder* FRecorder = nullptr;
  Integer FReportDepth = 0;
  std::uint64_t* FDrawingCount = nullptr;  // the surface's, when it counts
  std::shared_ptr<TFontInstance> FFont;  // resolved for FState.Font
  LOGFONT FFontKey;
};

// Makes a surface count the drawing that reaches it through device contexts made from now on, so
// its owner can tell whether anything changed since it last looked (a window's back buffer is not
// shown again when nothing was drawn on it).
void CountSurfaceDrawing(cairo_surface_t* surface);
// The drawings counted on the surface so far; 0 for one that does not count.
std::uint64_t SurfaceDrawingCount(cairo_surface_t* surface);

// Creates a context for a surface; free with DeleteDC.
HDC CreateDCForSurface(cairo_surface_t* surface);
bool DeleteDC(HDC dc);
