#pragma once
// Pictures (image files held once per workbook, in the drawing group's picture store) and images
// (a named picture placed on a sheet at a 1-based cell, with a zoom).

#include <vector>

#include "export/biff/OfficeArt.h"
#include "export/biff/XLSBackground.h"
#include "export/biff/XLSCustomItem.h"
#include "platform/classes/Collection.h"

namespace QExport4 {

enum TxlsPictureType { ptUndefined, ptUndefined2, ptWMF, ptEMF, ptPICT, ptJPEG, ptPNG, ptDIB };

// By extension: JPG/JPEG, PNG, GIF (stored as PNG), BMP, WMF, EMF; anything else ptUndefined.
TxlsPictureType PictureTypeByFileExt(const String& FileName);

class TxlsPictures;

// A picture of the workbook's store, from a file or from data in its stream.
class TxlsPicture : public TxlsGraphic {
  PUBLISHED_CLASS(TxlsPicture)
  // Named "Picture_<n>", n the smallest number no other picture of the collection uses.
  explicit TxlsPicture(TCollection* Collection = nullptr);
  TxlsItemType ItemType() const override { return itPicture; }
  // From a picture its file name only; from another graphic what TxlsGraphic copies.
  void Assign(TPersistent* Source) override;
  String GetDisplayName() override { return FName.empty() ? TxlsGraphic::GetDisplayName() : FName; }

  TxlsPictures* Pictures() const;
  const String& Name() const { return FName; }
  // Empty or taken names raise ExlsFileError and keep the old name.
  void SetName(const String& Value);
  // How the store keeps the picture, by the file name's extension.
  TxlsPictureType PictureType() const { return PictureTypeByFileExt(FileName()); }
  // Pixels: Height and Width for data in the stream; else the file's size, 0 x 0 for a missing
  // file.
  void GetPictureSize(Integer& Height, Integer& Width) const;
  // The bytes the picture store holds and their type: a GIF becomes a PNG, a bitmap loses its
  // file header. ptUndefined (and nothing) for a missing file or no data, a kind not stored, or
  // a metafile without readable bounds (an EMF, or a WMF with a placeable header, has them).
  std::vector<Byte> StoredBytes(TxlsPictureType& Type) const;

private:
  String FName;
};

class TxlsPictures : public TOwnedCollection {
  PUBLISHED_CLASS(TxlsPictures)
  explicit TxlsPictures(TPersistent* Holder) : TOwnedCollection(Holder, TxlsPicture::StaticClassInfo()) {}
  TxlsPicture* Add() { return static_cast<TxlsPicture*>(TCollection::Add()); }
  TxlsPicture* Items(Integer Index) const { return static_cast<TxlsPicture*>(TCollection::Items(Index)); }
  // Without regard to case.
  bool Find(const String& Name, Integer& Index) const;
};

class TxlsImage : public TxlsCustomItem {
  PUBLISHED_CLASS(TxlsImage)
  // Titled "Image_<n>", n the smallest number no other image of the collection uses.
  explicit TxlsImage(TCollection* Collection = nullptr);
  TxlsItemType ItemType() const override { return itImage; }
  void Assign(TPersistent* Source) override;
  String GetDisplayName() override { return Title; }

  Word Col = 0;
  Word Row = 0;
  String PictureName;
  String Title;
  TxlsZoom Zoom = 100;
};

class TxlsImages : public TOwnedCollection {
  PUBLISHED_CLASS(TxlsImages)
  explicit TxlsImages(TPersistent* Holder) : TOwnedCollection(Holder, TxlsImage::StaticClassInfo()) {}
  TxlsImage* Add() { return static_cast<TxlsImage*>(TCollection::Add()); }
  TxlsImage* Items(Integer Index) const { return static_cast<TxlsImage*>(TCollection::Items(Index)); }
  // By title, without regard to case.
  bool Find(const String& Title, Integer& Index) const;
};

// One picture of the store: its BSE record with the BLIP inside; a metafile's BLIP carries the
// metafile header readers need to place it.
std::unique_ptr<TmsoObject> PictureStoreEntry(const std::vector<Byte>& Bytes, TxlsPictureType Type, Cardinal RefCount);

}  // namespace QExport4
