/*
 * Turns a sheet's background picture into one BITMAP record and as many CONTINUE records as its
 * pixels need. Whether the graphic's stream is empty decides where the pixels come from: rows held
 * in the stream are written as they stand, while a named file is decoded, drawn over white and
 * taken as the rows of a 24-bit bitmap. RequireBackground and the writing share the same file
 * checks, so a bad file can be refused before the first record goes out.
 */
#include "export/biff/XLSBackground.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "export/biff/BIFFRecords.h"
#include "export/core/QExport4Graphics.h"
#include "platform/classes/Properties.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/system/FileNameText.h"
#include "platform/system/FileUtils.h"
#include "platform/system/Format.h"
#include "platform/system/MemoryStream.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {
constexpr Word kBITMAP = 0x00E9;
// The first record carries the 20-byte header and 8,200 bytes of pixels; CONTINUE records 8,212.
constexpr std::size_t kFirstPixels = 8200;
constexpr std::size_t kNextPixels = 8212;
}  // namespace

const TClassInfo& TxlsGraphic::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TxlsGraphic, TxlsCustomItem>(u"TxlsGraphic").Build();
  return info;
}

void TxlsGraphic::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TxlsGraphic*>(Source);
  if (!s) return TxlsCustomItem::Assign(Source);
  SetFileName(s->FFileName);
  Height = s->Height, Width = s->Width;
  SetStream(&s->FStream);
}

void TxlsGraphic::SetFileName(const String& Value) { FFileName = Trim(Value); }

void TxlsGraphic::SetStream(TStream* Value) {
  // An object assigned to itself arrives here with its own stream, and clearing that first would
  // lose the data.
  if (Value == &FStream) return;
  FStream.Clear();
  if (Value) FStream.LoadFromStream(*Value);
}

std::vector<Byte> TxlsGraphic::Bytes() const {
  if (IsFileSource()) {
    // A file that does not open leaves nothing to iterate over, so the result is empty and no
    // exception is raised.
    std::ifstream file(FileNameToBytes(FFileName), std::ios::binary);
    return std::vector<Byte>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  const auto* data = static_cast<const Byte*>(FStream.Memory());
  return std::vector<Byte>(data, data + FStream.Size());
}

// Goes by the name alone, in any case (photo.jpeg gives gtJPG), and opens nothing;
// BackgroundPicture goes by the content instead, so the two can differ for a misnamed file.
TxlsGraphicType TxlsGraphic::GraphicType() const {
  // QBMP is a bitmap too.
  const String ext = UpperCase(ExtractFileExt(FFileName));
  if (ext == u".WMF") return gtWMF;
  if (ext == u".EMF") return gtEMF;
  if (ext == u".JPG" || ext == u".JPEG") return gtJPG;
  if (ext == u".PNG") return gtPNG;
  if (ext == u".GIF") return gtGIF;
  if (ext == u".BMP" || ext == u".QBMP") return gtBMP;
  if (ext == u".ICO") return gtICO;
  return gtUnknown;
}

namespace {

// The record gives the picture's width and height in 16 bits each, and the size of its rows
// (and 12 bytes of header) in 32.
constexpr Integer kLargestSide = 0xFFFF;
constexpr Int64 kLargestRows = 0xFFFFFFFFLL - 12;

// The file's picture, read by its content; ExlsFileError naming the file (and Sheet, when given)
// when it cannot be written.
std::unique_ptr<TGraphic> BackgroundPicture(const TxlsGraphic& Graphic, const String& Sheet) {
  const String file = NameInMessage(Graphic.FileName());
  const String where = Sheet.empty() ? String() : Format(u" of the sheet \"%s\"", {Sheet});
  const String remedy = u"Choose another picture, or clear the background, and export again.";
  // Tested before reading, because Bytes returns nothing for a missing file and the message would
  // then call it unreadable.
  if (!FileExists(Graphic.FileName()))
    throw ExlsFileError(u"The background picture file \"%s\"%s does not exist. %s", {file, where, remedy});
  const std::vector<Byte> bytes = Graphic.Bytes();
  TMemoryStream source;
  source.Write(bytes.data(), static_cast<Integer>(bytes.size()));
  // Writing left the position at the end; the loader has to start at the first byte.
  source.SetPosition(0);
  TQEImagePartType kind = iptUnknown;
  std::unique_ptr<TGraphic> picture = LoadGraphicFromStream(&source, kind);
  if (!picture)
    throw ExlsFileError(u"The background picture \"%s\"%s cannot be read: it is no BMP, GIF, PNG, JPEG, WMF or EMF "
                        u"picture. %s",
                        {file, where, remedy});
  const Integer width = picture->Width(), height = picture->Height();
  // Three bytes a pixel, rounded up to a multiple of 4: a width of 5 gives 15, stored as 16. The
  // product with the height needs 64 bits, as 65535 x 65535 pixels come to about 12.9 thousand
  // million bytes.
  const Int64 rowBytes = (Int64(width) * 3 + 3) / 4 * 4;
  if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide || rowBytes * height > kLargestRows)
    throw ExlsFileError(u"The background picture \"%s\"%s is %d x %d pixels, more than a sheet's background holds. %s",
                        {file, where, width, height, remedy});
  return picture;
}

// The file's picture as 24-bit bitmap rows; false when there is no file name.
bool FilePixels(const TxlsGraphic& Graphic, std::vector<Byte>& Pixels, Integer& Width, Integer& Height) {
  if (Graphic.FileName().empty()) return false;
  std::unique_ptr<TGraphic> picture = BackgroundPicture(Graphic, String());
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf24bit);
  bitmap.SetSize(picture->Width(), picture->Height());
  // The record has no transparency: what the picture leaves clear shows white, as the sheet does.
  bitmap.Canvas()->Brush()->SetColor(clWhite);
  bitmap.Canvas()->FillRect(TRect(0, 0, picture->Width(), picture->Height()));
  bitmap.Canvas()->Draw(0, 0, picture.get());
  TMemoryStream bmp;
  bitmap.SaveToStream(bmp);
  const auto* data = static_cast<const Byte*>(bmp.Memory());
  // A BMP file keeps the offset of its pixels at byte 10; all that follows from there is the rows,
  // already bottom-up and padded as the record wants them.
  const std::size_t offset = GetCardinal(data, 10);
  Pixels.assign(data + offset, data + bmp.Size());
  Width = picture->Width(), Height = picture->Height();
  return true;
}

}  // namespace

// Decodes the picture only for the exceptions this raises, then drops it. Stream data and an empty
// file name pass unchecked.
void RequireBackground(const TxlsGraphic& Graphic, const String& Sheet) {
  if (Graphic.IsFileSource() && !Graphic.FileName().empty()) BackgroundPicture(Graphic, Sheet);
}

void WriteBackgroundRecords(TStream& Stream, const TxlsGraphic& Graphic) {
  std::vector<Byte> pixels;
  Integer width = Graphic.Width, height = Graphic.Height;
  if (!Graphic.IsFileSource())
    pixels = Graphic.Bytes();
  else if (!FilePixels(Graphic, pixels, width, height))
    return;

  TBiffBody first;
  // The size field counts the 12-byte bitmap header along with the pixels: a 2 x 2 picture has two
  // rows of 8 bytes, so it says 28.
  first.U16(9).U16(1).U32(Cardinal(pixels.size() + 12)).U32(12);
  first.U16(Word(width)).U16(Word(height)).U16(1).U16(24);
  // Pixels that fit go out in one record. Otherwise 20,000 bytes, say, are split into 8,200, then
  // 8,212, then 3,588, and the CONTINUE records hold pixels only.
  const std::size_t head = 20 + pixels.size() > biff::ContinuePiece ? kFirstPixels : pixels.size();
  first.Bytes(pixels.data(), head);
  SaveRecord(Stream, kBITMAP, first);
  for (std::size_t done = head; done < pixels.size(); done += kNextPixels)
    SaveRecord(Stream, biff::CONTINUE, pixels.data() + done, std::min(kNextPixels, pixels.size() - done));
}

}  // namespace QExport4
