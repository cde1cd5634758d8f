/*
 * Turns text, graphics and raw buffers into MIME-typed byte strings for the window system, and
 * back again. Writers prepare their data first, then run Open, Adding, Put and Close; the list in
 * FPending leaves the object when the open count drops to zero. Readers go through Formats and
 * Data, which answer from FPending once the session has written and from the window system before
 * that. Format numbers are resolved through process-wide tables that the free registration
 * functions fill under a mutex.
 */
#include "platform/controls/Clipbrd.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/JpegImage.h"
#include "platform/graphics/MetafileImage.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/PngImage.h"
#include "platform/system/CodePages.h"
#include "platform/system/MemoryStream.h"
#include "platform/system/StringUtils.h"

namespace {

const std::string kText = "text/plain;charset=utf-8";
const std::string kPlainText = "text/plain";
const std::string kBmp = "image/bmp";
const std::string kPng = "image/png";
const std::string kEmf = "image/x-emf";
const std::string kJpeg = "image/jpeg";
const std::string kUriList = "text/uri-list";

constexpr Word kFirstRegisteredFormat = 0xC000;

struct TFormatTables {
  std::mutex Lock;
  // The index is the format number minus 0xC000, so entries may only be appended: removing or
  // reordering one would change numbers already handed out.
  std::vector<String> Names;             // registered formats, from 0xC000 on
  std::map<Word, std::string> Pictures;  // picture format numbers and their MIME types
};

TFormatTables& Tables() {
  // Never destroyed: the clipboard freed at exit still reads it.
  static auto& tables = *new TFormatTables;
  return tables;
}

// The clipboard representation of a picture class, by class name.
std::string PictureMimeType(const String& className) {
  if (SameText(className, u"TBitmap")) return kBmp;
  if (SameText(className, u"TJPEGImage")) return kJpeg;
  if (SameText(className, u"TPngImage")) return kPng;
  if (SameText(className, u"TMetafile")) return kEmf;
  return {};
}

// The MIME types that stand for a format number; empty for a number nobody defined.
std::vector<std::string> MimeTypesOf(Word format) {
  // The predefined numbers are settled before the tables are consulted, so binding a picture class
  // to CF_BITMAP, say, does not alter what CF_BITMAP stands for here.
  switch (format) {
    case CF_TEXT:
    case CF_UNICODETEXT:
      return {kText, kPlainText};
    case CF_BITMAP:
      return {kBmp, kPng};
    case CF_ENHMETAFILE:
      return {kEmf};
    case CF_HDROP:
      return {kUriList};
    default:
      break;
  }
  TFormatTables& tables = Tables();
  std::lock_guard lock(tables.Lock);
  // A picture binding wins over a registered name: if 0xC002 is both registered and bound to
  // TJPEGImage, it stands for image/jpeg and not for its own name.
  auto picture = tables.Pictures.find(format);
  if (picture != tables.Pictures.end()) return {picture->second};
  if (format >= kFirstRegisteredFormat && static_cast<std::size_t>(format - kFirstRegisteredFormat) < tables.Names.size())
    return {UTF8Encode(tables.Names[format - kFirstRegisteredFormat])};
  return {};
}

std::string StreamBytes(TGraphic& graphic) {
  TMemoryStream stream;
  graphic.SaveToStream(stream);
  return std::string(static_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
}

void LoadBytes(TGraphic& graphic, const std::string& bytes) {
  TMemoryStream stream;
  stream.Write(bytes.data(), static_cast<Integer>(bytes.size()));
  // Writing leaves the position at the end, so without this rewind the graphic would find nothing
  // to read.
  stream.SetPosition(0);
  graphic.LoadFromStream(stream);
}

// JPEG data is read back only when a caller bound a format number to JPEG pictures.
bool JpegRegistered() {
  TFormatTables& tables = Tables();
  std::lock_guard lock(tables.Lock);
  // The map is keyed by format number, so finding a MIME type means walking the values; whichever
  // number is bound to JPEG will do.
  for (const auto& entry : tables.Pictures)
    if (entry.second == kJpeg) return true;
  return false;
}

// The graphic inside what a caller assigns: a picture's graphic or the graphic itself.
TGraphic* GraphicOf(TPersistent* source) {
  if (auto* picture = dynamic_cast<TPicture*>(source)) return picture->Graphic();
  return dynamic_cast<TGraphic*>(source);
}

}  // namespace

Word RegisterClipboardFormat(const String& name) {
  if (name.empty()) throw EClipboardException(u"A clipboard format needs a name");
  TFormatTables& tables = Tables();
  std::lock_guard lock(tables.Lock);
  // The spelling of the first registration is kept when a later one differs only in case. It
  // matters because that spelling becomes the MIME type, which Put and Data compare exactly.
  for (std::size_t i = 0; i < tables.Names.size(); ++i)
    if (SameText(tables.Names[i], name)) return static_cast<Word>(kFirstRegisteredFormat + i);
  // The limit keeps the result within a Word: index 0x3FFF gives 0xFFFF, and one more would wrap
  // round to 0.
  if (tables.Names.size() >= 0x4000) throw EClipboardException(u"Too many clipboard formats");
  tables.Names.push_back(name);
  return static_cast<Word>(kFirstRegisteredFormat + tables.Names.size() - 1);
}

String GetClipboardFormatName(Word format) {
  TFormatTables& tables = Tables();
  std::lock_guard lock(tables.Lock);
  if (format < kFirstRegisteredFormat || static_cast<std::size_t>(format - kFirstRegisteredFormat) >= tables.Names.size()) return {};
  return tables.Names[format - kFirstRegisteredFormat];
}

void RegisterPictureClipboardFormat(Word format, const String& graphicClassName) {
  std::string mime = PictureMimeType(graphicClassName);
  if (mime.empty())
    throw EClipboardException(u"The clipboard cannot hold pictures of class %s", {graphicClassName});
  TFormatTables& tables = Tables();
  std::lock_guard lock(tables.Lock);
  // Binding the same number again replaces its earlier picture class.
  tables.Pictures[format] = std::move(mime);
}

void TClipboard::Open() { ++FOpenRefCount; }

// Only the outermost Close delivers, and only if something was written, so an Open and Close pair
// around mere reads leaves the system clipboard as it was.
void TClipboard::Close() {
  if (FOpenRefCount == 0) return;
  if (--FOpenRefCount > 0) return;
  if (!FEmptied) return;
  // Reset before the hand-over, so that the session is already finished if SetClipboard throws,
  // and the next write starts afresh.
  FEmptied = false;
  WindowSystem().SetClipboard(std::move(FPending));
  FPending.clear();
}

void TClipboard::Clear() {
  Open();
  try {
    Adding();
    // Adding empties the list only on the first write of a session; this also drops what earlier
    // writes in the same session had queued. The last Close then delivers an empty list.
    FPending.clear();
  } catch (...) {
    Close();
    throw;
  }
  Close();
}

// Must run inside Open and before Put: it sets the flag without which Close would not deliver and
// Formats and Data would not look at FPending.
void TClipboard::Adding() {
  if (FEmptied) return;
  FPending.clear();
  FEmptied = true;
}

// Keeps at most one item for each MIME type; a repeated type replaces the old data and moves to
// the end. The erase has to come before the push, since the lambda still reads mimeType, which the
// push moves away.
void TClipboard::Put(std::string mimeType, std::string data) {
  auto same = [&](const TClipboardItem& item) { return item.MimeType == mimeType; };
  FPending.erase(std::remove_if(FPending.begin(), FPending.end(), same), FPending.end());
  FPending.push_back({std::move(mimeType), std::move(data)});
}

std::vector<std::string> TClipboard::Formats() {
  if (!FEmptied) return WindowSystem().ClipboardFormats();
  std::vector<std::string> formats;
  for (const TClipboardItem& item : FPending) formats.push_back(item.MimeType);
  return formats;
}

std::string TClipboard::Data(const std::string& mimeType) {
  if (!FEmptied) return WindowSystem().ClipboardData(mimeType);
  for (const TClipboardItem& item : FPending)
    if (item.MimeType == mimeType) return item.Data;
  return {};
}

String TClipboard::AsText() {
  std::vector<std::string> formats = Formats();
  // The type that names its charset is preferred; bare text/plain is used only when the first is
  // not offered. Both are decoded as UTF-8.
  for (const std::string& mime : {kText, kPlainText})
    if (std::find(formats.begin(), formats.end(), mime) != formats.end()) return UTF8ToString(Data(mime));
  return {};
}

void TClipboard::SetAsText(const String& value) {
  // Text ends at its first zero character, as every reader of the clipboard would cut it there.
  SetBuffer(CF_UNICODETEXT, value.data(), static_cast<Integer>(value.size() * sizeof(char16_t)));
}

// Converts the buffer before opening a session, so a format that is refused leaves pending content
// untouched. Both text formats end up under the same MIME type, hence setting CF_TEXT after
// CF_UNICODETEXT in one session replaces the text.
void TClipboard::SetBuffer(Word format, const void* buffer, Integer size) {
  std::string data;
  std::string mime;
  if (format == CF_UNICODETEXT) {
    // The size is in bytes: a negative one counts as 0 and an odd trailing byte is dropped, so 7
    // bytes make 3 characters.
    std::u16string text(static_cast<std::size_t>(std::max(size, 0)) / sizeof(char16_t), u'\0');
    if (!text.empty()) std::memcpy(text.data(), buffer, text.size() * sizeof(char16_t));
    // With no zero character find returns npos, and min keeps the full length. For the four
    // characters a, b, zero, c it returns 2 and leaves "ab".
    text.resize(std::min(text.size(), text.find(u'\0')));
    mime = kText;
    data = UTF8Encode(text);
  } else if (format == CF_TEXT) {
    std::string_view bytes(static_cast<const char*>(buffer), static_cast<std::size_t>(std::max(size, 0)));
    bytes = bytes.substr(0, bytes.find('\0'));
    mime = kText;
    data = UTF8Encode(AnsiToString(bytes));
  } else if (format >= kFirstRegisteredFormat && !GetClipboardFormatName(format).empty()) {
    mime = UTF8Encode(GetClipboardFormatName(format));
    data.assign(static_cast<const char*>(buffer), static_cast<std::size_t>(std::max(size, 0)));
  } else {
    throw EClipboardException(u"Clipboard format %d cannot be set from a buffer", {static_cast<Integer>(format)});
  }
  Open();
  try {
    Adding();
    Put(std::move(mime), std::move(data));
  } catch (...) {
    Close();
    throw;
  }
  Close();
}

// Predefined numbers give an empty string even when matching content is present; text is read with
// AsText and pictures through AssignTo.
std::string TClipboard::GetBuffer(Word format) {
  if (format < kFirstRegisteredFormat) return {};
  String name = GetClipboardFormatName(format);
  return name.empty() ? std::string() : Data(UTF8Encode(name));
}

// One matching representation is enough: CF_BITMAP is reported when only image/png is offered. A
// number without MIME types gives false.
bool TClipboard::HasFormat(Word format) {
  std::vector<std::string> offered = Formats();
  for (const std::string& mime : MimeTypesOf(format))
    if (std::find(offered.begin(), offered.end(), mime) != offered.end()) return true;
  return false;
}

void TClipboard::Assign(TPersistent* source) {
  TGraphic* graphic = GraphicOf(source);
  if (graphic == nullptr) {
    if (source == nullptr) throw EClipboardException(u"Nothing to put on the clipboard");
    // Reached by a source that is no graphic, and also by a TPicture whose Graphic() is null.
    TPersistent::Assign(source);
    return;
  }
  // All encoding happens before Open, so a graphic that fails to save or convert does not disturb
  // the session.
  std::vector<TClipboardItem> items;
  if (auto* bitmap = dynamic_cast<TBitmap*>(graphic)) {
    TPngImage png;
    png.Assign(bitmap);
    items.push_back({kBmp, StreamBytes(*bitmap)});
    items.push_back({kPng, StreamBytes(png)});
  } else if (std::string mime = PictureMimeType(graphic->ClassName()); !mime.empty()) {
    items.push_back({mime, StreamBytes(*graphic)});
  } else {
    // Icons, GIF and other pictures travel as PNG, which every reader understands.
    TPngImage png;
    png.Assign(graphic);
    items.push_back({kPng, StreamBytes(png)});
  }
  Open();
  try {
    Adding();
    for (TClipboardItem& item : items) Put(std::move(item.MimeType), std::move(item.Data));
  } catch (...) {
    Close();
    throw;
  }
  Close();
}

// Each branch returns once it has loaded something; a destination of another class, or one with no
// fitting representation, falls through to the base class at the end.
void TClipboard::AssignTo(TPersistent* dest) {
  std::vector<std::string> offered = Formats();
  auto offers = [&](const std::string& mime) {
    return std::find(offered.begin(), offered.end(), mime) != offered.end();
  };
  // The bitmap representations first: they are what a bitmap or a picture usually wants.
  auto loadBitmap = [&](TBitmap& bitmap) {
    // BMP is taken directly when offered; PNG needs a detour through TPngImage, as the bytes must
    // be decoded by the class that knows the format.
    if (offers(kBmp)) {
      LoadBytes(bitmap, Data(kBmp));
      return true;
    }
    if (offers(kPng)) {
      TPngImage png;
      LoadBytes(png, Data(kPng));
      bitmap.Assign(&png);
      return true;
    }
    return false;
  };
  if (auto* bitmap = dynamic_cast<TBitmap*>(dest)) {
    if (loadBitmap(*bitmap)) return;
  } else if (auto* metafile = dynamic_cast<TMetafile*>(dest)) {
    if (offers(kEmf)) {
      LoadBytes(*metafile, Data(kEmf));
      return;
    }
  } else if (auto* picture = dynamic_cast<TPicture*>(dest)) {
    TBitmap bitmap;
    if (loadBitmap(bitmap)) {
      picture->Assign(&bitmap);
      return;
    }
    if (offers(kEmf)) {
      TMetafile metafile;
      LoadBytes(metafile, Data(kEmf));
      picture->Assign(&metafile);
      return;
    }
    if (offers(kJpeg) && JpegRegistered()) {
      TJPEGImage jpeg;
      LoadBytes(jpeg, Data(kJpeg));
      picture->Assign(&jpeg);
      return;
    }
  }
  TPersistent::AssignTo(dest);
}

TClipboard* Clipboard() {
  static std::unique_ptr<TClipboard> clipboard = std::make_unique<TClipboard>();
  return clipboard.get();
}
