#pragma once
// TGIFImage: a GIF picture (its first frame), read only: saving writes the file it was read from.

#include "platform/graphics/StoredPixelGraphic.h"

class TGIFImage : public TStoredPixelGraphic {
public:
  TGIFImage();
  void Assign(TPersistent* source) override;
  std::unique_ptr<TGraphic> NewEmpty() const override { return std::make_unique<TGIFImage>(); }
};
