#pragma once
// TJPEGImage: a JPEG picture, kept both as its compressed bytes and as a bitmap. Assigning a
// bitmap drops the compressed bytes; Compress (or saving) makes them again with the options
// below. Reading decodes at once, so a damaged file raises EInvalidGraphic "JPEG error #<n>"
// from LoadFromStream.

#include <memory>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphic.h"

enum TJPEGPerformance { jpBestQuality, jpBestSpeed };
enum TJPEGPixelFormat { jf24Bit, jf8Bit };
using TJPEGQualityRange = Integer;  // 1 to 100

class TJPEGImage : public TGraphic {
public:
  TJPEGImage();
  ~TJPEGImage() override;

  Integer Width() const override;
  Integer Height() const override;
  bool Empty() const override;

  TJPEGQualityRange CompressionQuality() const { return FCompressionQuality; }
  // Outside 1 to 100 raises EInvalidGraphicOperation.
  void SetCompressionQuality(TJPEGQualityRange value);
  bool ProgressiveEncoding() const { return FProgressiveEncoding; }
  void SetProgressiveEncoding(bool value) { FProgressiveEncoding = value; }
  TJPEGPerformance Performance() const { return FPerformance; }
  void SetPerformance(TJPEGPerformance value) { FPerformance = value; }
  // Grey pictures: compressed with one channel, decoded as grey.
  bool Grayscale() const { return FGrayscale; }
  void SetGrayscale(bool value);
  TJPEGPixelFormat PixelFormat() const { return FPixelFormat; }
  void SetPixelFormat(TJPEGPixelFormat value) { FPixelFormat = value; }

  // Compresses the bitmap with the current options (replacing any compressed bytes).
  void Compress();
  // Makes the compressed bytes when there are none.
  void JPEGNeeded();

  // From another JPEG image (bytes, picture and options), a bitmap, or any picture (drawn on
  // white at its size).
  void Assign(TPersistent* source) override;
  void LoadFromStream(TStream& stream) override;
  void SaveToStream(TStream& stream) override;
  std::unique_ptr<TGraphic> NewEmpty() const override { return std::make_unique<TJPEGImage>(); }

protected:
  void Draw(TCanvas* canvas, const TRect& rect) override;
  void ReadData(TStream& stream) override;
  void WriteData(TStream& stream) override;

private:
  // Shows the picture of `bytes` and keeps them; a decoding error changes neither.
  void Decode(std::vector<Byte> bytes);

  std::vector<Byte> FData;
  std::unique_ptr<TBitmap> FBitmap;
  TJPEGQualityRange FCompressionQuality = 90;
  bool FProgressiveEncoding = false;
  TJPEGPerformance FPerformance = jpBestQuality;
  bool FGrayscale = false;
  TJPEGPixelFormat FPixelFormat = jf24Bit;
};
