/*
 * Holds a picture in two forms, the compressed bytes in FData and the decoded bitmap in FBitmap.
 * Loading fills both at once through Decode. Assigning another kind of graphic fills only the
 * bitmap and empties FData, which tells JPEGNeeded to encode when the bytes are next wanted. Size
 * and drawing use the bitmap, saving uses the bytes, so unchanged JPEG data is written back
 * without a second lossy encoding.
 */
#include "platform/graphics/JpegImage.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/JpegCodec.h"

TJPEGImage::TJPEGImage() = default;
TJPEGImage::~TJPEGImage() = default;

Integer TJPEGImage::Width() const { return FBitmap ? FBitmap->Width() : 0; }
Integer TJPEGImage::Height() const { return FBitmap ? FBitmap->Height() : 0; }
bool TJPEGImage::Empty() const { return !FBitmap || FBitmap->Empty(); }

void TJPEGImage::SetCompressionQuality(TJPEGQualityRange value) {
  if (value < 1 || value > 100) throw EInvalidGraphicOperation(u"JPEG quality must be 1 to 100");
  // Bytes already in FData stay as they are; the value counts at the next Compress.
  FCompressionQuality = value;
}

void TJPEGImage::SetGrayscale(bool value) {
  if (value == FGrayscale) return;
  FGrayscale = value;
  // Decodes again from the original bytes, so switching grey off brings the colours back. Decode
  // takes its argument by value, so it works on a copy while FData is replaced.
  if (!FData.empty()) Decode(FData);
  Changed(this);
}

void TJPEGImage::Compress() {
  if (Empty()) throw EInvalidGraphicOperation(u"Cannot compress an empty JPEG image");
  TJpegOptions options;
  options.Quality = FCompressionQuality;
  options.Progressive = FProgressiveEncoding;
  options.Grayscale = FGrayscale;
  options.BestSpeed = FPerformance == jpBestSpeed;
  // FBitmap is left alone and keeps the pixels from before the lossy encoding.
  FData = WriteJpeg(FBitmap->ToPixels(), options);
}

void TJPEGImage::JPEGNeeded() {
  if (FData.empty()) Compress();
}

void TJPEGImage::Decode(std::vector<Byte> bytes) {
  // Both fields are replaced only after the decoding and the bitmap have succeeded, so damaged
  // data leaves the former picture in place.
  TPixelBuffer pixels = ReadJpeg(bytes.data(), bytes.size(), FGrayscale);
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->LoadFromPixels(pixels);
  FBitmap = std::move(bitmap);
  FData = std::move(bytes);
}

void TJPEGImage::Assign(TPersistent* source) {
  if (source == this) return;
  if (auto* jpeg = dynamic_cast<TJPEGImage*>(source)) {
    // Copies the bytes together with the bitmap, so the copy needs no new encoding.
    FData = jpeg->FData;
    FBitmap.reset();
    if (jpeg->FBitmap) {
      FBitmap = std::make_unique<TBitmap>();
      FBitmap->Assign(jpeg->FBitmap.get());
    }
    FCompressionQuality = jpeg->FCompressionQuality;
    FProgressiveEncoding = jpeg->FProgressiveEncoding;
    FPerformance = jpeg->FPerformance;
    FGrayscale = jpeg->FGrayscale;
    FPixelFormat = jpeg->FPixelFormat;
    Changed(this);
    return;
  }
  if (auto* graphic = dynamic_cast<TGraphic*>(source)) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->Assign(graphic);
    FBitmap = std::move(bitmap);
    // The old bytes belong to the former picture; left in place, they would be saved instead of
    // the new one.
    FData.clear();
    Changed(this);
    return;
  }
  TGraphic::Assign(source);
}

void TJPEGImage::LoadFromStream(TStream& stream) {
  Decode(ReadRestOfStream(stream));
  Changed(this);
}

void TJPEGImage::SaveToStream(TStream& stream) {
  if (Empty()) return;
  JPEGNeeded();
  stream.WriteBuffer(FData.data(), static_cast<Integer>(FData.size()));
}

void TJPEGImage::ReadData(TStream& stream) {
  std::uint32_t size = 0;
  // Unlike LoadFromStream, which takes the rest of the stream, this form carries a 4-byte length,
  // so other data can follow it.
  stream.ReadBuffer(&size, 4);
  std::vector<Byte> bytes(size);
  if (size) stream.ReadBuffer(bytes.data(), static_cast<Integer>(size));
  Decode(std::move(bytes));
}

void TJPEGImage::WriteData(TStream& stream) {
  // Encoding must come before the size is taken, since FData may still be empty until then.
  if (!Empty()) JPEGNeeded();
  std::uint32_t size = static_cast<std::uint32_t>(FData.size());
  stream.WriteBuffer(&size, 4);
  if (size) stream.WriteBuffer(FData.data(), static_cast<Integer>(size));
}

void TJPEGImage::Draw(TCanvas* canvas, const TRect& rect) {
  if (!Empty()) canvas->StretchDraw(rect, FBitmap.get());
}
