/*
 * Maps image kinds to picture objects and file extensions, and finds the kind of an unlabelled
 * picture by trying to load it as one kind after another. The loader gets its candidates from
 * GraphicClassForImageType, so a kind added to its list needs a class there.
 */
#include "export/core/QExport4Graphics.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GifImage.h"
#include "platform/graphics/IconImage.h"
#include "platform/graphics/JpegImage.h"
#include "platform/graphics/MetafileImage.h"
#include "platform/graphics/PngImage.h"

namespace QExport4 {

std::unique_ptr<TGraphic> GraphicClassForImageType(TQEImagePartType T) {
  switch (T) {
    case iptBmp: return std::make_unique<TBitmap>();
    case iptGif: return std::make_unique<TGIFImage>();
    case iptPng: return std::make_unique<TPngImage>();
    case iptWmf:
    case iptEmf: return std::make_unique<TMetafile>();
    case iptIcon: return std::make_unique<TIcon>();
    case iptJpeg: return std::make_unique<TJPEGImage>();
    case iptPcx:
    case iptTiff:
    case iptUnknown: break;
  }
  return nullptr;
}

String ImageTypeExtension(TQEImagePartType T) {
  static constexpr const char16_t* kExtensions[] = {u"bmp", u"gif", u"png", u"wmf", u"emf",
                                                    u"ico", u"pcx", u"jpeg", u"tiff", u""};
  // Indexed by the enumerator's value, so the table must keep the order of TQEImagePartType.
  return kExtensions[T];
}

std::unique_ptr<TGraphic> LoadGraphicFromStream(TStream* Stream, TQEImagePartType& T) {
  T = iptUnknown;
  if (!Stream) return nullptr;
  // Kinds without a class are left out, as picture would be null below.
  for (TQEImagePartType kind : {iptBmp, iptGif, iptPng, iptWmf, iptEmf, iptIcon, iptJpeg}) {
    std::unique_ptr<TGraphic> picture = GraphicClassForImageType(kind);
    Stream->SetPosition(0);
    try {
      picture->LoadFromStream(*Stream);
    } catch (const std::exception&) {
      // A failed load only means the wrong kind; the half-read picture is dropped.
      continue;
    }
    // One class loads both metafile kinds, so the loaded object decides, not the kind tried.
    if (auto* metafile = dynamic_cast<TMetafile*>(picture.get()))
      kind = metafile->Enhanced() ? iptEmf : iptWmf;
    T = kind;
    return picture;
  }
  return nullptr;
}

}  // namespace QExport4
