#include "platform/graphics/IconImage.h"

#include "platform/graphics/IconCodec.h"

void TIcon::Assign(TPersistent* source) {
  if (auto* icon = dynamic_cast<TIcon*>(source)) {
    if (icon == this) return;
    FData = icon->FData;
    SetPixels(icon->FPixels);
    return;
  }
  TPixelGraphic::Assign(source);
}

void TIcon::LoadFromStream(TStream& stream) {
  std::vector<Byte> bytes = ReadRestOfStream(stream);
  TPixelBuffer pixels = ReadIcon(bytes.data(), bytes.size());
  FData = std::move(bytes);
  SetPixels(std::move(pixels));
}

void TIcon::SaveToStream(TStream& stream) {
  if (FData.empty()) throw EInvalidGraphicOperation(u"Icons can only be saved as they were read");
  stream.WriteBuffer(FData.data(), static_cast<Integer>(FData.size()));
}
