/*
 * Loads a picture while keeping the bytes it came from, so that saving writes back exactly those
 * bytes.
 */
#include "platform/graphics/StoredPixelGraphic.h"

void TStoredPixelGraphic::AssignStored(const TStoredPixelGraphic& other) {
  FData = other.FData;
  SetPixels(other.FPixels);
}

void TStoredPixelGraphic::LoadFromStream(TStream& stream) {
  std::vector<Byte> bytes = ReadRestOfStream(stream);
  // Decoding comes first: if it throws, the old bytes and pixels stay.
  TPixelBuffer pixels = FDecode(bytes.data(), bytes.size());
  FData = std::move(bytes);
  SetPixels(std::move(pixels));
}

void TStoredPixelGraphic::SaveToStream(TStream& stream) {
  if (FData.empty()) throw EInvalidGraphicOperation(FNotReadMessage);
  stream.WriteBuffer(FData.data(), static_cast<Integer>(FData.size()));
}
