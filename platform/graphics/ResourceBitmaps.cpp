/*
 * Looks up bitmaps by name in one list, toolbar pictures before button glyphs, and draws them on
 * demand. The raster is drawn and encoded as a BMP file anew for each request; writing and loading
 * both go through that encoding, so an unknown name raises EResNotFound from either.
 */
#include "platform/graphics/ResourceBitmaps.h"

#include "platform/graphics/ResourceArt.h"
#include "platform/system/MemoryStream.h"
#include "platform/system/StringUtils.h"

namespace {

const std::vector<TResourceArt>& Registry() {
  static const std::vector<TResourceArt> registry = [] {
    std::vector<TResourceArt> all = ToolbarArt();
    for (auto& art : ButtonGlyphArt()) all.push_back(std::move(art));
    return all;
  }();
  return registry;
}

// The result points into the static list, which is not changed once built, so it stays valid.
const TResourceArt* Find(const String& name) {
  for (const auto& art : Registry())
    if (SameText(art.Name, name)) return &art;
  return nullptr;
}

}  // namespace

std::vector<String> ResourceBitmapNames() {
  std::vector<String> names;
  for (const auto& art : Registry()) names.push_back(art.Name);
  return names;
}

bool ResourceBitmapExists(const String& name) { return Find(name) != nullptr; }

std::vector<Byte> ResourceBitmapFile(const String& name) {
  const TResourceArt* art = Find(name);
  if (!art) throw EResNotFound(u"Resource %s not found", {name});
  return art->Draw().BmpFile(art->BitsPerPixel);
}

void WriteResourceBitmap(const String& name, TStream& stream) {
  const std::vector<Byte> file = ResourceBitmapFile(name);
  stream.WriteBuffer(file.data(), static_cast<Integer>(file.size()));
}

void LoadResourceBitmap(TGraphic* target, const String& name) {
  TMemoryStream stream;
  WriteResourceBitmap(name, stream);
  // Writing left the position at the end of the file.
  stream.SetPosition(0);
  target->LoadFromStream(stream);
}
