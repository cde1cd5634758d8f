/*
 * Holds an optional bitmap of its own and paints it with transparency; without one, drawing does
 * nothing.
 */
#include "charting/plot/iPlotPicture.h"

#include "platform/graphics/Canvas.h"

TiPlotPicture::TiPlotPicture() = default;
TiPlotPicture::~TiPlotPicture() = default;

void TiPlotPicture::Assign(TBitmap* Value) {
  if (Value == nullptr) {
    FBitmap.reset();
    return;
  }
  // The old bitmap is replaced last, so it survives an exception while copying, and Value may be
  // the very bitmap held here.
  auto copy = std::make_unique<TBitmap>();
  copy->Assign(Value);
  copy->SetTransparentMode(tmAuto);
  copy->SetTransparent(true);
  FBitmap = std::move(copy);
}

bool TiPlotPicture::Clear() {
  if (FBitmap == nullptr) return false;
  FBitmap.reset();
  return true;
}

void TiPlotPicture::LoadFromFile(const String& FileName) {
  TBitmap loaded;
  loaded.LoadFromFile(FileName);
  Assign(&loaded);
}

void TiPlotPicture::Draw(TCanvas* Canvas, Integer X, Integer Y) const {
  if (FBitmap != nullptr) Canvas->Draw(X, Y, FBitmap.get());
}
