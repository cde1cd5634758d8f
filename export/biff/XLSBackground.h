#pragma once
// A sheet's background picture, written as the BITMAP record of the sheet's prolog.

#include <vector>

#include "platform/classes/Persistent.h"
#include "platform/system/Stream.h"

namespace QExport4 {

enum TxlsGraphicType { gtUnknown, gtWMF, gtEMF, gtJPG, gtPNG, gtGIF, gtBMP, gtICO };

class TxlsGraphic : public TPersistent {
  PUBLISHED_CLASS(TxlsGraphic)
  TxlsGraphic() = default;
  void Assign(TPersistent* Source) override;
  const String& FileName() const { return FFileName; }
  void SetFileName(const String& Value) { FFileName = Value; }
  // From the file name's extension.
  TxlsGraphicType GraphicType() const;

private:
  String FFileName;
};

// The BITMAP record and its CONTINUE records: the picture as 24-bit rows, bottom-up, each padded
// to 4 bytes. Nothing for no file, a missing file, or a PNG or unknown type.
void WriteBackgroundRecords(TStream& Stream, const TxlsGraphic& Graphic);

}  // namespace QExport4
