/*
 * Lets one TPicture hold a graphic of any registered kind and chooses the class to create: by file
 * extension in LoadFromFile, by leading bytes in LoadFromStream, and by stored class name when
 * read as a property. The choice goes through a shared table of formats, filled with the built-in
 * ones on first use. Each change of the held graphic goes through Replace, which takes ownership,
 * connects its change event and notifies the picture's listener. Loading fills a new graphic first
 * and replaces the old one only on success.
 */
#include "platform/graphics/Picture.h"

#include <mutex>

#include "platform/classes/Filer.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/GifCodec.h"
#include "platform/graphics/GifImage.h"
#include "platform/graphics/IconCodec.h"
#include "platform/graphics/IconImage.h"
#include "platform/graphics/JpegCodec.h"
#include "platform/graphics/JpegImage.h"
#include "platform/graphics/MetafileFormat.h"
#include "platform/graphics/MetafileImage.h"
#include "platform/graphics/PngCodec.h"
#include "platform/graphics/PngImage.h"
#include "platform/system/FileStream.h"
#include "platform/system/MemoryStream.h"
#include "platform/system/StringUtils.h"

namespace {

// Created on first use, so a format can be registered during static initialisation in any order.
std::mutex& FormatsLock() {
  static std::mutex lock;
  return lock;
}

// Several extensions may share a class. A search by class name stops at the first, so TMetafile
// finds the emf entry and TJPEGImage the jpg one.
std::vector<TFileFormat>& Formats() {
  static std::vector<TFileFormat> formats = [] {
    auto bitmap = [] { return std::unique_ptr<TGraphic>(new TBitmap); };
    auto jpeg = [] { return std::unique_ptr<TGraphic>(new TJPEGImage); };
    auto metafile = [] { return std::unique_ptr<TGraphic>(new TMetafile); };
    return std::vector<TFileFormat>{
        {u"bmp", u"Bitmaps", u"TBitmap", bitmap},
        {u"ico", u"Icons", u"TIcon", [] { return std::unique_ptr<TGraphic>(new TIcon); }},
        {u"emf", u"Enhanced Metafiles", u"TMetafile", metafile},
        {u"wmf", u"Metafiles", u"TMetafile", metafile},
        {u"jpg", u"JPEG Image File", u"TJPEGImage", jpeg},
        {u"jpeg", u"JPEG Image File", u"TJPEGImage", jpeg},
        {u"jpe", u"JPEG Image File", u"TJPEGImage", jpeg},
        {u"png", u"Portable Network Graphics", u"TPngImage", [] { return std::unique_ptr<TGraphic>(new TPngImage); }},
        {u"gif", u"GIF Image", u"TGIFImage", [] { return std::unique_ptr<TGraphic>(new TGIFImage); }},
    };
  }();
  return formats;
}

String ExtensionOf(const String& fileName) {
  std::size_t slash = fileName.find_last_of(u"/\\");
  std::size_t dot = fileName.rfind(u'.');
  // A dot before the last slash belongs to a folder: "scans.old/page" has no extension, while
  // "a/page.JPG" gives "jpg".
  if (dot == String::npos || (slash != String::npos && dot < slash)) return String();
  return LowerCase(fileName.substr(dot + 1));
}

}  // namespace

// The results are extensions as the table spells them, so they can be passed to FindExtension.
// Unrecognised data gives an empty string.
String SniffGraphicFormat(const Byte* data, std::size_t size) {
  if (IsBmp(data, size)) return u"bmp";
  if (IsPng(data, size)) return u"png";
  if (IsJpeg(data, size)) return u"jpg";
  if (IsGif(data, size)) return u"gif";
  if (IsEmf(data, size)) return u"emf";
  if (IsPlaceableWmf(data, size)) return u"wmf";
  if (IsIcon(data, size)) return u"ico";
  return String();
}

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::RegisterFileFormat(const String& extension, const String& description, const String& className,
                                  TGraphicFactory create) {
  std::lock_guard<std::mutex> guard(FormatsLock());
  auto& formats = Formats();
  // Stored in lower case, because the lookups compare exactly after lowering their own argument.
  String ext = LowerCase(extension);
  for (auto& format : formats)
    if (format.Extension == ext) {
      // An extension already known is overwritten in its place, which is how a built-in format can
      // be given another class.
      format = {ext, description, className, std::move(create)};
      return;
    }
  formats.push_back({ext, description, className, std::move(create)});
}

const std::vector<TFileFormat>& TPicture::FileFormats() { return Formats(); }

// Expects the extension without its dot; returns nullptr when it is not registered.
const TFileFormat* TPicture::FindExtension(const String& extension) {
  std::lock_guard<std::mutex> guard(FormatsLock());
  String ext = LowerCase(extension);
  for (auto& format : Formats())
    if (format.Extension == ext) return &format;
  return nullptr;
}

const TFileFormat* TPicture::FindClassName(const String& className) {
  std::lock_guard<std::mutex> guard(FormatsLock());
  for (auto& format : Formats())
    if (SameText(format.ClassName, className)) return &format;
  return nullptr;
}

// Returns nullptr both for data of no known kind and for a kind whose extension is not in the
// table.
std::unique_ptr<TGraphic> TPicture::CreateForData(const Byte* data, std::size_t size) {
  String format = SniffGraphicFormat(data, size);
  if (format.empty()) return nullptr;
  const TFileFormat* entry = FindExtension(format);
  return entry ? entry->Create() : nullptr;
}

// Serves both a replaced graphic and an edit inside the current one; the listener gets the picture
// as sender, not the graphic.
void TPicture::Changed(TObject*) {
  if (OnChange) OnChange(this);
}

void TPicture::Replace(std::unique_ptr<TGraphic> graphic) {
  // Destroys the previous graphic, so pointers to it end here. A null graphic empties the picture
  // and still notifies.
  FGraphic = std::move(graphic);
  if (FGraphic) FGraphic->OnChange = [this](TObject* sender) { Changed(sender); };
  Changed(this);
}

// Stores a copy, so the caller keeps its object. The copy is complete before Replace runs, and an
// error while copying leaves the old graphic in place.
void TPicture::SetGraphic(TGraphic* value) {
  if (value == FGraphic.get() && value != nullptr) return;
  if (value == nullptr) {
    Replace(nullptr);
    return;
  }
  // NewEmpty gives an object of the source's own kind, so a JPEG stays a JPEG.
  std::unique_ptr<TGraphic> copy = value->NewEmpty();
  if (!copy) throw EInvalidGraphicOperation(u"Cannot copy a " + value->ClassName());
  copy->Assign(value);
  Replace(std::move(copy));
}

// Not a plain getter: if the picture holds another kind of graphic, or none, that is replaced by
// an empty bitmap and the listener is notified.
TBitmap* TPicture::Bitmap() {
  auto* bitmap = dynamic_cast<TBitmap*>(FGraphic.get());
  if (!bitmap) {
    Replace(std::make_unique<TBitmap>());
    bitmap = static_cast<TBitmap*>(FGraphic.get());
  }
  return bitmap;
}

void TPicture::LoadFromFile(const String& fileName) {
  String ext = ExtensionOf(fileName);
  // Only the name decides the class here; the contents are not examined.
  const TFileFormat* format = FindExtension(ext);
  if (!format) throw EInvalidGraphic(SUnknownExtension, {ext});
  std::unique_ptr<TGraphic> graphic = format->Create();
  graphic->LoadFromFile(fileName);
  Replace(std::move(graphic));
}

void TPicture::SaveToFile(const String& fileName) {
  // The graphic writes its own format whatever the extension says; an empty picture creates no
  // file.
  if (FGraphic) FGraphic->SaveToFile(fileName);
}

void TPicture::LoadFromStream(TStream& stream) {
  // Finding the kind uses up the stream, so the bytes are kept and given to the graphic again
  // through a memory stream.
  std::vector<Byte> bytes = ReadRestOfStream(stream);
  std::unique_ptr<TGraphic> graphic = CreateForData(bytes.data(), bytes.size());
  if (!graphic) throw EInvalidGraphic(u"Unknown picture format");
  TMemoryStream memory;
  if (!bytes.empty()) memory.WriteBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
  // Writing left the position at the end; without this the graphic would find nothing to read.
  memory.SetPosition(0);
  graphic->LoadFromStream(memory);
  Replace(std::move(graphic));
}

void TPicture::SaveToStream(TStream& stream) {
  if (FGraphic) FGraphic->SaveToStream(stream);
}

// Takes a picture, a single graphic or null, which clears; other sources go to the base class.
void TPicture::Assign(TPersistent* source) {
  if (source == nullptr) {
    SetGraphic(nullptr);
  } else if (auto* picture = dynamic_cast<TPicture*>(source)) {
    if (picture != this) SetGraphic(picture->Graphic());
  } else if (auto* graphic = dynamic_cast<TGraphic*>(source)) {
    SetGraphic(graphic);
  } else {
    TPersistent::Assign(source);
  }
}

void TPicture::AssignTo(TPersistent* dest) {
  // A picture assigned to a graphic hands over its own picture.
  if (FGraphic && dynamic_cast<TGraphic*>(dest)) {
    dest->Assign(FGraphic.get());
    return;
  }
  TPersistent::AssignTo(dest);
}

// The data is one length byte, the class name in UTF-8, then whatever the graphic's own WriteData
// adds. A bitmap starts with 7 and "TBitmap".
void TPicture::DefineProperties(TFiler* filer) {
  TPersistent::DefineProperties(filer);
  filer->DefineBinaryProperty(
      u"Data",
      [this](TStream* s) {
        Byte length = 0;
        s->ReadBuffer(&length, 1);
        std::string name(length, '\0');
        if (length) s->ReadBuffer(name.data(), length);
        // The name has to be resolved before reading on, since only the class knows the layout of
        // the bytes that follow.
        const TFileFormat* format = FindClassName(UTF8ToString(name));
        if (!format) throw EInvalidGraphic(u"Unknown picture class " + UTF8ToString(name));
        std::unique_ptr<TGraphic> graphic = format->Create();
        graphic->ReadData(*s);
        Replace(std::move(graphic));
      },
      [this](TStream* s) {
        std::string name = UTF8Encode(FGraphic->ClassName());
        // The length has to fit in one byte, so a name is cut at 255 bytes.
        Byte length = static_cast<Byte>(std::min<std::size_t>(name.size(), 255));
        s->WriteBuffer(&length, 1);
        s->WriteBuffer(name.data(), length);
        FGraphic->WriteData(*s);
      },
      FGraphic != nullptr && !FGraphic->Empty());
}
