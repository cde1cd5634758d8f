#pragma once
// TGraphic: the abstract picture. A canvas draws it (TCanvas::Draw and StretchDraw call Draw);
// pictures load and save themselves through streams and files, notify OnChange when they change,
// and stream their bytes as the binary "Data" value of form files.
// Concrete pictures: TBitmap (Bitmap.h), TJPEGImage (JpegImage.h), TPngImage (PngImage.h),
// TGIFImage (GifImage.h), TIcon (IconImage.h), TMetafile (MetafileImage.h); TPicture (Picture.h)
// holds any of them and picks the class from a file name or the data.

#include <memory>

#include "platform/classes/Events.h"
#include "platform/classes/Persistent.h"
#include "platform/graphics/GdiTypes.h"
#include "platform/graphics/GraphicErrors.h"
#include "platform/system/Stream.h"

class TCanvas;

class TGraphic : public TPersistent {
public:
  virtual Integer Width() const = 0;
  virtual Integer Height() const = 0;
  virtual bool Empty() const = 0;
  // Pictures whose size is their content's (compressed files, icons) refuse to be resized with
  // EInvalidGraphicOperation.
  virtual void SetWidth(Integer value);
  virtual void SetHeight(Integer value);

  // A transparent picture leaves its transparent pixels out when it is drawn.
  virtual bool Transparent() const { return FTransparent; }
  virtual void SetTransparent(bool value);
  // Set by every change; cleared by the owner when it has dealt with it.
  bool Modified() const { return FModified; }
  void SetModified(bool value);

  // The picture's file form. Data that is not a picture of this class raises EInvalidGraphic.
  virtual void LoadFromStream(TStream& stream);
  virtual void SaveToStream(TStream& stream);
  // Files are read whole; a file that cannot be opened raises the file stream's error.
  virtual void LoadFromFile(const String& fileName);
  virtual void SaveToFile(const String& fileName);

  // A new empty picture of the same class (TPicture keeps copies of what it is given).
  virtual std::unique_ptr<TGraphic> NewEmpty() const;

  TNotifyEvent OnChange;

protected:
  friend class TCanvas;
  friend class TPicture;
  // Paints the whole picture stretched into rect of the canvas (TCanvas::Draw and StretchDraw).
  virtual void Draw(TCanvas* canvas, const TRect& rect) = 0;
  // Marks the picture modified and fires OnChange.
  virtual void Changed(TObject* sender);
  // The "Data" value of form files: by default the picture's file form.
  void DefineProperties(TFiler* filer) override;
  virtual void ReadData(TStream& stream);
  virtual void WriteData(TStream& stream);

  bool FTransparent = false;
  bool FModified = false;
};

// Reads the rest of a stream (from its position) into memory.
std::vector<Byte> ReadRestOfStream(TStream& stream);
