#pragma once
// TGIFImage: a GIF picture (its first frame), read only: saving writes the file it was read from.

#include <vector>

#include "platform/graphics/PixelGraphic.h"

class TGIFImage : public TPixelGraphic {
public:
  void Assign(TPersistent* source) override;
  void LoadFromStream(TStream& stream) override;
  // Raises EInvalidGraphicOperation when the picture was not read from a file.
  void SaveToStream(TStream& stream) override;
  std::unique_ptr<TGraphic> NewEmpty() const override { return std::make_unique<TGIFImage>(); }

private:
  std::vector<Byte> FData;
};
