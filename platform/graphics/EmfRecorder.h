#pragma once
// TEmfRecorder: what is drawn on a metafile canvas, kept as EMF drawing records. A recorder rides
// on the canvas's recording surface; every context made for that surface reports to it. The GDI
// functions report the drawing they make (lines and polylines, rectangles and fills, polygons,
// ellipses, text with its font, pictures) in the surface's pixels, and the recorder writes the
// state it was drawn with (pen, brush, font, colours, modes, clipping region) ahead of it,
// whenever that state changed. Drawing that no record describes leaves the recording
// incomplete: the metafile then keeps its picture as pixels instead.

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/PixelBuffer.h"

class TEmfRecorder {
public:
  TEmfRecorder();
  ~TEmfRecorder();
  TEmfRecorder(const TEmfRecorder&) = delete;
  TEmfRecorder& operator=(const TEmfRecorder&) = delete;

  // Makes surface carry a new recorder (freed with the surface) and returns it.
  static TEmfRecorder* Attach(cairo_surface_t* surface);
  // The recorder surface carries, or nullptr.
  static TEmfRecorder* Of(cairo_surface_t* surface);

  // Runs of points drawn with pen (closed runs end at their first point).
  void Polylines(HDC dc, const LOGPEN& pen, const TPoint* points, const std::uint32_t* counts, Integer runs,
                 bool closed);
  // Shapes with the selected pen and brush, in GDI's own terms.
  void Rectangle(HDC dc, const TRect& box);
  void Ellipse(HDC dc, const TRect& box);
  void Polygon(HDC dc, const TPoint* points, Integer count);
  // A rectangle filled with brush, no outline.
  void Fill(HDC dc, const TRect& rect, const TBrushInfo& brush);
  void Text(HDC dc, Integer x, Integer y, Cardinal options, const TRect* rect, std::u16string_view text);
  // Pixels (0xAARRGGBB) stretched onto a logical rectangle: copied, or blended over what is
  // below by their alpha. A copy of see-through pixels has no record.
  void Picture(HDC dc, const TRect& dest, const TPixelBuffer& pixels, bool blend = false);
  // Drawing no record describes.
  void MarkIncomplete() { FComplete = false; }

  bool Complete() const { return FComplete; }
  // The drawing records (no header, no end-of-file record), and how many there are.
  const std::vector<Byte>& Records() const { return FRecords; }
  Integer RecordCount() const { return FRecordCount; }

private:
  struct TEmitted;
  // Takes a record made by libuemf (and frees it); a failed allocation leaves the recording
  // incomplete.
  void Append(char* record);
  // Writes what differs between the context's state (with this pen and brush) and what the
  // records already set.
  void Sync(HDC dc, const LOGPEN& pen, const TBrushInfo& brush, bool text);
  void SyncClip(HDC dc);

  std::vector<Byte> FRecords;
  Integer FRecordCount = 0;
  bool FComplete = true;
  std::unique_ptr<TEmitted> FEmitted;
};

// Held by a GDI function around the drawing it reports. Drawing made inside (the function's own
// steps) is not reported again, and drawing on a recorded surface outside any report leaves the
// recording incomplete.
class TReportedDrawing {
public:
  explicit TReportedDrawing(HDC dc);
  ~TReportedDrawing();
  TReportedDrawing(const TReportedDrawing&) = delete;
  TReportedDrawing& operator=(const TReportedDrawing&) = delete;
  // The recorder to report to: the context's, for the outermost report only.
  TEmfRecorder* Recorder() const { return FRecorder; }

private:
  HDC FDC;
  TEmfRecorder* FRecorder;
};
