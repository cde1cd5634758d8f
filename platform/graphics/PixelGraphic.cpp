#include "platform/graphics/PixelGraphic.h"

// Draws decoded pixels through a surface built once and kept until SetPixels swaps the pixels and
// drops it.
void TPixelGraphic::Draw(TCanvas* canvas, const TRect& rect) {
  if (Empty()) return;
  if (!FSurface) FSurface = SurfaceFromPixels(FPixels);
  PaintSurface(canvas, rect, FSurface.get());
}

void TPixelGraphic::SetPixels(TPixelBuffer pixels) {
  FPixels = std::move(pixels);
  FSurface.reset();
  Changed(this);
}
