/*
 * Loads, saves and copies PNG pictures, leaving the encoding to the codec and change reporting to
 * SetPixels. Any graphic that is neither a PNG nor a bitmap is first assigned to a temporary
 * bitmap, whose pixels are then taken.
 */
#include "platform/graphics/PngImage.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/PngCodec.h"

void TPngImage::SetCompressionLevel(Integer value) {
  if (value < 0 || value > 9) throw EInvalidGraphicOperation(u"PNG compression level must be 0 to 9");
  FCompressionLevel = value;
}

void TPngImage::Assign(TPersistent* source) {
  if (auto* png = dynamic_cast<TPngImage*>(source)) {
    if (png == this) return;
    FCompressionLevel = png->FCompressionLevel;
    SetPixels(png->FPixels);
    return;
  }
  if (auto* bitmap = dynamic_cast<TBitmap*>(source)) {
    SetPixels(bitmap->ToPixels());
    return;
  }
  if (auto* graphic = dynamic_cast<TGraphic*>(source)) {
    TBitmap bitmap;
    bitmap.Assign(graphic);
    SetPixels(bitmap.ToPixels());
    return;
  }
  TPixelGraphic::Assign(source);
}

void TPngImage::LoadFromStream(TStream& stream) {
  // ReadPng finishes before SetPixels is called, so data it rejects leaves the old picture in
  // place.
  std::vector<Byte> bytes = ReadRestOfStream(stream);
  SetPixels(ReadPng(bytes.data(), bytes.size()));
}

void TPngImage::SaveToStream(TStream& stream) {
  std::vector<Byte> bytes = WritePng(FPixels, FCompressionLevel);
  stream.WriteBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
}
