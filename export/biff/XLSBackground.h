#pragma once
// A sheet's background picture, written as the BITMAP record of the sheet's prolog.

#include <vector>

#include "export/biff/XLSCustomItem.h"
#include "platform/system/MemoryStream.h"

namespace QExport4 {

enum TxlsGraphicType { gtUnknown, gtWMF, gtEMF, gtJPG, gtPNG, gtGIF, gtBMP, gtICO };

// A picture file or picture data: a sheet's background, and the base of the workbook's
// pictures. The data in Stream, when there is any, take the place of the file; the file name's
// extension still tells the kind of picture.
class TxlsGraphic : public TxlsCustomItem {
  PUBLISHED_CLASS(TxlsGraphic)
  explicit TxlsGraphic(TCollection* Collection = nullptr) : TxlsCustomItem(Collection) {}
  TxlsItemType ItemType() const override { return itGraphic; }
  // FileName, Height, the stream's data and Width.
  void Assign(TPersistent* Source) override;
  const String& FileName() const { return FFileName; }
  // Names typed into the dialog may begin or end in blanks, which no file name the user means
  // has: they are dropped.
  void SetFileName(const String& Value);
  // From the file name's extension, trimmed.
  TxlsGraphicType GraphicType() const;
  TMemoryStream* Stream() { return &FStream; }
  // Copies the whole stream (none: empties it).
  void SetStream(TStream* Value);
  // The picture comes from FileName: Stream is empty.
  bool IsFileSource() const { return FStream.Size() == 0; }
  // The picture's bytes: Stream's, or the file's (none when it is missing).
  std::vector<Byte> Bytes() const;

  // Pixels, for data given in Stream.
  Integer Height = 0;
  Integer Width = 0;

private:
  String FFileName;
  mutable TMemoryStream FStream;  // its size and reads are not const
};

// The BITMAP record and its CONTINUE records: the picture as 24-bit rows, bottom-up, each padded
// to 4 bytes. Data given in the stream are those rows already, Width by Height. From a file (of
// any kind the image classes read, told by its content): its picture over white, where it is
// transparent; nothing for no file name.
void WriteBackgroundRecords(TStream& Stream, const TxlsGraphic& Graphic);
// Refuses a background file that WriteBackgroundRecords could not write, before anything is
// written: ExlsFileError names the file and Sheet when the file is missing, when no image class
// reads it, or when its picture is larger than the record holds.
void RequireBackground(const TxlsGraphic& Graphic, const String& Sheet);

}  // namespace QExport4
