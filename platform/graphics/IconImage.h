#pragma once
// TIcon: an icon file's picture (the 32x32 one when the file has several sizes), drawn with its
// mask as transparency. Read only: saving writes the file it was read from.

#include "platform/graphics/StoredPixelGraphic.h"

class TIcon : public TStoredPixelGraphic {
public:
  TIcon();
  void Assign(TPersistent* source) override;
  std::unique_ptr<TGraphic> NewEmpty() const override { return std::make_unique<TIcon>(); }
};
