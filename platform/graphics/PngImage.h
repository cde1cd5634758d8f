#pragma once
// TPngImage: a PNG picture. CompressionLevel (0 to 9, zlib's levels) applies when it is saved.

#include "platform/graphics/PixelGraphic.h"

class TPngImage : public TPixelGraphic {
public:
  TPngImage() = default;

  Integer CompressionLevel() const { return FCompressionLevel; }
  // Outside 0 to 9 raises EInvalidGraphicOperation.
  void SetCompressionLevel(Integer value);

  // From another PNG image, or from any picture (drawn on white at its size; a bitmap's pixels
  // are taken as they are).
  void Assign(TPersistent* source) override;
  void LoadFromStream(TStream& stream) override;
  void SaveToStream(TStream& stream) override;
  std::unique_ptr<TGraphic> NewEmpty() const override { return std::make_unique<TPngImage>(); }

private:
  Integer FCompressionLevel = 7;
};
