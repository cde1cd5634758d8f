/*
 * Turns pictures into entries of the drawing's picture store and keeps the named pictures and the
 * images that refer to them by name. StoredBytes fetches a picture's data in a form the store can
 * hold, or reports ptUndefined when there is nothing to store. PictureStoreEntry then wraps such
 * data and its type in a BLIP record inside a store atom. It relies on that earlier step, because
 * the metafile check and the GIF and BMP conversions happen there and not again.
 */
#include "export/biff/XLSPictures.h"

#include <zlib.h>


#include "export/core/QExport4Graphics.h"
#include "platform/classes/Properties.h"
#include "platform/graphics/GraphicErrors.h"
#include "platform/graphics/MetafileFormat.h"
#include "platform/graphics/PngImage.h"
#include "platform/system/FileUtils.h"
#include "platform/system/Format.h"
#include "platform/system/MemoryStream.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

std::unique_ptr<TGraphic> LoadPicture(const std::vector<Byte>& bytes) {
  TMemoryStream stream;
  stream.Write(bytes.data(), static_cast<Integer>(bytes.size()));
  // Writing leaves the position at the end, so it goes back to the start for the loader. The
  // result can be null, which both callers test.
  stream.SetPosition(0);
  TQEImagePartType type = iptUnknown;
  return LoadGraphicFromStream(&stream, type);
}

// The BLIP instance of each stored type.
Word BlipInstance(TxlsPictureType type) {
  // 0 marks a type that cannot be stored, and StoredBytes relies on it. The others are shifted
  // left by 4 into the record header, whose low four bits are the version: 0x216 becomes 0x2160.
  switch (type) {
    case ptWMF: return 0x216;
    case ptEMF: return 0x3D4;
    case ptJPEG: return 0x46A;
    case ptPNG: return 0x6E0;
    case ptDIB: return 0x7A8;
    default: return 0;
  }
}

// The drawing format's own code of a stored type: it numbers the two metafile kinds the other
// way round (EMF 2, WMF 3); the BSE and the BLIP's record type carry this code.
Byte BlipTypeCode(TxlsPictureType type) {
  if (type == ptWMF) return 3;
  if (type == ptEMF) return 2;
  return Byte(type);
}

constexpr std::size_t kPlaceableHeaderSize = 22;

// The metafile data deflated (a zlib stream).
std::vector<Byte> Deflated(const Byte* data, std::size_t size) {
  // compressBound gives the worst case, so the buffer is large enough even for data that does not
  // shrink. compress2 then puts the real length in packedSize, and the buffer is cut to it.
  uLongf packedSize = compressBound(uLong(size));
  std::vector<Byte> packed(packedSize);
  if (compress2(packed.data(), &packedSize, data, uLong(size), Z_BEST_COMPRESSION) != Z_OK)
    throw ExlsFileError(u"Cannot compress a metafile picture");
  packed.resize(packedSize);
  return packed;
}

// A metafile BLIP: a zero id, then the metafile header (the data's size, its bounds in pixels,
// its size in EMUs, the size of the data deflated) and the deflated data. A WMF goes without its
// placeable header, whose bounds the metafile header now holds.
void AddMetafileBlip(TBiffBody& blip, const std::vector<Byte>& file, TxlsPictureType type) {
  const TMetafileInfo info = ReadMetafile(file.data(), file.size());
  const std::size_t skipped = type == ptWMF ? kPlaceableHeaderSize : 0;
  const Cardinal size = Cardinal(file.size() - skipped);
  const std::vector<Byte> packed = Deflated(file.data() + skipped, size);
  constexpr Cardinal kEmuPerHundredthMM = 360;
  // The length counts the 16-byte id, the 34-byte metafile header and the packed data. The 34 are
  // the size (4), bounds (16), size in EMUs (8), packed size (4) and two single bytes.
  blip.U16(Word(BlipInstance(type) << 4)).U16(Word(0xF018 + BlipTypeCode(type))).U32(Cardinal(16 + 34 + packed.size()));
  blip.Zeros(16).U32(size).U32(0).U32(0).U32(Cardinal(info.Width)).U32(Cardinal(info.Height));
  // The metafile's millimetre sizes are in hundredths: 2540 of them, one inch, give 2540 * 360 =
  // 914400 EMUs.
  blip.U32(Cardinal(info.MMWidth) * kEmuPerHundredthMM).U32(Cardinal(info.MMHeight) * kEmuPerHundredthMM);
  blip.U32(Cardinal(packed.size())).U8(0).U8(0xFE).Bytes(packed.data(), packed.size());
}

template <class Collection, class Item>
String FreeName(Collection* collection, const Item* self, const char16_t* pattern, String (*name)(const Item*)) {
  // Tries numbers from 0 until one is free, so gaps are reused: beside Picture_0 and Picture_2 a
  // new picture becomes Picture_1. Case is ignored, as in SetName and Find. The item itself is
  // skipped because it may already be in the collection, and without a collection number 0 is
  // taken.
  for (Integer n = 0;; ++n) {
    const String candidate = Format(pattern, {n});
    bool taken = false;
    for (Integer i = 0; collection && i < collection->Count(); ++i)
      if (collection->Items(i) != self && AnsiCompareText(name(collection->Items(i)), candidate) == 0) taken = true;
    if (!taken) return candidate;
  }
}

}  // namespace

TxlsPictureType PictureTypeByFileExt(const String& FileName) {
  const String ext = UpperCase(ExtractFileExt(FileName));
  if (ext == u".WMF") return ptWMF;
  if (ext == u".EMF") return ptEMF;
  if (ext == u".JPG" || ext == u".JPEG") return ptJPEG;
  // A GIF counts as PNG because StoredBytes converts it to one.
  if (ext == u".PNG" || ext == u".GIF") return ptPNG;
  if (ext == u".BMP") return ptDIB;
  return ptUndefined;
}

const TClassInfo& TxlsPicture::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TxlsPicture, TxlsGraphic>(u"TxlsPicture").Build();
  return info;
}

TxlsPicture::TxlsPicture(TCollection* Collection) : TxlsGraphic(Collection) {
  FName = FreeName<TxlsPictures, TxlsPicture>(dynamic_cast<TxlsPictures*>(Collection), this, u"Picture_%d",
                                               [](const TxlsPicture* p) { return p->Name(); });
}

void TxlsPicture::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TxlsPicture*>(Source);
  if (!s) return TxlsGraphic::Assign(Source);
  // The name is not copied, since two pictures of one collection may not share it.
  SetFileName(s->FileName());
}

TxlsPictures* TxlsPicture::Pictures() const { return dynamic_cast<TxlsPictures*>(Collection()); }

void TxlsPicture::SetName(const String& Value) {
  // Comes first, so setting the present name again passes without checks. The checks below run
  // before the assignment, so a refused name leaves the old one in place. Skipping the picture
  // itself allows a change of case alone.
  if (Value == FName) return;
  if (Value.empty()) throw ExlsFileError(u"A picture name cannot be empty");
  if (TxlsPictures* pictures = Pictures())
    for (Integer i = 0; i < pictures->Count(); ++i)
      if (pictures->Items(i) != this && AnsiCompareText(pictures->Items(i)->Name(), Value) == 0)
        throw ExlsFileError(u"A picture %s already exists", {Value});
  FName = Value;
}

// Height comes before Width in the parameters. A picture not taken from a file reports its own
// fields; a missing or unreadable one gives 0 by 0.
void TxlsPicture::GetPictureSize(Integer& Height, Integer& Width) const {
  if (!IsFileSource()) {
    Height = this->Height, Width = this->Width;
    return;
  }
  Height = Width = 0;
  if (!FileExists(FileName())) return;
  const std::vector<Byte> bytes = Bytes();
  if (UpperCase(ExtractFileExt(FileName())) == u".GIF") {
    // A GIF's size is read from its header without decoding: width in bytes 6 and 7, height in
    // bytes 8 and 9, low byte first. Fewer than 10 bytes leave both at 0.
    if (bytes.size() >= 10) Width = GetWord(bytes.data(), 6), Height = GetWord(bytes.data(), 8);
    return;
  }
  if (std::unique_ptr<TGraphic> picture = LoadPicture(bytes)) Height = picture->Height(), Width = picture->Width();
}

// Type and result belong together: ptUndefined comes with an empty vector. Otherwise Type tells
// what the returned bytes are, which for a GIF is the PNG made here.
std::vector<Byte> TxlsPicture::StoredBytes(TxlsPictureType& Type) const {
  Type = PictureType();
  if ((IsFileSource() && !FileExists(FileName())) || BlipInstance(Type) == 0) {
    Type = ptUndefined;
    return {};
  }
  std::vector<Byte> bytes = Bytes();
  if (UpperCase(ExtractFileExt(FileName())) == u".GIF") {
    // The store holds no GIF: readers expect the PNG its type names.
    std::unique_ptr<TGraphic> gif = LoadPicture(bytes);
    if (!gif) {
      Type = ptUndefined;
      return {};
    }
    TPngImage png;
    png.Assign(gif.get());
    TMemoryStream stream;
    png.SaveToStream(stream);
    const auto* data = static_cast<const Byte*>(stream.Memory());
    // Copied out because the stream and its memory end with this block.
    return std::vector<Byte>(data, data + stream.Size());
  }
  if (Type == ptWMF || Type == ptEMF) {
    // The metafile header needs the picture's bounds: a file without them is left out, as a
    // missing one is.
    try {
      // The result is dropped; the call only shows whether the header can be read. AddMetafileBlip
      // reads it again without a handler of its own, so a bad file has to be stopped here.
      ReadMetafile(bytes.data(), bytes.size());
    } catch (const EInvalidGraphic&) {
      Type = ptUndefined;
      return {};
    }
  }
  // A BMP file is a DIB behind a 14-byte file header, which the store does not take. The minimum
  // keeps the erase within a shorter file.
  if (Type == ptDIB) bytes.erase(bytes.begin(), bytes.begin() + std::min<std::size_t>(14, bytes.size()));
  return bytes;
}

const TClassInfo& TxlsPictures::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TxlsPictures, TOwnedCollection>(u"TxlsPictures").Build();
  return info;
}

bool TxlsPictures::Find(const String& Name, Integer& Index) const {
  // Index is the loop counter itself, so after a failed search it equals Count() and is no valid
  // index.
  for (Index = 0; Index < Count(); ++Index)
    if (AnsiCompareText(Items(Index)->Name(), Name) == 0) return true;
  return false;
}

const TClassInfo& TxlsImage::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TxlsImage, TxlsCustomItem>(u"TxlsImage").Build();
  return info;
}

TxlsImage::TxlsImage(TCollection* Collection) : TxlsCustomItem(Collection) {
  Title = FreeName<TxlsImages, TxlsImage>(dynamic_cast<TxlsImages*>(Collection), this, u"Image_%d",
                                          [](const TxlsImage* i) { return i->Title; });
}

void TxlsImage::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TxlsImage*>(Source);
  if (!s) return TCollectionItem::Assign(Source);
  // The picture is referred to by name, so the copy names the same picture without owning it.
  Col = s->Col, PictureName = s->PictureName, Row = s->Row, Title = s->Title;
}

const TClassInfo& TxlsImages::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TxlsImages, TOwnedCollection>(u"TxlsImages").Build();
  return info;
}

bool TxlsImages::Find(const String& Title, Integer& Index) const {
  for (Index = 0; Index < Count(); ++Index)
    if (AnsiCompareText(Items(Index)->Title, Title) == 0) return true;
  return false;
}

std::unique_ptr<TmsoObject> PictureStoreEntry(const std::vector<Byte>& Bytes, TxlsPictureType Type, Cardinal RefCount) {
  const Byte code = BlipTypeCode(Type);
  // The BLIP is built first because its total size goes into the entry's fixed part.
  TBiffBody blip;
  if (Type == ptWMF || Type == ptEMF)
    AddMetafileBlip(blip, Bytes, Type);
  else
    blip.U16(Word(BlipInstance(Type) << 4)).U16(Word(0xF018 + code)).U32(Cardinal(Bytes.size()) + 17).Zeros(17).Bytes(
        Bytes.data(), Bytes.size());
  TBiffBody body;
  // The fixed part is 36 bytes including the four below, so that example ends up as a body of 1061
  // bytes. The type code is written twice here and once more as the atom's instance.
  body.U8(code).U8(code).Zeros(16).U16(0x00FF).U32(Cardinal(blip.Size())).U32(RefCount).U32(0);
  body.U8(0).U8(0).U8(0x3E).U8(0x02);
  body.Bytes(blip.Data(), static_cast<std::size_t>(blip.Size()));
  return std::make_unique<TmsoAtom>(0xF007, 2, Word(code), std::move(body));
}

}  // namespace QExport4
