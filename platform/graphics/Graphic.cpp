/*
 * Gives pictures their default behaviour: resizing and stream transfer throw until a class
 * overrides them, while the file and form-data methods are routed to the stream methods. A class
 * that overrides LoadFromStream and SaveToStream therefore gets the rest without more code.
 * Changes pass through Changed, which sets the modified flag before it notifies.
 */
#include "platform/graphics/Graphic.h"

#include <vector>

#include "platform/classes/Filer.h"
#include "platform/system/FileReplacement.h"
#include "platform/system/FileStream.h"

void TGraphic::SetWidth(Integer) {
  throw EInvalidGraphicOperation(u"Cannot change the size of a " + ClassName());
}

void TGraphic::SetHeight(Integer) {
  throw EInvalidGraphicOperation(u"Cannot change the size of a " + ClassName());
}

void TGraphic::SetTransparent(bool value) {
  if (value == FTransparent) return;
  FTransparent = value;
  Changed(this);
}

// Setting the flag counts as a change and fires OnChange; clearing it is silent.
void TGraphic::SetModified(bool value) {
  if (value)
    Changed(this);
  else
    FModified = false;
}

void TGraphic::LoadFromStream(TStream&) {
  throw EInvalidGraphicOperation(u"Cannot load a " + ClassName() + u" from a stream");
}

void TGraphic::SaveToStream(TStream&) {
  throw EInvalidGraphicOperation(u"Cannot save a " + ClassName() + u" to a stream");
}

void TGraphic::LoadFromFile(const String& fileName) {
  TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(stream);
}

void TGraphic::SaveToFile(const String& fileName) {
  ReplaceFileThroughStream(fileName, [this](TStream& stream) { SaveToStream(stream); });
}

// Null means the class offers no empty copy, so callers must test the result.
std::unique_ptr<TGraphic> TGraphic::NewEmpty() const { return nullptr; }

void TGraphic::Changed(TObject*) {
  FModified = true;
  if (OnChange) OnChange(this);
}

void TGraphic::DefineProperties(TFiler* filer) {
  TPersistent::DefineProperties(filer);
  // The last argument keeps an empty picture from writing a Data value.
  filer->DefineBinaryProperty(
      u"Data", [this](TStream* s) { ReadData(*s); }, [this](TStream* s) { WriteData(*s); }, !Empty());
}

void TGraphic::ReadData(TStream& stream) { LoadFromStream(stream); }

void TGraphic::WriteData(TStream& stream) { SaveToStream(stream); }

std::vector<Byte> ReadRestOfStream(TStream& stream) {
  std::vector<Byte> bytes;
  Int64 rest = stream.Size() - stream.Position();
  if (rest > 0) {
    bytes.resize(static_cast<std::size_t>(rest));
    // The second resize trims the buffer to the bytes actually delivered, in case the stream gives
    // fewer than its size promised.
    bytes.resize(static_cast<std::size_t>(stream.Read(bytes.data(), static_cast<Integer>(rest))));
  } else {
    // Streams that do not know their size: read until they stop giving bytes.
    Byte buffer[65536];
    for (Integer n; (n = stream.Read(buffer, sizeof buffer)) > 0;) bytes.insert(bytes.end(), buffer, buffer + n);
  }
  return bytes;
}
