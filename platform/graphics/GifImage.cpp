#include "platform/graphics/GifImage.h"

#include "platform/graphics/GifCodec.h"

void TGIFImage::Assign(TPersistent* source) {
  if (auto* gif = dynamic_cast<TGIFImage*>(source)) {
    if (gif == this) return;
    FData = gif->FData;
    SetPixels(gif->FPixels);
    return;
  }
  TPixelGraphic::Assign(source);
}

void TGIFImage::LoadFromStream(TStream& stream) {
  std::vector<Byte> bytes = ReadRestOfStream(stream);
  TPixelBuffer pixels = ReadGif(bytes.data(), bytes.size());
  FData = std::move(bytes);
  SetPixels(std::move(pixels));
}

void TGIFImage::SaveToStream(TStream& stream) {
  if (FData.empty()) throw EInvalidGraphicOperation(u"GIF images can only be saved as they were read");
  stream.WriteBuffer(FData.data(), static_cast<Integer>(FData.size()));
}
