#pragma once
// TPicture: holds one picture of any registered class. Files are loaded by their extension,
// streams by what their first bytes say; Bitmap() turns the picture into a bitmap on demand.
// Registered file formats: bmp, ico, emf, wmf, jpg, jpeg, jpe, png, gif; others may be added at
// start-up (registering while other threads load pictures is not supported).

#include <functional>
#include <memory>
#include <vector>

#include "platform/graphics/Graphic.h"

class TBitmap;

using TGraphicFactory = std::function<std::unique_ptr<TGraphic>()>;

struct TFileFormat {
  String Extension;    // lower case, without the dot
  String Description;  // "Bitmaps"
  String ClassName;    // "TBitmap"
  TGraphicFactory Create;
};

class TPicture : public TPersistent {
public:
  TPicture();
  ~TPicture() override;
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  // The picture held (nullptr when none). SetGraphic keeps a copy of what it is given.
  TGraphic* Graphic() const { return FGraphic.get(); }
  void SetGraphic(TGraphic* value);
  // The picture as a bitmap: a picture of another class is replaced by an empty bitmap.
  TBitmap* Bitmap();
  Integer Width() const { return FGraphic ? FGraphic->Width() : 0; }
  Integer Height() const { return FGraphic ? FGraphic->Height() : 0; }

  // EInvalidGraphic "Unknown picture file extension (.xyz)" for an extension no class claims;
  // the class's own error for data it cannot read. The old picture stays on failure.
  void LoadFromFile(const String& fileName);
  void SaveToFile(const String& fileName);
  // The class is chosen from the data's signature; EInvalidGraphic "Unknown picture format" when
  // none matches.
  void LoadFromStream(TStream& stream);
  void SaveToStream(TStream& stream);

  // From another picture, a graphic (copied) or nullptr (empty).
  void Assign(TPersistent* source) override;

  static void RegisterFileFormat(const String& extension, const String& description, const String& className,
                                 TGraphicFactory create);
  static const std::vector<TFileFormat>& FileFormats();
  // The class registered under a class name or a file extension; nullptr when none.
  static const TFileFormat* FindClassName(const String& className);
  static const TFileFormat* FindExtension(const String& extension);
  // A new picture of the class whose signature the data starts with; nullptr when none.
  static std::unique_ptr<TGraphic> CreateForData(const Byte* data, std::size_t size);

  TNotifyEvent OnChange;

protected:
  // Form files: "Data" = the class name (one length byte, then the name) and the picture's data.
  void DefineProperties(TFiler* filer) override;
  void AssignTo(TPersistent* dest) override;

private:
  void Changed(TObject* sender);
  void Replace(std::unique_ptr<TGraphic> graphic);

  std::unique_ptr<TGraphic> FGraphic;
};

// The data's format by its first bytes: "bmp", "png", "jpg", "gif", "ico", "emf", "wmf", or "".
String SniffGraphicFormat(const Byte* data, std::size_t size);
