#pragma once
// TBitmap: a picture of pixels on a cairo image surface, drawn on through its Canvas. PixelFormat
// chooses the row layout ScanLine hands out (1, 4 or 8-bit palette indexes; 15/16-bit 5-5-5 and
// 5-6-5; 24-bit B,G,R; 32-bit B,G,R,x) and the colours the bitmap can hold. Rows below 32 bits are
// kept bottom-up like a DIB (ScanLine(0) lies at the highest address); 32-bit rows are the
// surface's own. Edits made through a scan line reach the canvas before its next drawing and
// before the bitmap is drawn or saved.
// Files are BMP (any classic layout read; written as 24-bit, or 32-bit for pf32bit).

#include <cairo.h>

#include <memory>
#include <vector>

#include "platform/graphics/Colors.h"
#include "platform/graphics/Graphic.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/graphics/RasterSurface.h"

enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
enum TTransparentMode { tmAuto, tmFixed };

class TBitmapCanvas;

class TBitmap : public TGraphic {
public:
  TBitmap();
  TBitmap(Integer width, Integer height);
  ~TBitmap() override;
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  Integer Width() const override { return FWidth; }
  Integer Height() const override { return FHeight; }
  bool Empty() const override { return FWidth == 0 || FHeight == 0; }
  // Resizing keeps the picture at the top left; new pixels are white.
  void SetWidth(Integer value) override { SetSize(value, FHeight); }
  void SetHeight(Integer value) override { SetSize(FWidth, value); }
  void SetSize(Integer width, Integer height);

  TPixelFormat PixelFormat() const { return FPixelFormat; }
  // Converting to fewer colours maps every pixel to the nearest colour the format holds.
  void SetPixelFormat(TPixelFormat value);
  // The colour table of the 1, 4 and 8-bit formats (0x00BBGGRR entries).
  std::vector<TColor> Palette() const;
  void SetPalette(const std::vector<TColor>& colors);

  // Scan-line edits reach the canvas when it is asked for here and before it draws; a canvas
  // pointer kept from before an edit reads the old pixels until then.
  TCanvas* Canvas();
  // Row `row` (0 = top) in the pixel format's layout, rows padded to 4 bytes. Raises
  // EInvalidGraphicOperation "Scan line index out of range" for a row outside the bitmap.
  void* ScanLine(Integer row);

  // tmAuto: the bottom-left pixel's colour; tmFixed: the colour set. Setting a colour sets tmFixed.
  TColor TransparentColor();
  void SetTransparentColor(TColor value);
  TTransparentMode TransparentMode() const { return FTransparentMode; }
  void SetTransparentMode(TTransparentMode value);

  void Assign(TPersistent* source) override;
  void LoadFromStream(TStream& stream) override;
  void SaveToStream(TStream& stream) override;
  std::unique_ptr<TGraphic> NewEmpty() const override { return std::make_unique<TBitmap>(); }

  // The image surface (RGB24) with every scan-line edit applied.
  cairo_surface_t* Surface();
  TPixelBuffer ToPixels();
  // Replaces the picture; the pixel format follows the buffer's source depth.
  void LoadFromPixels(const TPixelBuffer& image);

protected:
  void Draw(TCanvas* canvas, const TRect& rect) override;
  void ReadData(TStream& stream) override;
  void WriteData(TStream& stream) override;

private:
  friend class TBitmapCanvas;
  void ReplaceSurface(TSurfacePtr surface, Integer width, Integer height);
  // Scan-line buffer <-> surface.
  void ApplyScanLines();
  void CanvasChanged();
  std::size_t RowBytes() const;

  Integer FWidth = 0;
  Integer FHeight = 0;
  TPixelFormat FPixelFormat = pfDevice;
  std::vector<std::uint32_t> FPalette;  // 0xFFRRGGBB
  TSurfacePtr FSurface;
  std::unique_ptr<TBitmapCanvas> FCanvas;
  std::vector<Byte> FScanLines;
  bool FScanLinesValid = false;    // the buffer shows the surface
  bool FScanLinesPending = false;  // the buffer may hold edits the surface lacks
  bool FSurfacePending = false;    // the surface's memory was handed out directly
  TColor FTransparentColor = clDefault;
  TTransparentMode FTransparentMode = tmAuto;
};
