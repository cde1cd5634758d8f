#pragma once
// The common part of pictures held as decoded pixels with alpha (PNG, GIF, icons): size and
// drawing blended over the canvas.

#include "platform/graphics/Graphic.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/graphics/RasterSurface.h"

class TPixelGraphic : public TGraphic {
public:
  Integer Width() const override { return FPixels.Width; }
  Integer Height() const override { return FPixels.Height; }
  bool Empty() const override { return FPixels.Empty(); }

protected:
  void Draw(TCanvas* canvas, const TRect& rect) override;
  // Replaces the pixels and reports the change.
  void SetPixels(TPixelBuffer pixels);

  TPixelBuffer FPixels;

private:
  TSurfacePtr FSurface;  // made on first drawing
};
