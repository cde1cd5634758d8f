#pragma once
// TCanvas: the drawing surface of bitmaps, controls, printer pages and recorded pictures. It
// draws on a cairo surface through a device context (Handle()) whose font, pen and brush follow
// the canvas's Font, Pen and Brush: a change to one of them re-selects it before the next
// drawing. Descendants that make their surface on demand override CreateHandle.

#include <cairo.h>

#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/classes/Events.h"
#include "platform/classes/Persistent.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GraphicsObjects.h"

class TGraphic;

using TCopyMode = Integer;  // a ternary raster operation (SRCCOPY, ...)
enum TFillMode { fmAlternate, fmWinding };

class TCanvas : public TPersistent {
public:
  TCanvas();
  // Draws on surface (the canvas keeps a reference).
  explicit TCanvas(cairo_surface_t* surface);
  ~TCanvas() override;

  // The surface drawn on; setting one drops the old context and starts with a fresh state.
  cairo_surface_t* Surface();
  void SetSurface(cairo_surface_t* surface);
  HDC Handle();
  bool HandleAllocated() const { return FDC != nullptr; }

  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* value) { FFont->Assign(value); }
  TPen* Pen() const { return FPen.get(); }
  void SetPen(TPen* value) { FPen->Assign(value); }
  TBrush* Brush() const { return FBrush.get(); }
  void SetBrush(TBrush* value) { FBrush->Assign(value); }
  TPoint PenPos() const { return FPenPos; }
  void SetPenPos(TPoint value);
  TCopyMode CopyMode() const { return FCopyMode; }
  void SetCopyMode(TCopyMode value) { FCopyMode = value; }
  TFillMode PolyFillMode() const { return FFillMode; }
  void SetPolyFillMode(TFillMode value) { FFillMode = value; }
  // ETO_CLIPPED / ETO_OPAQUE for TextRect.
  Integer TextFlags() const { return FTextFlags; }
  void SetTextFlags(Integer value) { FTextFlags = value; }
  // The clip box in logical coordinates.
  TRect ClipRect();

  TColor Pixels(Integer x, Integer y);
  void SetPixels(Integer x, Integer y, TColor color);

  void MoveTo(Integer x, Integer y);
  // Draws to (x, y) leaving the end point out, and moves there.
  void LineTo(Integer x, Integer y);
  void Polyline(const TPoint* points, Integer count);
  void Polyline(const std::vector<TPoint>& points) { Polyline(points.data(), static_cast<Integer>(points.size())); }
  // Filled with the brush by PolyFillMode, outlined with the pen (a clear pen fills only).
  void Polygon(const TPoint* points, Integer count);
  void Polygon(const std::vector<TPoint>& points) { Polygon(points.data(), static_cast<Integer>(points.size())); }
  void Rectangle(Integer x1, Integer y1, Integer x2, Integer y2);
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  void FillRect(const TRect& r);
  void FrameRect(const TRect& r);
  void RoundRect(Integer x1, Integer y1, Integer x2, Integer y2, Integer x3, Integer y3);
  void Ellipse(Integer x1, Integer y1, Integer x2, Integer y2);
  void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
  // Counter-clockwise from the ray through (x3, y3) to the ray through (x4, y4).
  void Arc(Integer x1, Integer y1, Integer x2, Integer y2, Integer x3, Integer y3, Integer x4, Integer y4);
  void Pie(Integer x1, Integer y1, Integer x2, Integer y2, Integer x3, Integer y3, Integer x4, Integer y4);
  void Chord(Integer x1, Integer y1, Integer x2, Integer y2, Integer x3, Integer y3, Integer x4, Integer y4);
  void DrawFocusRect(const TRect& r);

  void TextOut(Integer x, Integer y, std::u16string_view text);
  // Text clipped to r (and the rectangle filled with the brush unless it is clear).
  void TextRect(const TRect& r, Integer x, Integer y, std::u16string_view text);
  Integer TextWidth(std::u16string_view text);
  Integer TextHeight(std::u16string_view text);
  TSize TextExtent(std::u16string_view text);

  void Draw(Integer x, Integer y, TGraphic* graphic);
  void StretchDraw(const TRect& r, TGraphic* graphic);
  // Copies source's rectangle into dest through CopyMode, stretching as needed.
  void CopyRect(const TRect& dest, TCanvas* source, const TRect& sourceRect);
  // Copies the graphic's source rectangle, with colour replaced by the brush.
  void BrushCopy(const TRect& dest, TGraphic* graphic, const TRect& source, TColor color);

  void Lock();
  void Unlock();
  bool TryLock();
  Integer LockCount() const { return FLockCount; }
  // Selects the stock tools again (the next drawing re-selects the canvas's own).
  void Refresh();

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

protected:
  // Called when Handle is needed and no surface has been set; may call SetSurface.
  virtual void CreateHandle();
  // Called before the surface is read or drawn on: a canvas over a picture that keeps pixels
  // elsewhere too brings the surface up to date here.
  virtual void PrepareSurface() {}
  virtual void Changing();
  virtual void Changed();
  // Makes sure there is a context with the canvas's tools selected (false: nothing to draw on).
  bool RequireHandle();

private:
  void FontChanged(TObject*);
  void PenChanged(TObject*);
  void BrushChanged(TObject*);
  void SelectTools();
  // Runs step(context) between Changing and Changed; without a context nothing happens.
  template <typename Step>
  void Drawing(Step&& step);

  std::unique_ptr<TDeviceContext> FDC;
  std::unique_ptr<TFont> FFont;
  std::unique_ptr<TPen> FPen;
  std::unique_ptr<TBrush> FBrush;
  TPoint FPenPos;
  TCopyMode FCopyMode;
  TFillMode FFillMode = fmAlternate;
  Integer FTextFlags = 0;
  bool FFontValid = false;
  bool FPenValid = false;
  bool FBrushValid = false;
  std::recursive_mutex FLock;
  Integer FLockCount = 0;
};

// Points a canvas at another device context (the framework's "Canvas.Handle := DC"): the same
// surface, origin and clip, drawn with the canvas's own tools. SetSurface(nullptr) lets go.
void BindCanvasToDC(TCanvas* Canvas, HDC DC);
