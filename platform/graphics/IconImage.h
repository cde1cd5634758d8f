#pragma once
// TIcon: an icon file's picture (the 32x32 one when the file has several sizes), drawn with its
// mask as transparency. Read only: saving writes the file it was read from.

#include <vector>

#include "platform/graphics/PixelGraphic.h"

class TIcon : public TPixelGraphic {
public:
  void Assign(TPersistent* source) override;
  void LoadFromStream(TStream& stream) override;
  // Raises EInvalidGraphicOperation when the icon was not read from a file.
  void SaveToStream(TStream& stream) override;
  std::unique_ptr<TGraphic> NewEmpty() const override { return std::make_unique<TIcon>(); }

private:
  std::vector<Byte> FData;
};
